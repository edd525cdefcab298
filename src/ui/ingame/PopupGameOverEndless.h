#pragma once

#include "core/ItemName.h"

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine
class Tooltip;

// The result of an endless run: the gold collected is granted at once, the best wave recorded, the
// wave milestones not yet received today paid, and the content revealed in a timed sequence; the gold
// can be doubled for a rewarded video before the player leaves.
class PopupGameOverEndless : public engine::Component {
public:
    std::string rewardRowTemplate; // a reward row carrying RewardVictory
    engine::Ref<engine::GameObject> objLabel, objNewRecord, g_reward, g_button, listViewReward;
    engine::Ref<Tooltip> toolTip;
    engine::Ref<engine::Text> lb_wave;
    engine::Ref<engine::Button> btnMenu, btnUpgrade, btnDoubleGold, btnQuestProg;
    std::vector<engine::Ref<engine::GameObject>> listItemDoubleGold;
    int curWavePass = 0;
    bool isHasNewRecord = false;
    bool isClickBack = false, isClickRetry = false, isClickUpgrade = false;
    bool isWatchedAds = false;
    // Where the title moves when the summary settles, and how far above the menu button the locked
    // upgrade's explanation stands, in canvas units.
    float titleHeadY = 207;
    float tooltipAbove = 120;

    static constexpr int kMilestones = 6;
    static constexpr int kWavesPerMilestone = 5;

    void OnDisable() override;

    void SetAReward(ITEM_NAME reward, float value);
    void SetWavePass(int wavePass);
    void ShowPopupGameOver();
    void GetRewardWavePassed();

    void Upgrade_OnClick();
    void MainMenu_OnClick();
    void Retry_Onclick();
    void ClickUpgrade();
    void ClickMainMenu();
    void ClickRetry();
    void DoubleGold_OnClick();
    void ShowQuestProgress();
    void ShowToolTip(int id);
    void HideToolTip(int id);

    // The ship-piece item of a loot-box list: entry 0 is never drawn while others exist.
    static ITEM_NAME DrawLootBoxItem(bool epic);

private:
    engine::Routine StartShowContent();
};
