// The victory: what it pays and records as it opens, its reveal, and the way on through Next, the level
// confirmation and the ship selection into the next level.
#include "ui/ingame_fixture.h"

#include "data/config/UIConfig.h"
#include "economy/RewardVictory.h"
#include "shell/LayerManager.h"
#include "ui/ingame/PopupDieCountDown.h"
#include "ui/ingame/PopupVictory.h"
#include "ui/popups/PopupLevelConfirm.h"
#include "ui/popups/PopupSelectShip.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"

#include <memory>

using namespace engine;

namespace {
std::unique_ptr<DataKeeper> SavedKeeper() {
    return std::make_unique<DataKeeper>(false, GameData::Instance()->KeeperServices());
}

struct VictoryFlow : InGameFixture {
    PopupVictory& Victory() { return *Navi().popupVictory; }
    bool ButtonsShown() { return Shown(Victory().g_buttons); }
    // The icons of the reward cells, in order.
    std::vector<std::string> Cells() {
        std::vector<std::string> icons;
        for (Transform* cell : Victory().listViewReward->transform()->children())
            if (auto* content = cell->gameObject()->GetComponent<RewardVictory>())
                icons.push_back(content->img_Content ? content->img_Content->sprite() : "");
        return icons;
    }
    static std::string Icon(ITEM_NAME item) {
        return UIConfig::Instance().GetItemConfig().GetSpriteItemWithName(item);
    }
    static void LevelOneWon(DataKeeper& keeper) {
        keeper.PlayLevel(1);
        keeper.UpdateLevelProgress(1, true, 3);
    }
};
} // namespace

// A first 3-star win of level 2: the collected gold, the first-clear gold, the two-star piece and the
// starter boosters, each granted before the reveal; Back leaves for the level map, and the scene change
// saves it all.
TEST_F(VictoryFlow, AFirstWinPaysEveryCellBeforeTheRevealAndBackSaves) {
    OpenLevel(2, LevelOneWon);
    int gold = Keeper().Gold();
    int reward = Match().currentLevel->levelReward;
    ASSERT_FALSE(Navi().isLevelPassed());
    Navi().ShowPopupVictory(true, true, true, {150, reward});
    EXPECT_EQ(Keeper().Gold(), gold + 150 + reward);
    std::vector<std::string> cells = Cells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0], Icon(ITEM_NAME::GOLD_SMALL_AMOUNT));
    EXPECT_EQ(cells[1], Icon(ITEM_NAME::GOLD_SMALL_AMOUNT));
    EXPECT_NE(cells[3], Icon(ITEM_NAME::GOLD_SMALL_AMOUNT)) << "the end-of-level rewards follow";
    EXPECT_EQ(Victory().listItemDoubleGold.size(), 2u);
    // The two gold cells say which gold each is.
    std::vector<std::string> names;
    for (const Ref<GameObject>& cell : Victory().listItemDoubleGold)
        names.push_back(cell->GetComponent<RewardVictory>()->lb_name->text());
    EXPECT_EQ(names, (std::vector<std::string>{"Gold picked up", "Level reward"}));
    EXPECT_EQ(Keeper().GetStarRatingByLevel(2), 3);
    EXPECT_FALSE(Shown(Victory().listViewReward)) << "the cells wait for the reveal";
    EXPECT_FALSE(ButtonsShown());

    ASSERT_TRUE(host.StepUntil([&] { return ButtonsShown(); }, 8));
    EXPECT_TRUE(Shown(Victory().listViewReward));
    for (int star = 0; star < 3; ++star)
        EXPECT_TRUE(Victory().g_star->transform()->GetChild(star)->gameObject()->activeSelf());
    EXPECT_TRUE(Victory().btnNext->interactable) << "level 3 needs no stars";
    ASSERT_TRUE(Tap("btnBack"));
    ASSERT_TRUE(host.StepUntil([] { return ActiveScene() == "HomeScene"; }, 10));
    auto saved = SavedKeeper();
    EXPECT_EQ(saved->GetStarRatingByLevel(2), 3);
    EXPECT_EQ(saved->Gold(), gold + 150 + reward);
}

TEST_F(VictoryFlow, TheSameWinAgainPaysOnlyTheCollectedGold) {
    OpenLevel(2, [](DataKeeper& keeper) {
        LevelOneWon(keeper);
        keeper.PlayLevel(2);
        keeper.UpdateLevelProgress(2, true, 3);
    });
    ASSERT_TRUE(Navi().isLevelPassed());
    int gold = Keeper().Gold();
    Navi().ShowPopupVictory(true, true, true, {80});
    EXPECT_EQ(Cells(), std::vector<std::string>{Icon(ITEM_NAME::GOLD_SMALL_AMOUNT)});
    EXPECT_EQ(Keeper().Gold(), gold + 80);
}

// The whole way: level 2 won by the pilot, its victory, Next, the confirmation for level 3, another
// owned ship chosen in the ship selection, a booster chosen, Play; in level 3 the ship and the booster
// are there, three revives are taken and the fourth death opens the defeat directly.
TEST_F(VictoryFlow, WinNextChooseShipAndBoosterThenFourDeaths) {
    OpenLevel(2, [](DataKeeper& keeper) {
        LevelOneWon(keeper);
        keeper.AddUnlockShip(1, SHIP_NAME::SPITFIRE);
        keeper.AddBoosterGun(1 - keeper.BoosterGunCount());
        keeper.AddCrystal(6 - keeper.Crystal());
        keeper.AddFreeRevive(-keeper.GetNumberFreeRevive());
    });
    ScriptedPilot* pilot = ScriptedPilot::Fly();
    ASSERT_TRUE(host.StepUntil(
        [] {
            // Kept unbeatable (a test cheat): this test is about the screens after the win.
            if (GameController* match = GameController::Instance(); match && match->PlayerShip())
                match->PlayerShip()->invulnerable = true;
            return UINaviInGame::Instance() && Shown(UINaviInGame::Instance()->popupVictory);
        },
        kLevelLimit));
    Destroy(pilot->gameObject());
    EXPECT_GE(Cells().size(), 2u) << "collected gold and the first-clear reward";
    ASSERT_TRUE(host.StepUntil([&] { return ButtonsShown(); }, 8));

    ASSERT_TRUE(Tap("btnNext"));
    ASSERT_TRUE(Active("Popup_level_booster(Clone)"));
    EXPECT_EQ(PopupLevelConfirm::GetInstance()->curLevel, 3);
    EXPECT_TRUE(Shown(Navi().popupVictory)) << "the victory stays beneath";
    ASSERT_TRUE(Tap("btnSelectShip"));
    ASSERT_TRUE(Active("popup_select_ship(Clone)"));
    ASSERT_TRUE(Tap("btnNextShip"));
    EXPECT_EQ(Play().CurrentChosenShip().shipId, 1) << "a choice is written at once";
    ASSERT_TRUE(Tap("btnOk"));
    EXPECT_FALSE(Active("popup_select_ship(Clone)"));
    ASSERT_TRUE(Tap("Booster2"));
    EXPECT_TRUE(Play().IsGunBoostActived());

    const UINaviInGame* before = &Navi();
    ASSERT_TRUE(Tap("btnPlayLevel"));
    EXPECT_EQ(Keeper().BoosterGunCount(), 0) << "consumed before the scene change saves";
    ASSERT_TRUE(AwaitNewMatch(before));
    HoldFire::Begin();
    EXPECT_EQ(Match().currentLevelNumber, 3);
    EXPECT_EQ(Navi().GetCurrentShip().shipId, 1);
    EXPECT_EQ(SavedKeeper()->BoosterGunCount(), 0);
    EXPECT_EQ(SavedKeeper()->GetStarRatingByLevel(2), Keeper().GetStarRatingByLevel(2));

    host.StepSeconds(2);
    for (int revive = 0; revive < 3; ++revive) {
        Kill();
        ASSERT_TRUE(host.StepUntil([&] { return Shown(Navi().popupDieCountDown); }, 5)) << revive;
        ASSERT_TRUE(Tap("btn_Revive")) << revive;
    }
    EXPECT_EQ(Navi().reviveCount, 0);
    EXPECT_EQ(Keeper().Crystal(), 0) << "free, then 2, then 4";
    Kill();
    bool offered = false;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            offered = offered || Shown(Navi().popupDieCountDown);
            return Shown(Navi().popupLose);
        },
        5));
    EXPECT_FALSE(offered) << "the fourth death opens the defeat directly";
}
