#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <any>
#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine
class Tooltip;
class TutFocusController;

// The endless tab: the chosen ship's start wave, the best wave, the day's milestone rewards with the
// time left until they reset, and the button that starts an endless run.
class UIEndLessController : public engine::Component {
public:
    static constexpr int kDaySeconds = 86400;
    // Milestone i reads 5 x (i + 1).
    static constexpr int kMilestoneStep = 5;

    engine::Ref<engine::Image> img_ship_choose;
    engine::Ref<engine::Text> lb_level, lb_best_wave, txt_time_cowndown;
    engine::Ref<engine::GameObject> listViewReward;
    std::string objToolTip = "UI/Tooltip/Tooltip";
    engine::Ref<Tooltip> toolTip;
    engine::Ref<TutFocusController> endlessTutFocusController;
    engine::RoutineHandle corCowndownTime;
    bool isContentLoaded = false;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void LoadContent();
    void PlayEndless_OnClick();
    void ShowPopupSelectShip();
    void UpdateUI();
    void ChangeShip(const std::any&) { LoadContent(); }

private:
    void OnChangeLanguage(const std::any&) { LoadContent(); }
    void ShowRewardTooltip(int index);
    engine::Routine CowndownTimeResetReward();
};
