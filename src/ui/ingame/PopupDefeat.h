#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class Slider;
class Text;
} // namespace engine
class Tooltip;

// The result of a lost campaign match: the match ends, the share of the level done counts up, a
// random booster is offered for a rewarded video, and the player leaves for the upgrade tab, the
// level map or a retry through the level confirmation.
class PopupDefeat : public engine::Component {
public:
    engine::Ref<engine::Text> lb_percent_killer;
    engine::Ref<engine::Slider> m_progress;
    engine::Ref<Tooltip> toolTip;
    engine::Ref<engine::Button> btnUpgrade; // carries a BuffTooltip for the locked explanation
    engine::Ref<engine::Button> btnBooster;
    float curPercent = 1;
    bool isClickUpgrade = false, isClickBack = false, isClickRetry = false;
    bool isWatchedAds = false;
    engine::Ref<engine::GameObject> popupReceivedBooster;
    engine::Ref<engine::GameObject> goFocus;

    void Start() override;
    void OnDisable() override;

    void SetPercent(float percent) { curPercent = percent; }
    void ShowPopupDefeat();
    void Upgrade_OnClick();
    void MainMenu_OnClick();
    void Retry_Onclick();
    void ClickUpgrade();
    void ClickMainMenu();
    void ClickRetry();
    void BoosterOnClick();
    void ShowQuestProgress();
    void Bonus_OnClick();
    void ShowToolTip(int id);
    void HideToolTip(int id);

    // The gold bonus's draw for the gold collected: [low, high] as the bands say.
    static std::pair<float, float> BonusBand(int gold);

private:
    engine::Routine ShowPercentTimer();
    void PressSound(bool retry);
    void GrantBooster();
};
