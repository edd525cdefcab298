/*
 * Tests the tutorials at three levels: single focus points against a hand-made queue, the unlock
 * tutorials that the home screen starts, and whole walks in which controls are pressed one after
 * another. A focus point's showing depends on the queue, the current step and the list of finished
 * tutorials, all held by the data keeper; pressing on changes the step or records the end. The
 * unlock tutorials instead use static flags for what is showing and progression records for what
 * is done. Those flags outlive a boot, so tests clear them.
 */
#include "QuestFixture.h"
#include "ui/home_fixture.h"

#include "core/EventDispatcher.h"
#include "core/Static.h"
#include "economy/UIUpgradeController.h"
#include "progression/ProgressionTemplates.h"
#include "progression/tutorials/TutFocusController.h"
#include "progression/tutorials/TutorialUnlock.h"
#include "ui/screens/TabPlayMode.h"

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/io/Device.h"

#include <algorithm>
#include <vector>

using TD = TutorialData;

namespace {
// The flags are static and keep their values across boots and tests. One left set would look like
// a tutorial that the next boot had started.
void ClearUnlockFlags() {
    for (bool* flag : {&TutorialUnlock::isTutUpgradeShowing, &TutorialUnlock::isTutShopShowing,
                       &TutorialUnlock::isTutQuestShowing, &TutorialUnlock::isTutGachaShowing,
                       &TutorialUnlock::isTutEvolveShowing, &TutorialUnlock::isTutSelectShip,
                       &TutorialUnlock::isTutEndlessShowing, &TutorialUnlock::isTutUnlockSpitfireShowing,
                       &TutorialUnlock::isTutUnlockRedtailShowing})
        *flag = false;
}
} // namespace

struct FocusPoints : QuestFixture {
    // The base set-up runs first because the lines after it use its keeper. Tutorials are enabled
    // here, and a test that wants them off switches them off again.
    void SetUp() override {
        QuestFixture::SetUp();
        ProgressionTemplates::RegisterAll();
        keeper().ChangeEnableTutorial(true);
    }
    // A point belongs to one step of the tutorials in its condition. Pressing on sets the step to
    // next, or, for a final point, records the tutorial as finished.
    TutFocusController* Point(std::vector<TD> condition, int step, int next, bool final) {
        auto* control = engine::RectTransform::CreateObject("Control", nullptr);
        return TutFocusController::Create(control, std::move(condition), step, next, final);
    }
    // Replaces the queue and then posts the event that makes the points decide again whether to
    // show. Changing queue() directly skips that event.
    void Queue(std::vector<TD> queue) {
        keeper().GetTutorialQueue() = std::move(queue);
        EventDispatcher::Instance()->PostEvent(EventID::UPDATE_STATE_TUTORIAL, {});
    }
    std::vector<TD>& queue() { return keeper().GetTutorialQueue(); }
    std::vector<TD>& success() { return keeper().GetTutorialSuccess(); }
};

TEST_F(FocusPoints, AHeadTutorialWalksItsStepsAndItsFinalPointRecordsIt) {
    TutFocusController* first = Point({TD::UpgradeShip}, 0, 1, false);
    TutFocusController* twin = Point({TD::UpgradeShip}, 0, 1, false);
    TutFocusController* last = Point({TD::UpgradeShip}, 1, 0, true);
    host.Step(1);
    EXPECT_FALSE(first->IsShowing()) << "an empty queue shows nothing";
    Queue({TD::UpgradeShip, TD::Gacha});
    EXPECT_TRUE(first->IsShowing());
    EXPECT_TRUE(twin->IsShowing()) << "two points of one step show together";
    EXPECT_FALSE(last->IsShowing());
    // Its step is 1 while the current step is 0, so the call must neither move the step nor record
    // an end.
    last->ChangeTutorialStep();
    EXPECT_EQ(keeper().GetTutorialStep(), 0) << "a hidden point does nothing";
    // Either twin may move the step on, and both then hide, since both belong to step 0.
    twin->ChangeTutorialStep();
    EXPECT_EQ(keeper().GetTutorialStep(), 1);
    EXPECT_FALSE(first->IsShowing());
    EXPECT_FALSE(twin->IsShowing());
    EXPECT_TRUE(last->IsShowing());
    last->ChangeTutorialStep();
    // Finishing puts BackToCampaign at the head, while the finished tutorial stays in the queue.
    // The success list is what tells that it is done.
    EXPECT_EQ(queue(), (std::vector<TD>{TD::BackToCampaign, TD::UpgradeShip, TD::Gacha}));
    EXPECT_EQ(success(), std::vector<TD>{TD::UpgradeShip});
    EXPECT_EQ(keeper().GetTutorialStep(), 0);
    // Made when its tutorial already heads the queue at step 0, so it shows at once, without a new
    // event.
    TutFocusController* back = Point({TD::BackToCampaign}, 0, 0, true);
    ASSERT_TRUE(back->IsShowing());
    back->ChangeTutorialStep();
    // Finishing BackToCampaign moves it from the head to the end and does not queue another one in
    // front.
    EXPECT_EQ(queue(), (std::vector<TD>{TD::UpgradeShip, TD::Gacha, TD::BackToCampaign}));
    EXPECT_EQ(success(), (std::vector<TD>{TD::UpgradeShip, TD::BackToCampaign}));
}

TEST_F(FocusPoints, APointServingSeveralTutorialsStopsOnceOneIsFinished) {
    TutFocusController* point = Point({TD::DailyQuest, TD::Achievement}, 0, 1, false);
    Queue({TD::DailyQuest});
    EXPECT_TRUE(point->IsShowing());
    // DailyQuest still heads the queue and is unfinished, yet the other tutorial of this point
    // being done is enough to stop it. Queueing again just posts the event.
    success().push_back(TD::Achievement);
    Queue({TD::DailyQuest});
    EXPECT_FALSE(point->IsShowing());
}

TEST_F(FocusPoints, AFinalPointWithAnEmptyQueueOnlyResetsTheStepAndTheFirstPointRestartsATutorial) {
    TutFocusController* final = Point({TD::Gacha}, 2, 0, true);
    // Set before the queue, because the event posted there already compares the step with the
    // point's own.
    keeper().SetTutorialStep(2);
    Queue({TD::Gacha});
    ASSERT_TRUE(final->IsShowing());
    // Emptied without an event, so the point is still showing when it is told to move on with no
    // tutorial left to record.
    queue().clear();
    final->ChangeTutorialStep();
    EXPECT_EQ(keeper().GetTutorialStep(), 0);
    EXPECT_TRUE(success().empty());

    // A step left over from a tutorial broken off midway. The point made below serves step 0, and
    // switching its object off takes the step from 3 back to 0.
    keeper().SetTutorialStep(3);
    Queue({TD::Endless});
    TutFocusController* start = Point({TD::Endless}, 0, 1, false);
    start->gameObject()->SetActive(false);
    EXPECT_EQ(keeper().GetTutorialStep(), 0) << "its screen closing restarts the tutorial";
}

TEST_F(FocusPoints, WithTutorialsDisabledNothingShowsAndNoBackToCampaignIsQueued) {
    keeper().ChangeEnableTutorial(false);
    TutFocusController* point = Point({TD::UpgradeShip}, 0, 1, false);
    Queue({TD::UpgradeShip});
    EXPECT_FALSE(point->IsShowing());
    // The tutorial is still recorded and added to the queue's end. With tutorials enabled,
    // finishing one also puts BackToCampaign at the head, as the first test shows.
    keeper().AddTutorialSuccess(TD::Gacha);
    EXPECT_EQ(queue(), (std::vector<TD>{TD::UpgradeShip, TD::Gacha}));
    EXPECT_EQ(success(), std::vector<TD>{TD::Gacha});
}

// The home is not booted here: each test boots it with the progress it needs, after the flags are
// cleared.
struct UnlockTutorials : HomeFixture {
    void SetUp() override {
        ClearUnlockFlags();
        Static::isUnlockAll = false;
    }
    void TearDown() override {
        ClearUnlockFlags();
        Static::isUnlockAll = false;
    }
    // Counts the entries instead of looking for one, so that a step recorded twice shows up as 2.
    static int Recorded(const std::string& step) {
        const auto& counts = Keeper().trackingData->progressionCounts;
        return static_cast<int>(
            std::count_if(counts.begin(), counts.end(),
                          [&step](const ProgressionCount& c) { return c.progressionName == step; }));
    }
};

TEST_F(UnlockTutorials, TheHomeStartsTheFirstDueOneAndTheEndlessOneWaitsForTheUpgradeOne) {
    // At level 17 the upgrade, shop and gacha tutorials are all due, so the order in which they
    // start can be seen.
    BootHome([](DataKeeper& keeper) { keeper.SetCurrentLevelUnlock(17); });
    EXPECT_TRUE(TutorialUnlock::isTutUpgradeShowing);
    EXPECT_FALSE(TutorialUnlock::isTutShopShowing) << "one at a time";
    TutorialUnlock::Instance()->ShowCongradeUpgrade();
    EXPECT_FALSE(TutorialUnlock::isTutUpgradeShowing);
    EXPECT_FALSE(TutorialUnlock::isTutShopShowing) << "its end starts nothing";
    // Boots again without setting progress, so the recorded upgrade step remains and the shop is
    // next in turn.
    BootHome();
    EXPECT_TRUE(TutorialUnlock::isTutShopShowing);
    TutorialUnlock::Instance()->EndTutUnlockShop();
    EXPECT_TRUE(TutorialUnlock::isTutGachaShowing) << "the shop's end starts the next";
    TutorialUnlock::Instance()->EndTutUnlockGacha();
    EXPECT_EQ(Recorded("UNLOCK_SHOP"), 1);
    EXPECT_EQ(Recorded("UNLOCK_GACHA"), 1);
    // Ending it a second time must not add a second record.
    TutorialUnlock::Instance()->EndTutUnlockGacha();
    EXPECT_EQ(Recorded("UNLOCK_GACHA"), 1) << "a step is recorded once";
}

TEST_F(UnlockTutorials, TheEndlessOneWaitsWhileTheUpgradeOneIsDueAndNothingShowsUnderUnlockAll) {
    BootHome([](DataKeeper& keeper) { keeper.SetCurrentLevelUnlock(17); }, true);
    UIPlayerInfor::Instance()->CurModePlay(MODE_PLAY::CAMPAIGN);
    ASSERT_NE(TabPlayMode::Instance(), nullptr);
    // Called by hand so that the same check can run before and after the upgrade step is recorded.
    // That record is the one thing changed in between.
    TabPlayMode::Instance()->CheckTutUnlock();
    EXPECT_FALSE(TutorialUnlock::isTutEndlessShowing);
    Keeper().SetFirstTimeProgression("UNLOCK_UPGRADESHIP");
    TabPlayMode::Instance()->CheckTutUnlock();
    EXPECT_TRUE(TutorialUnlock::isTutEndlessShowing);
    // Without this the endless flag set above would still be true after the boot and fail the loop
    // below.
    ClearUnlockFlags();
    Static::isUnlockAll = true;
    BootHome();
    for (bool flag : {TutorialUnlock::isTutUpgradeShowing, TutorialUnlock::isTutShopShowing,
                      TutorialUnlock::isTutGachaShowing, TutorialUnlock::isTutEndlessShowing})
        EXPECT_FALSE(flag);
}

TEST_F(UnlockTutorials, TheOverlayComesToTheFrontAndItsRoutinesRaiseTheUpgradeControls) {
    // Level 3 won: the upgrade tab opens and its tutorial is due.
    BootHome([](DataKeeper& keeper) { keeper.SetCurrentLevelUnlock(3); });
    TutorialUnlock* overlay = TutorialUnlock::Instance();
    ASSERT_NE(overlay, nullptr);
    engine::Transform* parent = overlay->transform()->parent();
    // Sent to the back first, since an overlay that was already last would pass the check without
    // having moved.
    overlay->transform()->SetSiblingIndex(0);
    overlay->ShowTutHasNewShip();
    // The last sibling has index childCount - 1 and is drawn over the others.
    EXPECT_EQ(overlay->transform()->GetSiblingIndex(), parent->childCount() - 1);
    EXPECT_TRUE(TutorialUnlock::isTutSelectShip);
    overlay->EndTutHasNewShip();
    EXPECT_FALSE(TutorialUnlock::isTutSelectShip);
    EXPECT_EQ(Recorded("HAS_NEW_SHIP"), 1);

    // The routines find the upgrade screen's own ship list and level-up button by their names.
    ASSERT_TRUE(Tap("TabUpgrade"));
    host.StepSeconds(1);
    auto* screen = engine::FindObjectOfType<UIUpgradeController>();
    ASSERT_NE(screen, nullptr);
    // Two levels down: the list's first child holds the cells, and its first child is the first
    // cell. It needs the upgrade tab open, or there is no such list.
    engine::GameObject* firstCell =
        screen->listItemUpgrade->transform()->GetChild(0)->GetChild(0)->gameObject();
    engine::GameObject* levelUp = screen->btn_level_up_gold->gameObject();
    // Raised means having a canvas of its own that overrides sorting. A control without a canvas
    // counts as not raised.
    auto raised = [](engine::GameObject* control) {
        auto* canvas = control->GetComponent<engine::Canvas>();
        return canvas && canvas->overrideSorting;
    };
    overlay->StartRoutine(overlay->PlayTutUpgradeSelectShip());
    host.StepSeconds(0.6);
    EXPECT_TRUE(raised(firstCell)) << "the first ship cell raised over the cover";
    // Started while the first cell is still raised: the second routine must lower that cell as
    // well as raise the button.
    overlay->StartRoutine(overlay->PlayTutPressUpgrade());
    host.Step(2);
    EXPECT_FALSE(raised(firstCell));
    EXPECT_TRUE(raised(levelUp)) << "the level-up button raised over the cover";
    // The end has two effects, checked below: the button is lowered again and the step is
    // recorded.
    overlay->ShowCongradeUpgrade();
    EXPECT_FALSE(raised(levelUp));
    EXPECT_EQ(Recorded("UNLOCK_UPGRADESHIP"), 1);
}

// The pointers of the home scene and the level confirmation, walked as a player would: the head of the
// queue points at the control that starts it, and pressing that control hands on to the next pointer.
struct Pointers : HomeFixture {
    // Every feature open, so that no unlock tutorial covers the screens and no tab is locked.
    void SetUp() override { Static::isUnlockAll = true; }
    // Both settings are global. The size is put back because the tab bar test ends at 450x800.
    void TearDown() override {
        Static::isUnlockAll = false;
        engine::Device::SetScreenSize({720, 1280});
    }

    struct Press {
        const char* control;
        bool pointed; // a pointer shows on it before the press
    };
    // One tutorial with the controls to press in order. With stepAfter at -1 the tutorial must be
    // in the success list at the end; from 0 upwards it must still be open at that step.
    struct Walk {
        TD tutorial;
        std::vector<Press> presses;
        int stepAfter; // the step left when the walk ends short of the tutorial's end; -1 when it ends
        bool forMap = false;
        TAB_TYPE firstTab = TAB_TYPE::TAB_PLAY;
    };
    // Looks through the control and everything below it, and one showing pointer is enough. A
    // control that is not found gives false, so Tap() is what reports it missing.
    static bool Pointing(const std::string& control) {
        engine::GameObject* object = Find(control);
        if (!object)
            return false;
        for (TutFocusController* focus : object->GetComponentsInChildren<TutFocusController>(true))
            if (focus->IsShowing())
                return true;
        return false;
    }
    // Boots a fresh home for each walk, with the tutorial alone in the queue at step 0, so nothing
    // carries over from the walk before. The gold, crystals, cards, booster and ship are granted
    // so that the controls on the way can be used.
    void Run(const Walk& walk) {
        BootHome(
            [&walk](DataKeeper& keeper) {
                keeper.ChangeEnableTutorial(true);
                keeper.GetTutorialQueue() = {walk.tutorial};
                keeper.GetTutorialSuccess().clear();
                keeper.SetTutorialStep(0);
                keeper.AddGold(1000000);
                keeper.AddCrystal(1000);
                keeper.EarnTrainingCard(10);
                keeper.AddBoosterGun(1);
                keeper.AddUnlockShip(1, SHIP_NAME::SPITFIRE);
                UIPlayerInfor::Instance()->curTab(walk.firstTab);
            },
            walk.forMap);
        for (const Press& press : walk.presses) {
            SCOPED_TRACE(press.control);
            // Checked before the press, because the press itself hands on to the next pointer.
            EXPECT_EQ(Pointing(press.control), press.pointed);
            // A failure leaves Run() only, so a caller that loops over walks goes on with the next
            // one.
            ASSERT_TRUE(Tap(press.control));
            host.StepSeconds(1.5);
        }
        const auto& success = Keeper().GetTutorialSuccess();
        const bool finished = std::find(success.begin(), success.end(), walk.tutorial) != success.end();
        EXPECT_EQ(finished, walk.stepAfter < 0);
        // Compared only for an unfinished walk, since finishing sets the step back to 0 and would
        // say nothing about the way there.
        if (walk.stepAfter >= 0) {
            EXPECT_EQ(Keeper().GetTutorialStep(), walk.stepAfter);
        }
    }
};

TEST_F(Pointers, EachTutorialPointsTheWayFromItsFirstControlToItsLast) {
    // The same tutorial can start from different places: BackToCampaign needs one press from the
    // play tab and two from the upgrade tab. The step is not the number of presses either:
    // DailyQuest stands at 2 after a single one.
    const Walk walks[] = {
        {TD::UpgradeShip, {{"TabUpgrade", true}, {"btn_up", true}}, -1},
        // Opened for the first time, the upgrade screen moves this one past its sub-tab at once.
        {TD::PilotTraining, {{"TabUpgrade", true}, {"btn_tab_upgrade_pilot", false}, {"btnLearn", true}}, -1},
        {TD::EvolveShip, {{"TabUpgrade", true}}, 1},
        {TD::UnlockShip, {{"TabUpgrade", true}}, 1},
        {TD::Gacha, {{"TabGacha", true}, {"btnOpen1Box", true}}, -1},
        {TD::DailyQuest, {{"TabQuest", true}}, 2},
        {TD::Achievement, {{"TabQuest", true}}, 2},
        {TD::BackToCampaign, {{"btnPlay", true}}, -1},
        {TD::BackToCampaign, {{"TabPlay", true}, {"btnPlay", true}}, -1, false, TAB_TYPE::TAB_UPGRADE},
        {TD::SelectNewShip, {{"btnSelectShip", true}}, -1, true},
        {TD::Booster, {{"Level1", false}, {"Booster2", true}, {"btnPlayLevel", true}}, -1, true},
        {TD::Endless, {{"btnEndless", true}, {"btnPlayEndless", true}}, -1},
    };
    for (const Walk& walk : walks) {
        // Printed as the enum's number, which tells failing walks apart when they share a control
        // name.
        SCOPED_TRACE(static_cast<int>(walk.tutorial));
        Run(walk);
    }
}

// The upgrade tab's pointer, drawn above its tab at both window sizes (kept in $STARLANE_SHOTS when set).
TEST_F(Pointers, TheTabBarPointerIsDrawnOverItsTab) {
    // No presses, so the walk stops at step 0 with the pointer still on the upgrade tab.
    Run({TD::UpgradeShip, {}, 0});
    for (engine::Vector2Int size : {engine::Vector2Int{720, 1280}, engine::Vector2Int{450, 800}}) {
        // Both sizes use the same home, so the frames stepped below let the layout follow the new
        // size before the picture is taken and the rectangles are read.
        engine::Device::SetScreenSize(size);
        host.EnableDrawing();
        host.Step(2);
        const std::string name = "tab_bar_pointer_" + std::to_string(size.x);
        const auto shot = testsupport::TakeScreenshot(host, name);
        ASSERT_TRUE(shot && shot->ok());
        auto* focus = Find("TabUpgrade")->GetComponentsInChildren<TutFocusController>()[0];
        // Read from the live layout and not written as fixed numbers, so one check serves both
        // sizes.
        const engine::Rect pointer =
            dynamic_cast<engine::RectTransform*>(focus->focusObject->transform())->screenRect();
        const engine::Rect tab =
            dynamic_cast<engine::RectTransform*>(Find("TabUpgrade")->transform())->screenRect();
        // The required count grows with the width: more than 360 pixels at 720 wide and more than
        // 225 at 450.
        EXPECT_GT(shot->Count(pointer, {0xff, 0xeb, 0x3b}), size.x / 2)
            << name << ": the pointer in its colour";
        // Heights count from the bottom of the screen, so a larger y is higher up. The pointer may
        // overlap the upper half of its tab but not start lower.
        EXPECT_GE(pointer.y, tab.y + tab.height / 2) << name << ": above the tab's middle";
        EXPECT_LE(pointer.y + pointer.height, static_cast<float>(size.y)) << name << ": on screen";
    }
}
