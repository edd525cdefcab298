/*
 * Boots the home scene on a prepared save and checks what the campaign map and the endless tab
 * then show and how they answer taps, drags and the back key. The helpers look the controller up
 * at every call, so they stay right when a test boots again, but they need a booted home first.
 * They reach the parts of a button or row by child index, so a changed child order in the level
 * buttons or reward rows breaks them. The milestone table and the wall clock are shared by the
 * whole process, so the tests that replace them put them back.
 */
#include "ui/home_fixture.h"

#include "core/Static.h"
#include "data/config/UIConfig.h"
#include "online/profiles/FbFriendController.h"
#include "ui/screens/TabPlayMode.h"
#include "ui/screens/UICampaignController.h"
#include "ui/screens/UIEndLessController.h"
#include "ui/screens/UINavigatorController.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/loop/WallClock.h"
#include "shell/Tooltip.h"
#include "support/ScopedTimeZone.h"

#include <functional>
#include <optional>

using namespace engine;

namespace {
// Levels count from 1 and the map's children from 0, so level 1 is child 0. The children have to
// stand in level order.
Transform* LevelMapLevelButton(int level) {
    return FindObjectOfType<UICampaignController>()->levelMap->GetChild(level - 1);
}
std::string LevelMapLook(int level) {
    return LevelMapLevelButton(level)->GetComponent<Image>()->sprite();
}
std::string Ring(int level) {
    return LevelMapLevelButton(level)->GetChild(1)->GetComponent<Image>()->sprite();
}
// A locked level has its Button component disabled, which is a different switch from the
// interactable flag checked on the mode buttons.
bool Open(int level) {
    return LevelMapLevelButton(level)->GetComponent<Button>()->enabled();
}
// The newest-level effect, when the button carries one.
Transform* Effect(int level) {
    // Matched by prefix because the effect's full name depends on the level's kind and ends in
    // "(Clone)".
    for (Transform* child : LevelMapLevelButton(level)->children())
        if (child->gameObject()->name().starts_with("fx_"))
            return child;
    return nullptr;
}
// Goes over the whole map, so an effect left behind on an earlier level is noticed as well.
int LevelsWithEffect() {
    int count = 0;
    for (int level = 1; level <= 96; ++level)
        count += Effect(level) != nullptr;
    return count;
}
} // namespace

TEST_F(HomeFixture, TheCampaignMapOpensLevelsByStarsWithTheirKindsAndTheNewestLevelEffect) {
    struct Case {
        const char* name;
        int starred; // levels 1 to this have stars
        std::function<void()> check;
    };
    // Level 4 stands for the mini-boss kind and level 8 for the boss kind. The cases differ only
    // in how many levels have stars, and each boots the home again with its own save.
    const Case cases[] = {
        {"a new player", 0,
         [] {
             EXPECT_TRUE(Open(1));
             EXPECT_EQ(LevelMapLook(1), "level_open");
             EXPECT_EQ(Ring(1), "ring_default");
             // An ASSERT inside the lambda leaves the lambda alone; the star checks after
             // c.check() still run.
             ASSERT_TRUE(Effect(1));
             EXPECT_EQ(Effect(1)->gameObject()->name(), "fx_normalLevel(Clone)");
             EXPECT_FALSE(Open(2));
             // Until it opens, a mini-boss level looks like any locked level, whereas a boss level
             // has a locked picture of its own.
             EXPECT_EQ(LevelMapLook(4), "level_locked") << "a locked mini-boss level";
             EXPECT_EQ(Ring(4), "ring_locked");
             EXPECT_EQ(LevelMapLook(8), "level_boss_locked");
             EXPECT_FALSE(Open(8));
             EXPECT_EQ(LevelsWithEffect(), 1);
         }},
        {"levels 1 to 7 starred", 7,
         [] {
             // A level opens once the one before it has stars: with 1 to 7 starred, 8 is open and
             // 9 is not.
             EXPECT_TRUE(Open(8));
             EXPECT_EQ(LevelMapLook(4), "level_miniboss");
             EXPECT_EQ(Ring(4), "ring_miniboss");
             EXPECT_EQ(LevelMapLook(8), "level_boss_open");
             EXPECT_EQ(Ring(8), "ring_boss");
             ASSERT_TRUE(Effect(8));
             EXPECT_EQ(Effect(8)->gameObject()->name(), "fx_bossLevel(Clone)");
             // The boss level's effect is enlarged to fit its button.
             EXPECT_FLOAT_EQ(Effect(8)->localScale().x, 1.3f);
             EXPECT_FALSE(Open(9));
             EXPECT_EQ(LevelsWithEffect(), 1);
         }},
        {"all 96 starred", 96,
         [] {
             for (int level = 1; level <= 96; ++level)
                 EXPECT_TRUE(Open(level)) << level;
             // With stars on every level there is no newest level left to mark.
             EXPECT_EQ(LevelsWithEffect(), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootHome([&](DataKeeper& keeper) { WinLevels(keeper, c.starred, 2); }, true);
        c.check();
        // Two stars show star children 1 and 2 of the holder, not 3.
        if (c.starred > 0) {
            Transform* holder = LevelMapLevelButton(1)->GetChild(0);
            EXPECT_TRUE(holder->GetChild(1)->gameObject()->activeSelf());
            EXPECT_TRUE(holder->GetChild(2)->gameObject()->activeSelf());
            EXPECT_FALSE(holder->GetChild(3)->gameObject()->activeSelf());
        }
        // Two stars for each starred level: 0, 14 and 192 in the three cases.
        EXPECT_EQ(FindObjectOfType<UICampaignController>()->lb_sumStars->text(),
                  std::to_string(2 * c.starred));
    }
    // The friends' reply finds each level's marker through the map's nodes.
    auto* map = FindObjectOfType<TabPlayMode>();
    ASSERT_EQ(map->levelNodes.size(), 96u);
    for (int level : {1, 50, 96}) {
        // The list and the map's children have to agree in order, or a friend's marker would land
        // on another level.
        ASSERT_EQ(map->levelNodes[static_cast<size_t>(level - 1)].get(),
                  LevelMapLevelButton(level)->gameObject());
        EXPECT_TRUE(LevelMapLevelButton(level)->GetChild(3)->GetComponent<FbFriendController>()) << level;
    }
}

TEST_F(HomeFixture, TheFirstShowingAimsAtTheLastPlayedLevelLaterOnesAtTheFirstWithoutStars) {
    struct Case {
        int lastPlayed;
        int aimed; // the level that comes to where level 5 was; 0: the map does not move
    };
    // Levels 1 to 12 have stars in both cases, so 13 is the first without. Had the first showing
    // aimed by stars, the case of level 10 would fail.
    for (Case c : {Case{10, 10}, Case{3, 0}}) {
        SCOPED_TRACE(c.lastPlayed);
        float levelFiveY = 0, columnY = 0;
        BootHome(
            [&](DataKeeper& keeper) {
                WinLevels(keeper, 12, 1);
                // Comes after WinLevels so that this level is the last one played, whatever
                // winning the others has recorded.
                keeper.PlayLevel(c.lastPlayed);
            },
            true);
        auto* map = FindObjectOfType<UICampaignController>();
        // The controller keeps level 5's place, child 4, in pos4; it is the height that an aimed
        // level is brought to.
        levelFiveY = map->pos4.y;
        columnY = map->levelMap->position().y;
        if (c.aimed) {
            // Checked without a wait: on the first showing the map already stands at its aim when
            // the boot is done.
            EXPECT_NEAR(LevelMapLevelButton(c.aimed)->position().y, levelFiveY, 1);
        } else {
            // Gives a late slide the time to happen, so that an unchanged height really means the
            // map stays put.
            host.StepSeconds(0.6);
            EXPECT_NEAR(map->levelMap->position().y, columnY, 0.5f);
        }
    }
    // Later showings: the first level from 4 on without stars, 13 here.
    auto* map = FindObjectOfType<UICampaignController>();
    // The home left by the last case had level 3 played last, so coming to level 13 now can only
    // follow from the stars.
    ASSERT_TRUE(Tap("btnBack"));
    ASSERT_TRUE(Tap("btnPlay"));
    host.StepSeconds(0.6);
    EXPECT_NEAR(LevelMapLevelButton(13)->position().y, map->pos4.y, 1);
}

TEST_F(HomeFixture, TheMapOpensWithTheLevelToPlayClearOfTheModeBarAndTheShipButton) {
    for (int toPlay : {22, 40}) {
        SCOPED_TRACE(toPlay);
        // Stars on every level below toPlay make it the newest open one, which the map then has to
        // bring into view.
        BootHome([toPlay](DataKeeper& keeper) { WinLevels(keeper, toPlay - 1, 3); }, true);
        host.StepSeconds(0.6);
        auto rectOf = [](Transform* t) { return dynamic_cast<RectTransform*>(t)->screenRect(); };
        Rect level = rectOf(LevelMapLevelButton(toPlay)),
             stars = rectOf(LevelMapLevelButton(toPlay)->GetChild(0));
        Rect bar = rectOf(Find("g_tab_level_map")->transform());
        Rect ship = rectOf(Find("btnSelectShip")->transform());
        // The button's parent is the moving column of levels; the parent of that is the fixed
        // window it is seen through.
        Rect view = rectOf(LevelMapLevelButton(toPlay)->parent()->parent());
        // Screen rectangles have y growing upwards: the button's top edge has to lie below the
        // bar's bottom edge, and the stars' bottom edge above the window's.
        EXPECT_LT(level.yMax(), bar.y) << "under the mode bar";
        EXPECT_GT(stars.y, view.y) << "above the map's bottom";
        EXPECT_FALSE(level.Overlaps(ship) || stars.Overlaps(ship)) << "under the ship button";
    }
}

TEST_F(HomeFixture, AnOpenLevelOpensItsConfirmationALockedOneNothing) {
    BootHome([](DataKeeper& keeper) { WinLevels(keeper, 2); }, true);
    // Two levels are won, so 3 is open and 5 is locked. Tap reports that the button was found, not
    // that it did anything, hence the check for the popup.
    ASSERT_TRUE(Tap("Level5"));
    EXPECT_FALSE(Active("Popup_level_booster(Clone)"));
    ASSERT_TRUE(Tap("Level3"));
    host.Step(15);
    ASSERT_TRUE(Active("Popup_level_booster(Clone)"));
    EXPECT_EQ(
        Find("Popup_level_booster(Clone)")->transform()->Find("Panel/Level")->GetComponent<Text>()->text(),
        "Level 3");
    // The back key closes the confirmation and leaves the map where it is.
    BackKey();
    host.Step(2);
    EXPECT_FALSE(Active("Popup_level_booster(Clone)"));
    EXPECT_TRUE(TabPlayMode::Instance()->gameObject()->activeInHierarchy());
    BackKey();
    host.Step(15);
    EXPECT_FALSE(TabPlayMode::Instance()->gameObject()->activeInHierarchy()) << "then the map goes home";
}

namespace {
// The endless content's row i.
Transform* Row(int i) {
    return FindObjectOfType<UIEndLessController>()->listViewReward->transform()->GetChild(i);
}
std::string RowText(int i, int child) {
    return Row(i)->GetChild(child)->GetComponent<Text>()->text();
}
// In a row, child 1 marks a received reward, 2 holds the milestone, 4 the amount and 5 the mark of
// a random reward.
bool RowShows(int i, int child) {
    return Row(i)->GetChild(child)->gameObject()->activeSelf();
}

// A milestone table with the kinds the rows tell apart; the real one is put back afterwards.
struct MilestoneTable {
    // Member initialisers run before the constructor's body, so this copies the real table before
    // the body replaces it.
    std::vector<EndlessReward> saved = UIConfig::Instance().GetEndlessConfig().invent.listEndlessReward;
    MilestoneTable() {
        auto& rows = UIConfig::Instance().GetEndlessConfig().invent.listEndlessReward;
        rows = {{5, ITEM_NAME::GOLD_SMALL_AMOUNT, 1000},
                {10, ITEM_NAME::RANDOM_BOOSTER, 2},
                {15, ITEM_NAME::RANDOM_RARE_SHIP, 1},
                {20, ITEM_NAME::CRYSTAL_SMALL_AMOUNT, 5},
                {25, ITEM_NAME::PIECE, 3},
                {30, ITEM_NAME::GOLD_SMALL_AMOUNT, 2000},
                {35, ITEM_NAME::GOLD_SMALL_AMOUNT, 4000}};
    }
    ~MilestoneTable() { UIConfig::Instance().GetEndlessConfig().invent.listEndlessReward = saved; }
};
} // namespace

TEST_F(HomeFixture, TheEndlessTabShowsTheMilestonesReceivedTodayAndTheirKinds) {
    // Empty at first because the boot would load the real configuration over an earlier table.
    // Declared outside the setup so that the replacement lasts until the test ends, when its
    // destructor restores the saved rows.
    std::optional<MilestoneTable> table;
    BootHome([&table](DataKeeper& keeper) {
        table.emplace(); // after the start-up has loaded the configuration
        keeper.SetCurrentLevelUnlock(Static::maxLevel);
        keeper.NumEndlessRewardReceived();
        // Two rewards are down as received today, which marks the first two rows.
        keeper.SaveEndlessRewardTimeReceived(2);
    });
    ASSERT_TRUE(Tap("btnEndless"));
    host.Step(15);
    EXPECT_EQ(UIPlayerInfor::Instance()->CurModePlay(), MODE_PLAY::ENDLESS);
    ASSERT_TRUE(Active("tab_endLess"));
    EXPECT_FALSE(Active("tab_Campaign"));
    EXPECT_FALSE(Find("btn_Endless")->GetComponent<Button>()->interactable) << "its own mode button";
    struct Expected {
        bool received;
        const char* milestone;
        const char* amount;
        bool random;
    };
    // Gold and crystals show the bare number, the other kinds an "x" before it. The random mark is
    // expected on the ship and piece rows, but not on the booster row, which is already received.
    const Expected rows[] = {{true, "5", "1000", false}, {true, "10", "x2", false},
                             {false, "15", "x1", true},  {false, "20", "5", false},
                             {false, "25", "x3", true},  {false, "30", "2000", false}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RowShows(i, 1), rows[i].received);
        EXPECT_EQ(RowText(i, 2), rows[i].milestone);
        EXPECT_EQ(RowText(i, 4), rows[i].amount);
        EXPECT_EQ(RowShows(i, 5), rows[i].random);
    }
    EXPECT_EQ(FindObjectOfType<UIEndLessController>()->lb_best_wave->text(), "Best wave: 0");

    // Pressing a row shows its tooltip.
    ASSERT_TRUE(Tap("Reward1"));
    ASSERT_TRUE(FindObjectOfType<UIEndLessController>()->toolTip);
}

TEST_F(HomeFixture, TheMilestoneCountDownRunsOnTheClockAndRenewsAcrossMidnight) {
    // Local time is UTC here, so the pinned clock reads as the local clock; 23:59:57 of some day.
    testsupport::ScopedTimeZone utc("UTC0");
    // A whole number of days since the epoch is midnight in UTC, so three seconds less makes the
    // count-down start at "3s".
    const int64_t midnight = 86400LL * 20000;
    // Set before the boot, so the screen never sees the real time.
    WallClock::SetOverride(midnight - 3);
    BootHome([](DataKeeper& keeper) { keeper.SetCurrentLevelUnlock(Static::maxLevel); });
    ASSERT_TRUE(Tap("btnEndless"));
    Text* countdown = FindObjectOfType<UIEndLessController>()->txt_time_cowndown.get();
    EXPECT_EQ(countdown->text(), "3s");
    // The wall clock and the game's time move separately: the clock jumps by the given seconds,
    // then one second of frames lets the label refresh.
    auto tick = [&](int64_t seconds) {
        WallClock::Advance(seconds);
        host.StepSeconds(1);
    };
    tick(1);
    EXPECT_EQ(countdown->text(), "2s");
    tick(1);
    EXPECT_EQ(countdown->text(), "1s");
    // A tick that skips the exact midnight second finds -1: the day is renewed all the same.
    tick(2);
    EXPECT_EQ(countdown->text(), "23h 59m 59s");
    tick(1);
    EXPECT_EQ(countdown->text(), "23h 59m 58s");
    // Gives the real clock back to the tests that follow, as the override would outlive this one.
    WallClock::SetOverride(std::nullopt);
}

TEST_F(HomeFixture, DraggingTheMapBesideTheLevelButtonsScrollsIt) {
    BootHome({}, true);
    // Lets the opening slide finish, or the starting height would be taken while the map still
    // moves.
    host.StepSeconds(0.6);
    auto* map = FindObjectOfType<UICampaignController>();
    float before = map->levelMap->position().y;
    // The buttons swing about the middle; the right edge is open map. Pulling it down brings the
    // higher levels in.
    Vector2 from{690, 900};
    host.PointerDown(from);
    host.Step();
    // Ten moves of 30 pixels with a frame after each, so the drag is seen as a continuous pull of
    // 300 and not as one jump.
    for (int i = 1; i <= 10; ++i) {
        host.PointerMove(from + Vector2{0, -30.f * i});
        host.Step();
    }
    host.PointerUp(from + Vector2{0, -300});
    host.Step();
    // Asks for 200 of the 300 pixels, leaving room for what the scrolling may swallow at the start
    // of a drag.
    EXPECT_LT(map->levelMap->position().y, before - 200);
}
