#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
}
class ConfigTestPanel;
class LoadingController;

// The game's start: fades the white cover away, shows the loading screen while the data loads, starts
// the play state and opens the first screen.
class StartingScene : public engine::Component {
public:
    static StartingScene* Instance();

    static constexpr float kCoverFadePerSecond = 2;
    static constexpr float kMinimumLoadingSeconds = 1.5f;

    engine::Ref<LoadingController> loadingCtr;
    engine::Ref<engine::Image> whiteImage;
    // The developer save panel, shown before the first scene only while Static::inTesting is on.
    engine::Ref<ConfigTestPanel> configTestPanel;
    // The developer setting that turns Static::inTesting on (1); off by default.
    static constexpr const char* kDeveloperSetting = "intesting";
    // The start-up waits while the developer panel is open.
    bool waitingForConfig = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Routine Init();
};
