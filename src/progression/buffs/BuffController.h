#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <any>
#include <string>

namespace engine {
class GameObject;
}
class PopupBuffDetail;

// The buff bar of the home header (the tab bar's BuffControl slot): the gold-boost, hero-galaxy and
// brave-pilot icons, redrawn on UPDATE_BUFF; pressing an icon opens the buff detail for 5 s.
// Built by the template ProgressionTemplates::kBuffBar, instantiated under the slot.
class BuffController : public engine::Component {
public:
    static constexpr float kDetailShownSeconds = 5;

    engine::Ref<engine::GameObject> buffHeroGalaxy, buffBravePilot, buffGoldBoost;
    engine::Ref<engine::GameObject> popupBuff;
    std::string spBuffGoldBoostInActive, spBuffGoldBoostActive;
    engine::RoutineHandle coroutToolTip;

    void Start() override;
    void OnDisable() override;

    void UpdateViewBuff(const std::any& obj);
    void OpenPopupDetailBuff(int id);
    void OpenDetailBuff(int idBuff);
    void ClosePopupDetailBuff(int id);

private:
    engine::Routine DelayHideToolTip();
};
