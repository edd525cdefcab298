#pragma once

#include "shell/SingletonLayer.h"

#include "engine/object/GameObject.h"

#include <any>
#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
class ItemBooster;
class Tooltip;
class TutFocusController;

// The last screen before a campaign level: what the level asks (stars, power) and gives (rewards, the
// ones already received marked), the chosen ship and three booster slots. Play stores the level,
// consumes the chosen boosters and starts the level; in a game scene Close also leaves the scene.
class PopupLevelConfirm : public SingletonLayer<PopupLevelConfirm> {
public:
    engine::Ref<engine::Text> txt_level, txt_powerShip, txt_star_require, txt_cur_power, txt_sum_star,
        txt_switch_ship, txt_cur_gold;
    engine::Ref<engine::GameObject> g_star; // children 0..2 the level's stars, 3 and 4 the lack of them
    std::string rewardCellTemplate;         // ItemReward and ItemNameClickTooltip
    engine::Ref<engine::GameObject> listViewReward;
    std::string tooltipTemplate = "UI/Tooltip/Tooltip";
    engine::Ref<engine::GameObject> fx_switch_ship;
    engine::Ref<engine::Button> btnPlay, btnUpgrade, btnSwitchShip;
    engine::Ref<engine::Button> btn_tooltip_not_upgrade, btn_tooltip_star;
    std::string spEnStar = "star_on", spDisStar = "star_off";
    engine::Ref<engine::Image> img_cur_ship;
    engine::Ref<engine::GameObject> stars; // evolve stars: child i a slot, its child 0 the filled mark
    engine::Ref<engine::Text> shipName;
    engine::Ref<TutFocusController> boosterStartTutFocusController;
    engine::Ref<Tooltip> tt;
    std::function<void()> callBackNextLevel;
    bool isPlayPressed = false;
    int curLevel = 1;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void ShowStatus(int level);
    void SetCallBackNextLevel(std::function<void()> action) { callBackNextLevel = std::move(action); }

    void Play_OnClick();
    void Close_OnClick();
    void SwitchShip_OnClick();
    void SelectShip_OnClick();
    void Upgrade_OnClick();
    void ShowToolTipNotUpgrade_OnClick();
    void ShowToolTipNotEnoughtStar();
    void Booster_OnClick(ItemBooster* slot);

    // The colour of the level's recommended power against the ship's.
    static std::string PowerColour(float required, float power);

private:
    void ShowRequirement(int level);
    void ShowReward(int level);
    void ShowLevelDifficulty(int level);
    void ShowShip(bool evolveSlots);
    void UpdateGold(const std::any& = {});
    void ConsumeBoost();
    Tooltip* LockTooltip(engine::Button* over);
};
