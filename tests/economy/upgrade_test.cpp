/*
 * Drives the home screen's upgrade tab as a player would, with taps, the Back key and stepped
 * time, and compares what the widgets show with the player's save. Boot must come before Open, and
 * its callback edits the save before the home is built; later edits go through the live save and
 * need UpdateUI or a few steps before the screen is read. Widget pointers belong to the home they
 * were taken from, so they are fetched again after the home is entered anew. The player data,
 * configuration, screen size and resource root are global, and tests that change the last three
 * put them back.
 */
#include "economy/economy_home.h"

#include "app/SceneInGame.h"

#include "data/config/UIConfig.h"
#include "economy/EvolveEffController.h"
#include "economy/ItemUpgrade.h"
#include "economy/LootBoxController.h"
#include "economy/PopupDetailEvolve.h"
#include "economy/PopupNotEnought.h"
#include "economy/ProgressUpgrade.h"
#include "economy/ShopCrystalSupplyController.h"
#include "economy/UIUpgradeController.h"
#include "economy/UpdateInfoPilot.h"
#include "economy/UpgradeTemplates.h"
#include "progression/training/ItemPilotTraining.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/io/Device.h"
#include "engine/io/Resources.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

using engine::GameObject;

TEST(UpgradeTexts, RankRarityPieceNeedsAndPower) {
    // An evolve of 3 is the cap, which has no rank letter, so the text is empty.
    const std::vector<std::pair<int, std::string>> ranks = {
        {0, "EVOLVE: C"}, {1, "EVOLVE: B"}, {2, "EVOLVE: A"}, {3, ""}};
    for (auto& [evolve, text] : ranks)
        EXPECT_EQ(UIUpgradeController::GetStringShipRankEvolve(evolve), text) << evolve;
    // The ships sampled are the ends of each range: 0 alone is the starter, 1 to 3 are rare and 4
    // to 7 are epic.
    const std::vector<std::pair<int, std::string>> rarities = {{0, "RARITY: STARTER"},
                                                               {1, "RARITY: RARE"},
                                                               {3, "RARITY: RARE"},
                                                               {4, "RARITY: EPIC"},
                                                               {7, "RARITY: EPIC"}};
    for (auto& [ship, text] : rarities)
        EXPECT_EQ(UIUpgradeController::GetStringRarity(ship), text) << ship;
    const std::vector<std::pair<int, int>> needs = {{0, 20}, {1, 50}, {2, 80}, {3, 10}};
    for (auto [evolve, need] : needs)
        EXPECT_EQ(UIUpgradeController::PiecesToEvolve(evolve), need) << evolve;
    struct Power {
        float power, next;
        const char *shown, *gain;
    };
    // Power rounds to the nearest whole number with halves going to the even one, so 12.5 shows 12
    // and 13.5 shows 14. The gain is the difference of the unrounded values with its fraction
    // dropped: 1100.39 - 1000.4 is 99.99 and shows +99. Subtracting the rounded texts would give
    // 100.
    for (const Power& p : std::vector<Power>{
             {12.5f, 20.9f, "12", "+8"}, {13.5f, 20.9f, "14", "+7"}, {1000.4f, 1100.39f, "1000", "+99"}}) {
        EXPECT_EQ(UIUpgradeController::PowerText(p.power), p.shown) << p.power;
        EXPECT_EQ(UIUpgradeController::GainText(p.power, p.next), p.gain) << p.power;
    }
}

struct UpgradeTab : EconomyHome {
    UIUpgradeController* Open() { return OpenTab<UIUpgradeController>(TAB_TYPE::TAB_UPGRADE); }
    static UIPlayerInfor& Player() { return *UIPlayerInfor::Instance(); }
    // The level text is found by its position, the second child of the cell, so reordering the
    // cell's children in the template breaks this helper.
    static std::string CellLevel(UIUpgradeController* screen, int id) {
        return screen->listShipInView[id]
            ->transform()
            ->GetChild(1)
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text();
    }
    // The level-up button stacks its faces as children and switches between them. The tests use
    // child 2 for the price, 3 for the maximum and 4 for the free level.
    static bool FaceShown(UIUpgradeController* screen, int child) {
        return screen->btn_level_up_gold->transform()->GetChild(child)->gameObject()->activeSelf();
    }
};

TEST_F(UpgradeTab, TheGridTheDetailAndTheChoiceOfShip) {
    Boot([](DataKeeper& keeper) {
        // Level 15 is the highest that a ship which has never evolved can reach, so the tab opens
        // with its level-up button blocked.
        keeper.GetShipInfo(0)->level = 15;
        SetPieces(0, 0);
        SetPieces(1, 0);
    });
    UIUpgradeController* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The streamed message is evaluated only when the check fails. That matters because front()
    // must not be called on an empty list.
    EXPECT_TRUE(MissingSprites(screen->gameObject()).empty()) << MissingSprites(screen->gameObject()).front();
    ASSERT_EQ(screen->listShipInView.size(), 8u);
    EXPECT_EQ(screen->listItemUpgrade->transform()->childCount(), 2) << "eight ships, two rows of four";
    EXPECT_EQ(CellLevel(screen, 0), "15/15");
    EXPECT_EQ(screen->currentItemShipChoose, 0);
    EXPECT_TRUE(FaceShown(screen, 3)) << "the evolve cap shows the maximum face";
    EXPECT_FALSE(FaceShown(screen, 2));
    EXPECT_FALSE(screen->btn_level_up_gold->interactable);
    EXPECT_EQ(screen->lb_ship_rank_evolve->text(), "EVOLVE: C");
    EXPECT_EQ(screen->lb_rarity->text(), "RARITY: STARTER");
    EXPECT_EQ(screen->lb_ship_name->text(), "VALIANT");
    EXPECT_EQ(screen->lb_num_piece->text(), "0/20");
    EXPECT_FALSE(screen->listShipInView[1]->transform()->GetChild(1)->gameObject()->activeSelf())
        << "a locked cell hides its level";

    // A locked ship is shown but not chosen for play; an owned one is.
    SetPieces(1, 12);
    host.Step(2);
    ASSERT_TRUE(Tap("Ship1"));
    EXPECT_EQ(screen->currentItemShipChoose, 1);
    // Viewing and choosing are separate: currentItemShipChoose follows each tap, while the ship to
    // play with stays at 0 until the tapped one is owned.
    EXPECT_EQ(Player().CurrentChosenShip().shipId, 0);
    EXPECT_EQ(screen->lb_ship_rank_evolve->text(), "LOCKED");
    EXPECT_EQ(screen->lb_num_piece->text(), Localized("txt_unlock")) << "ten pieces or more";
    EXPECT_TRUE(screen->evolveAble);
    EXPECT_TRUE(screen->img_lock_ship->gameObject()->activeSelf());
    EXPECT_FALSE(screen->g_Unlock->activeSelf());
    // For a locked ship the evolve button unlocks it instead of raising its rank.
    ASSERT_TRUE(Tap("btn_evolve"));
    host.Step(2);
    EXPECT_TRUE(Player().HasOwnShip(1));
    ASSERT_TRUE(Active("UnlockScene(Clone)"));
    BackKey();
    EXPECT_TRUE(Active("UnlockScene(Clone)")) << "not closable before its animation ends";
    // Three seconds take the effect past its end, after which Back is accepted. The same key press
    // just before had to be ignored.
    host.StepSeconds(3);
    BackKey();
    EXPECT_FALSE(Active("UnlockScene(Clone)"));
    EXPECT_EQ(Player().CurrentChosenShip().shipId, 1) << "an unlocked ship is chosen";
    ASSERT_TRUE(Tap("Ship0"));
    EXPECT_EQ(Player().CurrentChosenShip().shipId, 0);
}

TEST_F(UpgradeTab, PiecesAgainstTheNeedOfEachStepAndTheStars) {
    Boot();
    UIUpgradeController* screen = Open();
    ShipInfo* valiant = Keeper().GetShipInfo(0);
    struct Case {
        int evolve, pieces;
        std::string text;
        float slider;
        const char* rank;
    };
    // The slider is pieces over need, 10/20 and 25/50 both giving 0.5. At the cap there is no next
    // step, so five pieces still show a full bar and the maximum text.
    for (const Case& c : std::vector<Case>{{0, 10, "10/20", 0.5f, "EVOLVE: C"},
                                           {1, 25, "25/50", 0.5f, "EVOLVE: B"},
                                           {2, 80, Localized("txt_evolve"), 1, "EVOLVE: A"},
                                           {3, 5, Localized("txt_tooltip_max_evolve"), 1, ""}}) {
        valiant->evolve = c.evolve;
        // Each evolve step allows fifteen levels, so this is the first level of the step: 1, 16,
        // 31 and 46. It keeps level and evolve consistent with each other.
        valiant->level = 15 * c.evolve + 1;
        SetPieces(0, c.pieces);
        // The save was edited behind the screen's back, so it has to be redrawn before its texts
        // are read.
        screen->UpdateUI();
        EXPECT_EQ(screen->lb_num_piece->text(), c.text) << c.evolve;
        EXPECT_FLOAT_EQ(screen->prog_Piece->value(), c.slider) << c.evolve;
        EXPECT_EQ(screen->lb_ship_rank_evolve->text(), c.rank);
        engine::Transform* stars = screen->evolve_star->transform();
        int slots = 0, filled = 0;
        for (int i = 0; i < stars->childCount(); ++i) {
            // Every slot's first child is its filled star. Adding the booleans counts the active
            // ones, and a ship has one filled star before it evolves at all.
            slots += stars->GetChild(i)->gameObject()->activeSelf();
            filled += stars->GetChild(i)->GetChild(0)->gameObject()->activeSelf();
        }
        EXPECT_EQ(slots, 4) << "max_evolve 3 gives four slots";
        EXPECT_EQ(filled, c.evolve + 1);
    }
    // The loop's last case leaves the ship at evolve 3, which is the state these two checks are
    // about.
    EXPECT_TRUE(screen->isShipMaxEvolve);
    EXPECT_FALSE(screen->btn_evolve->interactable);
}

TEST_F(UpgradeTab, FiveShipsLeaveThreeCellsOfTheSecondRowHidden) {
    // A full copy is taken before the change, because the configuration is shared by the whole
    // process and has to be put back at the end.
    UpgradeConfig shipped = UIConfig::Instance().GetUpgradeConfig();
    InventoryUpgradeConfig five = shipped.inventUpgrade;
    five.listUpgradeConfig.resize(5);
    Boot();
    UIConfig::Instance().GetUpgradeConfig() = UpgradeConfig(five);
    // Boot has already built a home with the full list, so the home is entered again to make the
    // tab build its grid from five ships.
    EnterHome();
    UIUpgradeController* screen = Open();
    EXPECT_EQ(screen->listShipInView.size(), 5u);
    ASSERT_EQ(screen->listItemUpgrade->transform()->childCount(), 2);
    engine::Transform* second = screen->listItemUpgrade->transform()->GetChild(1);
    std::vector<bool> shown;
    for (int k = 0; k < 4; ++k)
        shown.push_back(second->GetChild(k)->gameObject()->activeSelf());
    // Five ships fill the first row of four and one cell of the second. The row still holds four
    // cells, with the unused ones hidden rather than removed.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false}));
    UIConfig::Instance().GetUpgradeConfig() = shipped;
}

TEST_F(UpgradeTab, LevelUpPaysGoldAndShortagesLeadToTheShopOrTheBoxes) {
    Boot([](DataKeeper& keeper) { SetMoney(keeper, 100000, 0); });
    UIUpgradeController* screen = Open();
    ShipInfo* valiant = Keeper().GetShipInfo(0);
    int level = valiant->level;
    // The cost is read before the tap, since it is the price of the current level that gets paid.
    // The button must show this same number.
    int cost = static_cast<int>(Player().GetGoldForLevelUp(0));
    EXPECT_EQ(screen->btn_level_up_gold->transform()
                  ->GetChild(2)
                  ->gameObject()
                  ->GetComponent<engine::Text>()
                  ->text(),
              std::to_string(cost));
    ASSERT_TRUE(Tap("btn_up"));
    EXPECT_EQ(valiant->level, level + 1);
    EXPECT_EQ(Keeper().Gold(), 100000 - cost);

    // Too little gold: the shortage popup, whose button opens the supply shop.
    SetMoney(Keeper(), 0, 0);
    screen->UpdateUI();
    ASSERT_TRUE(Tap("btn_up"));
    EXPECT_EQ(valiant->level, level + 1) << "nothing paid, nothing gained";
    ASSERT_TRUE(Active("PopupNotEnought(Clone)"));
    BackKey();
    EXPECT_TRUE(UIPlayerInfor::Instance()->curTab() == TAB_TYPE::TAB_UPGRADE) << "Back only closes the popup";
    ASSERT_TRUE(Tap("btn_up"));
    // The popup gets twenty steps to open before its button is tapped.
    host.Step(20);
    ASSERT_TRUE(Tap("btnCenter"));
    host.StepSeconds(0.5);
    EXPECT_TRUE(UIPlayerInfor::Instance()->curTab() == TAB_TYPE::TAB_SHOP);
    EXPECT_TRUE(Active("ListViewSupply")) << "the supply shop's sub-tab";

    // Too few pieces to evolve: the popup leads to the loot boxes.
    screen = Open();
    ASSERT_TRUE(Tap("btn_evolve"));
    host.Step(20);
    ASSERT_TRUE(Active("PopupNotEnought(Clone)"));
    ASSERT_TRUE(Tap("btnCenter"));
    host.StepSeconds(0.5);
    // This home has the loot boxes unlocked. The case where they are still locked is covered by
    // the last test.
    EXPECT_TRUE(UIPlayerInfor::Instance()->curTab() == TAB_TYPE::TAB_GACHA);
}

TEST_F(UpgradeTab, TheUpgradeTutorialGivesOneFreeLevel) {
    Boot([](DataKeeper& keeper) {
        // Clearing the counts makes the tutorials count as not yet seen. With no gold at all, a
        // level gained can only have been free.
        keeper.trackingData->progressionCounts.clear();
        SetMoney(keeper, 0, 0);
    });
    ASSERT_TRUE(CheckLiveTime::Instance()->IsShowTutProgression(UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP));
    UIUpgradeController* screen = Open();
    EXPECT_TRUE(screen->isUpgradeFree);
    EXPECT_TRUE(FaceShown(screen, 4)) << "the free face";
    int level = Keeper().GetShipInfo(0)->level;
    ASSERT_TRUE(Tap("btn_up"));
    EXPECT_EQ(Keeper().GetShipInfo(0)->level, level + 1);
    EXPECT_EQ(Keeper().Gold(), 0);
    EXPECT_FALSE(screen->isUpgradeFree) << "only once";
}

// A translation whose placeholder is broken shows as it is written, and the screen goes on drawing
// the chosen ship: the power line once failed in the middle of it.
TEST_F(UpgradeTab, ATranslationWithABrokenPlaceholderStillReads) {
    namespace fs = std::filesystem;
    // The shipped assets are never edited: the test works on a copy and points the resource root
    // at it. The destructor restores the root even when an ASSERT leaves the test early, and does
    // so before the copy is deleted.
    struct AssetsCopy {
        fs::path original = engine::Resources::Root();
        // The process id keeps test processes that run at the same time out of each other's
        // folders. A folder left by an earlier process with the same id is cleared first.
        fs::path copy = fs::temp_directory_path() / ("broken_texts_" + std::to_string(::getpid()));
        AssetsCopy() {
            fs::remove_all(copy);
            fs::copy(original, copy, fs::copy_options::recursive);
        }
        ~AssetsCopy() {
            engine::Resources::SetRoot(original);
            fs::remove_all(copy);
        }
    } assets;
    const fs::path table = assets.copy / "Data" / "Localization" / "English.json";
    nlohmann::json texts;
    std::ifstream(table) >> texts;
    for (auto& row : texts["items"]) {
        // The two texts are broken in different ways: one brace is never closed, and the other
        // placeholder has an index that gets no value. Both must come out unchanged.
        if (row["key"] == "lb_title_power")
            row["value"] = "Power: {0";
        if (row["key"] == "txt_short_level")
            row["value"] = "Lv. {1}";
    }
    // The temporary stream is closed at the end of this statement, so the whole table is on disk
    // before the root is switched. The switch in turn comes before Boot, so that the home reads
    // the broken texts.
    std::ofstream(table) << texts.dump();
    engine::Resources::SetRoot(assets.copy);

    Boot();
    UIUpgradeController* screen = Open();
    ASSERT_TRUE(Tap("Ship0"));
    EXPECT_EQ(screen->lb_power->text(), "Power: {0");
    EXPECT_EQ(screen->lb_level->text(), "Lv. {1}");
    // The name is checked as well because an error in the power or level line could stop the
    // redraw partway and leave other widgets stale.
    EXPECT_EQ(screen->lb_ship_name->text(), "VALIANT") << "drawn to the end";
}

TEST_F(UpgradeTab, TryingAShipAndComingBackReselectsIt) {
    Boot();
    UIUpgradeController* screen = Open();
    ASSERT_TRUE(Tap("Ship2"));
    // The mode's own test level holds kinds not built yet; the try ride flies a creep level.
    SetSceneInGameLevel(1002);
    ASSERT_TRUE(Tap("btn_try_ship"));
    ASSERT_TRUE(host.StepUntil([] { return ActiveScene() == "SceneTestShip"; }, 10));
    SetSceneInGameLevel(std::nullopt);
    host.StepSeconds(1);
    EXPECT_TRUE(UIPlayerInfor::Instance()->isTestRide);
    EXPECT_EQ(UIPlayerInfor::Instance()->CurrentTestShip(), 2);
    // What the try ride's end popup does on Quit.
    UIPlayerInfor::Instance()->curTab(TAB_TYPE::TAB_UPGRADE);
    EnterHome();
    // Entering the home builds a new screen, so the pointer taken before the ride no longer
    // applies.
    screen = UIUpgradeController::GetInstance();
    ASSERT_TRUE(screen->gameObject()->activeInHierarchy()) << "the home opens on the upgrade tab";
    EXPECT_EQ(screen->currentItemShipChoose, 2) << "the tried ship, though not owned";
    EXPECT_FALSE(UIPlayerInfor::Instance()->isTestRide);
}

TEST_F(UpgradeTab, TheLevelBarStaysInItsLastColourFromLevelSeventyOn) {
    Boot();
    // The bar is driven directly through SetContentBar, so levels can be tried without giving the
    // ship in the save a matching level.
    ProgressUpgrade* bar = Open()->progUpgrade.get();
    // transform() yields the general type, while the width and anchored position read below exist
    // only on RectTransform.
    auto* cur = dynamic_cast<engine::RectTransform*>(bar->img_cur_status->transform());
    auto* mark = dynamic_cast<engine::RectTransform*>(bar->img_next_upgrade->transform());
    struct Case {
        int level;
        const char *full, *partial;
        bool partialShown;
        float width;
        bool markShown;
    };
    // Each segment stands for ten levels and each level within it adds 30 units of width, so 15
    // gives 5 * 30 = 150. The full segment is level / 10 and the partial one is the next, both
    // held at 6: level 75 would otherwise ask for segments 7 and 8. On a multiple of ten the width
    // is 0 and the mark is hidden.
    for (const Case& c : std::vector<Case>{{0, "level_segment_0", "level_segment_1", false, 0, false},
                                           {10, "level_segment_1", "level_segment_2", true, 0, false},
                                           {15, "level_segment_1", "level_segment_2", true, 150, true},
                                           {60, "level_segment_6", "level_segment_6", true, 0, false},
                                           {75, "level_segment_6", "level_segment_6", true, 150, true}}) {
        bar->SetContentBar(c.level);
        EXPECT_EQ(bar->img_pre_status->sprite(), c.full) << c.level;
        EXPECT_EQ(bar->img_cur_status->sprite(), c.partial) << c.level;
        EXPECT_EQ(cur->gameObject()->activeSelf(), c.partialShown) << c.level;
        EXPECT_FLOAT_EQ(cur->sizeDelta().x, c.width) << c.level;
        EXPECT_EQ(mark->gameObject()->activeSelf(), c.markShown) << c.level;
        if (c.markShown) {
            // The mark sits 16 units back from the right end of the partial segment: with a width
            // of 150 it is 134 units from that segment's own position.
            EXPECT_FLOAT_EQ(mark->anchoredPosition().x, c.width + cur->anchoredPosition().x - 16);
        }
    }
}

TEST_F(UpgradeTab, TheEffectClosesAfterItsEndEventOrItsTimeOut) {
    Boot();
    Open();
    for (bool withEvents : {true, false}) {
        GameObject* canvas = GameObject::Find("UICanvas");
        auto* effect =
            engine::Instantiate(*engine::Templates::Load(UpgradeTemplates::kEvolveScene), canvas->transform())
                ->GetComponent<EvolveEffController>();
        // Without its Animator the effect receives no end event, which leaves the time-out as the
        // only way for it to become closable.
        if (!withEvents)
            engine::DestroyImmediate(effect->GetComponent<engine::Animator>());
        effect->ShowPopup(0);
        host.StepSeconds(1);
        EXPECT_FALSE(effect->canClose);
        BackKey();
        EXPECT_TRUE(effect->gameObject()->activeSelf()) << "Back waits for the end";
        // The total is 2.5 s with events, after the end event but before the time-out, so the
        // event must have done it. Without events it is 2.7 s, still short of the time-out. The
        // next half second takes both past 2.9 s.
        host.StepSeconds(withEvents ? 1.5 : 1.7);
        EXPECT_EQ(effect->canClose, withEvents) << "the end event at 2.4 s; the time-out at 2.9 s";
        host.StepSeconds(0.5);
        EXPECT_TRUE(effect->canClose);
        EXPECT_TRUE(effect->objBtnConti->activeSelf());
        BackKey();
        EXPECT_FALSE(effect->gameObject()->activeSelf());
    }
}

TEST_F(UpgradeTab, TheEvolveDetailForALockedShipAndAtTheCap) {
    Boot();
    UIUpgradeController* screen = Open();
    GameObject* canvas = GameObject::Find("UICanvas");
    // The popup is assembled by hand from bare objects, with just the fields wired that
    // SetDetailContent is checked through here. If that method comes to use another widget, it has
    // to be added here too.
    GameObject* go = GameObject::Create("PopupDetailEvolve");
    go->transform()->SetParent(canvas->transform());
    auto* detail = go->AddComponent<PopupDetailEvolve>();
    // Makes a named text object under the popup, so that it belongs to the same hierarchy as the
    // component using it.
    auto text = [&](const char* name) {
        GameObject* t = GameObject::Create(name);
        t->transform()->SetParent(go->transform());
        return t->AddComponent<engine::Text>();
    };
    detail->lb_CurPeice = text("pieces");
    detail->lb_tile_Evolve = text("title");
    GameObject* evolve = GameObject::Create("btnEvolve");
    evolve->transform()->SetParent(go->transform());
    detail->btnEvolve = evolve->AddComponent<engine::Button>();
    detail->SetDelegate(screen);
    SetPieces(1, 12);
    detail->SetDetailContent(1);
    // A locked ship is measured against the ten pieces that unlock it, not the twenty of a first
    // evolve.
    EXPECT_EQ(detail->lb_CurPeice->text(), "12/10");
    EXPECT_EQ(detail->lb_tile_Evolve->text(), "NOT ENOUGHT REQUIREMENT");
    EXPECT_TRUE(evolve->activeSelf());
    ShipInfo* valiant = Keeper().GetShipInfo(0);
    valiant->evolve = 3;
    SetPieces(0, 30);
    detail->SetDetailContent(0);
    EXPECT_FALSE(evolve->activeSelf()) << "nothing to evolve to at the cap";
    EXPECT_EQ(PopupDetailEvolve::GetColorTxtRankShip(1).b, 1);
}

TEST_F(UpgradeTab, TheProfileCardCountsLevelsWonAndFollowsTheChosenShip) {
    Boot();
    // The card is looked up on each call instead of being kept, because the second Boot replaces
    // the home and would leave a stored pointer dangling.
    auto card = [] { return GameObject::Find("PilotCard")->GetComponent<UpdateInfoPilot>(); };
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->levelCampaign->text(), "0") << "no level won";
    EXPECT_EQ(card()->shipName->text(), "VALIANT");
    // Ten pieces are what unlocking costs, so they are granted before UnlockShip is called.
    SetPieces(2, 10);
    UIPlayerInfor::Instance()->UnlockShip(2);
    UIPlayerInfor::Instance()->SetCurrentShip(2);
    // Nothing is redrawn by hand here: two steps are enough for the card to notice the new ship on
    // its own.
    host.Step(2);
    EXPECT_EQ(card()->shipName->text(), "REDTAIL") << "refreshed when the chosen ship changes";
    // The home is booted again with the wins already in the save, so the card is checked as it
    // first appears and not after a refresh.
    Boot([](DataKeeper& keeper) { WinLevels(keeper, 96); });
    EXPECT_EQ(card()->levelCampaign->text(), "96");
    EXPECT_EQ(card()->stars->text(), std::to_string(Keeper().TotalStar()));
}

// Missile and Wealth, the last rows, sat behind the detail card with no way to drag them up.
TEST_F(UpgradeTab, EveryTrainingRankShowsAboveTheDetailAndAShortScreenDragsToTheLast) {
    // Both sizes have the same 9:16 shape, so the layout should differ only in scale. The size is
    // set before Boot so that the home is laid out for it from the start.
    for (engine::Vector2Int screen : {engine::Vector2Int{720, 1280}, engine::Vector2Int{450, 800}}) {
        SCOPED_TRACE(screen.x);
        engine::Device::SetScreenSize(screen);
        Boot();
        Open();
        ASSERT_TRUE(Tap("btn_tab_upgrade_pilot"));
        host.StepSeconds(0.5);
        ASSERT_TRUE(Active("GridView")) << "the rows' own view";
        engine::Rect view = ScreenRect(Find("GridView")), detail = ScreenRect(Find("Detail"));
        auto cells = Find("Grid")->GetComponentsInChildren<ItemPilotTraining>();
        ASSERT_EQ(cells.size(), 15u);
        // Both checks are needed: a row can lie inside the scroll view and still be covered if the
        // detail card overlaps that view.
        for (ItemPilotTraining* cell : cells) {
            engine::Rect at = ScreenRect(cell->gameObject());
            EXPECT_TRUE(Inside(at, view))
                << static_cast<int>(cell->tranining_type) << "/" << cell->levelPilot;
            EXPECT_FALSE(at.Overlaps(detail)) << static_cast<int>(cell->tranining_type);
        }
    }
    // A wider screen is shorter in canvas units: the last row starts out of the view.
    engine::Device::SetScreenSize({900, 1280});
    host.Step(2);
    // Looks the cell up and measures it on each call, since dragging moves it. A rectangle kept
    // from before the drag would show the old place.
    auto wealth = [] {
        for (ItemPilotTraining* cell : Find("Grid")->GetComponentsInChildren<ItemPilotTraining>())
            if (cell->tranining_type == TRANING_TYPE::PILOT_WEALTH)
                return ScreenRect(cell->gameObject());
        return engine::Rect{};
    };
    engine::Rect view = ScreenRect(Find("GridView"));
    // Asserted so that the drag has something to prove: if the row were visible from the start,
    // the last check would pass without any scrolling.
    ASSERT_FALSE(Inside(wealth(), view));
    DragUp(view.center(), 400);
    EXPECT_TRUE(Inside(wealth(), ScreenRect(Find("GridView"))));
    // The screen size belongs to the device and not to this home, so it is set back for the tests
    // that follow.
    engine::Device::SetScreenSize({720, 1280});
}

// The way to the boxes from a shortage of pieces opened the loot-box tab before its level.
TEST_F(UpgradeTab, ThePiecesShortageNeverOpensTheLockedLootBoxTab) {
    // Evolving is open at level 10, the loot boxes only at 13.
    BootHome([](DataKeeper& keeper) {
        keeper.SetCurrentLevelUnlock(10);
        // These tutorials are marked as seen so that none of them takes over the screen and gets
        // in the way of the taps below.
        for (UNLOCK_PROGRESS seen : {UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP, UNLOCK_PROGRESS::UNLOCK_EVOLVESHIP,
                                     UNLOCK_PROGRESS::UNLOCK_SHOP, UNLOCK_PROGRESS::UNLOCK_QUEST})
            keeper.SetFirstTimeProgression(ToString(seen));
    });
    Open();
    ASSERT_TRUE(Tap("btn_evolve"));
    host.Step(20);
    ASSERT_TRUE(Active("PopupNotEnought(Clone)"));
    ASSERT_TRUE(Tap("btnCenter"));
    host.StepSeconds(0.5);
    // The popup's button is refused by the lock, so the player stays on the tab the shortage came
    // from.
    EXPECT_TRUE(UIPlayerInfor::Instance()->curTab() == TAB_TYPE::TAB_UPGRADE);
    // A loot-box tab that was never opened may have no instance at all, so a null instance counts
    // as closed and is tested before it is used.
    EXPECT_FALSE(LootBoxController::Instance() &&
                 LootBoxController::Instance()->gameObject()->activeInHierarchy());
    GameObject* tip = Find("Tooltip(Clone)");
    ASSERT_NE(tip, nullptr) << "the lock's tooltip instead";
    std::string said;
    // The texts of all the tooltip's children are joined, so the check does not depend on which of
    // them carries the message.
    for (engine::Text* text : tip->GetComponentsInChildren<engine::Text>())
        said += text->text();
    EXPECT_NE(said.find("Win level 13 to unlock Loot boxes"), std::string::npos) << said;
}
