// A new player's road through the home screens: level 1 won by the scripted pilot, the home scene and
// the campaign map, level 2 through its confirmation, won, and the map and counters afterwards.
#include "ui/home_fixture.h"

#include "core/Static.h"
#include "match/GameController.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/PopupVictory.h"
#include "ui/screens/CreateCredits.h"
#include "ui/screens/TabPlayMode.h"
#include "ui/screens/UICampaignController.h"

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"

#include "support/LevelScene.h"
#include "support/ScriptedPilot.h"

#include <memory>

using namespace engine;

namespace {
constexpr double kLevelLimit = 240;

bool VictoryShown() {
    UINaviInGame* navi = UINaviInGame::Instance();
    return navi && navi->popupVictory && navi->popupVictory->gameObject()->activeInHierarchy();
}

Transform* LevelRoadLevelButton(int level) {
    return FindObjectOfType<UICampaignController>()->levelMap->GetChild(level - 1);
}
int StarsShown(int level) {
    Transform* holder = LevelRoadLevelButton(level)->GetChild(0);
    int shown = 0;
    for (int k = 1; k <= 3; ++k)
        shown += holder->GetChild(k)->gameObject()->activeSelf();
    return shown;
}
bool HasNewestEffect(int level) {
    for (Transform* child : LevelRoadLevelButton(level)->children())
        if (child->gameObject()->name() == "fx_normalLevel(Clone)")
            return true;
    return false;
}
} // namespace

TEST_F(HomeFixture, ANewPlayerWinsLevelOneAndGoesThroughTheMapIntoLevelTwo) {
    RegisterGameScenes();
    host.LoadScene(CoreScenes::kStartScene);
    ASSERT_TRUE(host.StepUntil([] { return GameController::Instance() != nullptr; }, 20));
    EXPECT_EQ(ActiveScene(), "SceneInGame") << "a new player starts in level play";
    // Level 2's own waves need kinds the game does not have yet; it is flown with level 1's.
    auto copy = std::make_shared<Level>(*GameData::Instance()->levels[1]);
    copy->levelNumber = 2;
    GameData::Instance()->levels.Set(2, copy);
    CheckLiveTime::Instance()->isDailyGiftShowed = true;

    ScriptedPilot::Fly();
    ASSERT_TRUE(host.StepUntil(VictoryShown, kLevelLimit)) << "level 1 not won";
    ASSERT_TRUE(testsupport::LeaveVictory(host));
    ASSERT_TRUE(host.StepUntil([] { return UINavigatorController::Instance() != nullptr; }, 15));
    // The pilot's finger was still on the screen when its level ended.
    host.PointerUp({360, 640});
    host.StepSeconds(1.5);

    // The victory's Back leads to the map, with level 1 starred and level 2 open as the newest level.
    ASSERT_TRUE(TabPlayMode::Instance() && TabPlayMode::Instance()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Find("TabPlay")->GetComponent<Button>()->interactable) << "the play tab selected";
    EXPECT_TRUE(Active("g_tab_level_map")) << "the level-map header";
    EXPECT_GT(StarsShown(1), 0);
    EXPECT_TRUE(LevelRoadLevelButton(2)->GetComponent<Button>()->enabled());
    EXPECT_TRUE(HasNewestEffect(2));
    EXPECT_FALSE(LevelRoadLevelButton(3)->GetComponent<Button>()->enabled());

    // Level 2 through its confirmation.
    ASSERT_TRUE(Tap("Level2"));
    host.Step(15);
    ASSERT_TRUE(Tap("btnPlayLevel"));
    ASSERT_TRUE(host.StepUntil(
        [] { return GameController::Instance() && GameController::Instance()->currentLevel; }, 20));
    EXPECT_EQ(GameController::Instance()->currentLevel->levelNumber, 2);
    ScriptedPilot::Fly();
    ASSERT_TRUE(host.StepUntil(VictoryShown, kLevelLimit)) << "level 2 not won";
    ASSERT_TRUE(testsupport::LeaveVictory(host));
    ASSERT_TRUE(host.StepUntil([] { return UINavigatorController::Instance() != nullptr; }, 15));
    // The pilot's finger was still on the screen when its level ended.
    host.PointerUp({360, 640});
    host.StepSeconds(1.5);

    // Back to the map: two starred levels, and the gold counter at the gold won.
    EXPECT_EQ(UINavigatorController::Instance()->lb_gold->text(),
              Static::FormatNumberAddChar(Keeper().Gold(), ",", UINavigatorController::kGoldShortFrom));
    EXPECT_GT(StarsShown(1), 0);
    EXPECT_GT(StarsShown(2), 0);
    EXPECT_TRUE(HasNewestEffect(3));

    // The map's back button, the settings, the credits and the back key.
    ASSERT_TRUE(Tap("btnBack"));
    host.Step(15);
    EXPECT_TRUE(Active("btnPlay"));
    ASSERT_TRUE(Tap("btnSetting"));
    ASSERT_TRUE(Tap("btnCredits"));
    EXPECT_TRUE(CreateCredits::Instance().IsOpen());
    BackKey();
    host.StepSeconds(0.3);
    EXPECT_FALSE(CreateCredits::Instance().IsOpen());
    BackKey();
    EXPECT_TRUE(Active("PopupQuitConfirm(Clone)"));
}
