#pragma once

#include "core/ScreenName.h"

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Text;
}
class LoadingAnimation;

// The loading screen: an animation and a random tip while the next scene loads behind it.
class LoadingController : public engine::Component {
public:
    engine::Ref<LoadingAnimation> aniLoading;
    engine::Ref<engine::Text> txt_tip_loading;
    std::vector<std::string> listTip;
    bool isLoadingApp = false; // the loading screen of the first scene
    SCREEN_NAME screenTo = SCREEN_NAME::HOME;
    std::shared_ptr<engine::AsyncOperation> async;
    bool isFadingSound = false;

    void Start() override;
    void StartLoadingScreen(SCREEN_NAME target);
    void StartRunAniloading();
    void ShowTipLoading();
    std::string GetNameScreenToLoading() const;

private:
    engine::Routine LoadingScreen();
};
