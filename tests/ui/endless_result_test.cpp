// The endless game-over popup opened directly through the popup controller, as a run's end opens it:
// the gold rows are granted at once, the record badge shows only above the stored best, and the wave
// milestones are paid once a day.
#include "ui/ingame_fixture.h"

#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "data/content/Formula.h"
#include "shell/Tooltip.h"
#include "ui/ingame/PopupGameOverEndless.h"

using namespace engine;

namespace {
struct EndlessResult : InGameFixture {
    PopupGameOverEndless& Popup() { return *Navi().popupGameOverEndless; }
    int Rows() { return Popup().listViewReward->transform()->childCount(); }
    static int StartWave() {
        const ShipInfo& ship = UIPlayerInfor::Instance()->CurrentChosenShip();
        float rarity = GameData::Instance()->ships.at(ShipData::IdOf(ship.shipId))->rarityMod;
        return Formula::GetEndlessStartWaveNumber(ship.level, ship.evolve, rarity);
    }
    // A run ended `past` waves beyond its start wave with 300 gold collected; the sequence played out.
    void EndRun(int past) {
        testsupport::OpenLevel(host, 2);
        Navi().ShowPopupLoseEndless(StartWave() + past, {300, 0});
        host.StepSeconds(5.5);
        ASSERT_TRUE(Shown(Popup().g_button));
    }
};
} // namespace

TEST_F(EndlessResult, GoldRecordAndMilestonesOncePerDay) {
    OpenLevel(2, [](DataKeeper& keeper) { keeper.SaveHighestEndlessPassedWave(0); });
    int gold = Keeper().Gold();
    Navi().ShowPopupLoseEndless(StartWave() + 3, {300, 0});
    EXPECT_EQ(Keeper().Gold(), gold + 300) << "granted as the popup opens";
    EXPECT_EQ(Popup().listItemDoubleGold.size(), 1u) << "no row for an empty gold entry";
    EXPECT_TRUE(Match().GameOver());
    host.StepSeconds(5.5);
    EXPECT_TRUE(Shown(Popup().objNewRecord));
    EXPECT_EQ(Rows(), 1) << "3 waves past the start reach no milestone";
    EXPECT_FALSE(Popup().btnDoubleGold->gameObject()->activeSelf()) << "no video on the desktop";

    EndRun(12);
    EXPECT_EQ(Rows(), 3) << "milestones 0 and 1";
    const auto& flags = Keeper().EndlessRewardReceived();
    ASSERT_TRUE(flags);
    EXPECT_NE((*flags)[0], 0);
    EXPECT_NE((*flags)[1], 0);
    EXPECT_EQ((*flags)[2], 0);

    EndRun(12);
    EXPECT_EQ(Rows(), 1) << "the same day pays them once";
    EXPECT_FALSE(Shown(Popup().objNewRecord)) << "equal to the best is no record";

    EndRun(40);
    EXPECT_EQ(Rows(), 1 + 4) << "milestones 2 to 5: six at most, two already paid";
}

TEST_F(EndlessResult, AOneEntryLootListGivesItsOnlyEntry) {
    OpenLevel(2);
    LootBoxConfig& config = UIConfig::Instance().GetLootBoxConfig();
    auto& epic = config.inventLootBox.listEpic;
    auto saved = epic;
    epic.resize(1);
    EXPECT_EQ(PopupGameOverEndless::DrawLootBoxItem(true), epic[0].itemReward);
    epic = saved;
}

// A milestone table shorter than the six milestones pays what it has; the locked upgrade's explanation
// stands above the main-menu button with its text from the language table.
TEST_F(EndlessResult, AShortMilestoneTableAndTheLockedUpgradeTooltip) {
    OpenLevel(2, [](DataKeeper& keeper) { keeper.SetCurrentLevelUnlock(1); });
    auto& rows = UIConfig::Instance().GetEndlessConfig().invent.listEndlessReward;
    auto saved = rows;
    rows.resize(2);
    Navi().ShowPopupLoseEndless(StartWave() + 40, {300});
    host.StepSeconds(5.5);
    rows = saved;
    EXPECT_EQ(Rows(), 3);
    ASSERT_FALSE(Popup().btnUpgrade->interactable) << "the upgrade tab is locked this early";
    Popup().ShowToolTip(0);
    Tooltip& tip = *Popup().toolTip;
    EXPECT_TRUE(tip.IsShowing());
    EXPECT_EQ(tip.TextContent()->text(), "Upgrade not unlocked");
    EXPECT_GT(tip.transform()->position().y, Popup().btnMenu->transform()->position().y);
}
