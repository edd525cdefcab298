/*
 * Drives the pilot training tab with real taps and checks the older action quests as plain
 * objects. The tab tests boot a home with a chosen number of training cards, put the tab into a
 * bare UI scene, select a cell and press the learn button; they then compare button state, status
 * text, colours and saved ranks. Open must run before the other helpers, because the cells and the
 * tab pointer exist only after it. The last test needs no scene, but it overrides the global wall
 * clock and must give it back.
 */
#include "ui/home_fixture.h"

#include "data/config/UIConfig.h"
#include "progression/ProgressionTemplates.h"
#include "progression/actionquests/ActionQuestTypes.h"
#include "progression/actionquests/GQuestInGame.h"
#include "progression/actionquests/GQuestOutGame.h"
#include "progression/actionquests/QuestMNG.h"
#include "progression/training/ItemPilotTraining.h"
#include "progression/training/PopupDetailTraining.h"
#include "progression/training/TabPilotTraining.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/loop/WallClock.h"
#include "engine/object/Template.h"

#include <string>

namespace {
// The tab on its own, as the upgrade screen will host it.
void BuildPilotTrainingScene() {
    CoreScenes::BuildUIScene();
}

// Type and rank together pick one cell below the grid. Null means there is none, and the callers
// follow the result unchecked, so they must ask only for pairs the grid holds.
ItemPilotTraining* Cell(TRANING_TYPE type, int rank) {
    for (auto* cell : engine::GameObject::Find("Grid")->GetComponentsInChildren<ItemPilotTraining>())
        if (cell->tranining_type == type && cell->levelPilot == rank)
            return cell;
    return nullptr;
}

// Alpha is left out of the comparison, and the small tolerance absorbs float rounding.
bool SameColour(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}
} // namespace

struct PilotTrainingTab : HomeFixture {
    TabPilotTraining* tab = nullptr;
    // The cards are earned inside the boot callback. The scene has to be registered before it is
    // loaded, and the frames stepped after Instantiate let the tab build itself before it is
    // looked up under its clone name.
    void Open(int cards) {
        BootHome([cards](DataKeeper& keeper) { keeper.EarnTrainingCard(cards); });
        engine::SceneManager::Register("PilotTrainingTab", BuildPilotTrainingScene);
        host.LoadScene("PilotTrainingTab");
        host.Step(1);
        engine::Instantiate(*engine::Templates::Load(ProgressionTemplates::kPilotTrainingTab),
                            Find("SafeArea")->transform());
        host.Step(3);
        tab = Find("TabPilotTraining(Clone)")->GetComponent<TabPilotTraining>();
    }
    // Read from the config, so the tests hold for whatever prices it carries.
    int Cost(TRANING_TYPE type, int rank) {
        return UIConfig::Instance().GetPilotTrainingConfig().GetTrainingConfig(type, rank)->cardRequire;
    }
    // Goes through a screen tap at the centre of the cell, so hit testing and the cell's own
    // handler are covered too; the one step lets the tap take effect.
    void Select(TRANING_TYPE type, int rank) {
        engine::Vector2 at =
            dynamic_cast<engine::RectTransform*>(Cell(type, rank)->transform())->screenRect().center();
        host.Tap(at);
        host.Step(1);
    }
};

TEST_F(PilotTrainingTab, LearnNeedsExactlyTheCardsAndTheRanksGoInOrder) {
    Open(0);
    int cost = Cost(TRANING_TYPE::PILOT_SHIELD, 1);
    // Opened with 0 cards and then given exactly the price of rank 1, which tests the edge where
    // cards held equal cards needed.
    Keeper().EarnTrainingCard(cost);
    Select(TRANING_TYPE::PILOT_SHIELD, 3);
    EXPECT_FALSE(tab->btnLearn->gameObject()->activeSelf()) << "rank 3 before rank 2";
    EXPECT_TRUE(tab->txt_status_learned->gameObject()->activeSelf());
    EXPECT_EQ(tab->txt_status_learned->text(), "Learn the previous rank first.");
    EXPECT_TRUE(SameColour(tab->txt_status_learned->color, TabPilotTraining::kRed));

    Select(TRANING_TYPE::PILOT_SHIELD, 1);
    ASSERT_TRUE(tab->btnLearn->gameObject()->activeSelf());
    EXPECT_TRUE(tab->btnLearn->interactable) << "exactly the cards needed";
    EXPECT_TRUE(SameColour(tab->txt_card_require->color, engine::Color::white()));
    ASSERT_TRUE(Tap("btnLearn"));
    EXPECT_EQ(Keeper().GetShieldLevel(), 1);
    EXPECT_EQ(Keeper().TrainingCardAmount(), 0);
    EXPECT_EQ(tab->txt_status_learned->text(), "You have learned this skill.");
    EXPECT_TRUE(SameColour(tab->txt_status_learned->color, TabPilotTraining::kGreen));

    Select(TRANING_TYPE::PILOT_SHIELD, 2);
    EXPECT_TRUE(tab->btnLearn->gameObject()->activeSelf());
    // Learning rank 1 left 0 cards, so rank 2 can be learned only if it costs nothing. The
    // expectation is worked out from the config instead of being fixed to false.
    EXPECT_EQ(tab->btnLearn->interactable, Cost(TRANING_TYPE::PILOT_SHIELD, 2) == 0);
    EXPECT_TRUE(SameColour(tab->txt_card_require->color, TabPilotTraining::kRed));
}

TEST_F(PilotTrainingTab, TheLineOfATrainingTakesItsColourRankByRank) {
    Open(100);
    // The line hangs on the rank 1 cell. The cell is looked up on each call, so the colour is the
    // one shown after the latest learning.
    auto segment = [](int i) {
        return Cell(TRANING_TYPE::PILOT_MISSILE, 1)
            ->lineRank->GetChild(i)
            ->gameObject()
            ->GetComponent<engine::Image>()
            ->color;
    };
    engine::Color own = ItemPilotTraining::GetColorLineRank(TRANING_TYPE::PILOT_MISSILE);
    EXPECT_TRUE(SameColour(segment(0), ItemPilotTraining::kLineGrey));
    EXPECT_TRUE(Cell(TRANING_TYPE::PILOT_MISSILE, 1)->transform()->GetChild(2)->gameObject()->activeSelf())
        << "rank 1 is the next to learn";
    // Segment 0 belongs to rank 2 and segment 1 to rank 3. Learning rank 1 leaves both grey, rank
    // 2 colours the first, and rank 3 colours the second as well.
    for (int rank = 1; rank <= 3; ++rank) {
        Select(TRANING_TYPE::PILOT_MISSILE, rank);
        ASSERT_TRUE(Tap("btnLearn"));
        EXPECT_TRUE(SameColour(segment(0), rank >= 2 ? own : ItemPilotTraining::kLineGrey)) << rank;
        EXPECT_TRUE(SameColour(segment(1), rank >= 3 ? own : ItemPilotTraining::kLineGrey)) << rank;
    }
    EXPECT_EQ(Keeper().GetMissileLevel(), 3);
    // A second pass once all three are learned, so the lower ranks are shown to stay learned and
    // not only the latest one.
    for (int rank = 1; rank <= 3; ++rank) {
        Select(TRANING_TYPE::PILOT_MISSILE, rank);
        EXPECT_EQ(tab->txt_status_learned->text(), "You have learned this skill.");
    }
    // The value 9 is cast in to stand outside the known trainings and must give black. SameColour
    // skips alpha, so the zero alpha in that row is not tested.
    struct Case {
        TRANING_TYPE type;
        engine::Color colour;
    } cases[] = {{TRANING_TYPE::PILOT_GUN, {0.43f, 0.215f, 0.98f, 1}},
                 {TRANING_TYPE::PILOT_WEALTH, {0.09f, 0.67f, 0.19f, 1}},
                 {static_cast<TRANING_TYPE>(9), {0, 0, 0, 0}}};
    for (const Case& c : cases)
        EXPECT_TRUE(SameColour(ItemPilotTraining::GetColorLineRank(c.type), c.colour));
}

TEST(OlderQuests, ActionQuestTargetsTextsAndExpiry) {
    GQuestInGame daily;
    daily.InitQuest(0);
    EXPECT_EQ(daily.progress, 15);
    EXPECT_EQ(daily.desc, "Kill 15 enemy");
    GQuestInGame weekly;
    // The type must be set before InitQuest, which derives the target and the text from it: the
    // same id 0 gives 15 for a daily quest and 150 for a weekly one.
    weekly.SetTypeQuest(QUEST_TYPE::WEEKLY_QUEST);
    weekly.InitQuest(0);
    EXPECT_EQ(weekly.progress, 150);
    EXPECT_EQ(weekly.desc, "Kill 150 enemy");
    GQuestInGame pass, noRetry;
    pass.InitQuest(2);
    noRetry.InitQuest(3);
    EXPECT_EQ(pass.desc, "Pass level 2");
    EXPECT_EQ(noRetry.targetLevel, 3);
    EXPECT_FALSE(noRetry.canRetry);
    GQuestOutGame gacha;
    gacha.InitQuest(2);
    // An action of another kind leaves the count at 0, while a single matching one finishes the
    // quest.
    gacha.UpdateQuestOutGame(ACTION_OUTGAME::EVOLVE);
    EXPECT_EQ(gacha.curProgress, 0);
    gacha.UpdateQuestOutGame(ACTION_OUTGAME::GACHA);
    EXPECT_TRUE(gacha.isDone);
    gacha.InitQuest(9);
    EXPECT_EQ(gacha.idQuest, 2) << "an unknown action changes nothing";

    EXPECT_EQ(PopupDetailTraining::GetStringInforUpGrade(2), "Silver");
    EXPECT_EQ(PopupDetailTraining::GetStringInforUpGrade(4), "");
    // No manager exists in this test, so the expiry checks below must work as static calls without
    // an instance.
    EXPECT_EQ(QuestMNG::Instance(), nullptr);

    // A fixed clock makes the ages exact, so the edge of a period can be tested to the second.
    engine::WallClock::SetOverride(1700000000);
    auto hoursAgo = [](int hours) { return std::to_string(1700000000 - hours * 3600); };
    // True means the quest is still running. Thirty hours is past a day but within a week; 168
    // hours is exactly 7 x 24 and already counts as over. Text that is not a number gives false as
    // well.
    EXPECT_FALSE(QuestMNG::CheckExpireQuest(QUEST_TYPE::DAILY_QUEST, hoursAgo(30)));
    EXPECT_TRUE(QuestMNG::CheckExpireQuest(QUEST_TYPE::WEEKLY_QUEST, hoursAgo(30)));
    EXPECT_FALSE(QuestMNG::CheckExpireQuest(QUEST_TYPE::WEEKLY_QUEST, hoursAgo(168)));
    EXPECT_FALSE(QuestMNG::CheckExpireQuest(QUEST_TYPE::DAILY_QUEST, "not a time"));
    // The override is global and would otherwise stay in force for the tests that run later.
    engine::WallClock::SetOverride(std::nullopt);
}
