// Quests counted in a real level played by the scripted pilot, claimed in the home scene and read back
// at a restart; the test ride that counts nothing; the first-level tutorial with its flag set.
#include "QuestFixture.h"

#include "app/CoreScenes.h"
#include "app/GameScenes.h"
#include "core/Static.h"
#include "data/content/SaveLoad.h"
#include "match/GameController.h"
#include "match/WaveController.h"
#include "progression/quests/IQuestMNG.h"
#include "progression/quests/ItemQuest.h"
#include "progression/quests/QuestDataCollection.h"
#include "progression/tutorials/Tutorial.h"
#include "shell/FaderScene.h"
#include "ships/craft/ShipController.h"
#include "state/CheckLiveTime.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/PopupVictory.h"
#include "ui/screens/UINavigatorController.h"

#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/io/SettingsStore.h"
#include "engine/object/Scene.h"
#include "support/LevelScene.h"
#include "support/ScriptedPilot.h"

using engine::GameObject;

namespace {
// Seconds the flight may take to reach the victory popup; past that StepUntil fails the test
// instead of hanging it.
constexpr double kLevelLimit = 240;

// Looked up on each call and returned by reference, so its address can show whether the same store
// is still in place after a scene change.
QuestKeeper& LevelQuestsStore() {
    return *GameData::Instance()->questKeeper;
}

bool Active(const std::string& name) {
    return GameObject::Find(name) != nullptr;
}

// The Ref is tested before it is followed, so an unset or destroyed object reads as not active.
bool ActiveIn(const engine::Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

// A failed ASSERT here returns from the helper only; the calling test records the failure but goes
// on without the tap.
void TapCentre(engine::testing::TestHost& host, GameObject* go) {
    auto* rect = dynamic_cast<engine::RectTransform*>(go->transform());
    ASSERT_NE(rect, nullptr);
    host.Tap(rect->screenRect().center());
    host.Step(1);
}
} // namespace

TEST(LevelQuests, KillsInALevelFinishTheKillerQuestWhichTheHomeTabClaimsAndARestartReadsBack) {
    engine::testing::TestHost host{21};
    // A new player's road: the start-up goes straight into level 1.
    RegisterGameScenes();
    host.LoadScene(CoreScenes::kStartScene);
    ASSERT_TRUE(
        host.StepUntil([] { return engine::SceneManager::GetActiveScene().name() == "SceneInGame"; }, 30));
    host.Step(2);
    // A first rung the level's enemies can reach.
    QuestReward rung;
    // Eight kills finish the first rung and the next asks for 1000. The count is kept over a
    // claim, so the second target must lie well above what one flight can kill, or the quest would
    // be finished again at once.
    rung.sumReward = 300;
    rung.sumValQuest = 8;
    QuestReward next = rung;
    next.sumValQuest = 1000;
    UIConfig::Instance().GetQuestConfig().dicAllQuest["ANY_ENEMY"] = {rung, next};
    // The ladder has to be in the config before the daily quests are created, because a quest
    // takes its target from there; the assertion on 8 proves the order worked.
    LevelQuestsStore().CreateNewDailyQuest();
    IQuest* killer = LevelQuestsStore().GetQuest("ANY_ENEMY");
    ASSERT_EQ(killer->sumValQuest, 8);

    // The killer pointer belongs to this store. The address checks at victory and at home show the
    // store was not rebuilt on the way, which is what keeps that pointer usable.
    QuestKeeper* storeBefore = &LevelQuestsStore();
    ScriptedPilot::Fly();
    ASSERT_TRUE(host.StepUntil(
        [] {
            auto& victory = UINaviInGame::Instance()->popupVictory;
            return victory && victory->gameObject()->activeInHierarchy();
        },
        kLevelLimit));
    EXPECT_EQ(&LevelQuestsStore(), storeBefore) << "victory";
    EXPECT_TRUE(killer->isFinish);
    EXPECT_GE(killer->curProgress, 8);
    EXPECT_TRUE(ActiveIn(UINaviInGame::Instance()->popupQuestInGame)) << "the in-level notice names it";
    // Copied now, since the claim must leave the running count as it is and the reloaded store
    // must show the same number.
    float kills = killer->curProgress;
    ASSERT_TRUE(testsupport::LeaveVictory(host));

    // Written before the wait for the navigator, so the home screen comes up with the daily gift
    // already shown, the levels unlocked and the upgrade progression taken.
    CheckLiveTime::Instance()->isDailyGiftShowed = true;
    GameData::Instance()->dataKeeper->SetCurrentLevelUnlock(Static::maxLevel);
    GameData::Instance()->dataKeeper->SetFirstTimeProgression("UNLOCK_UPGRADESHIP");
    ASSERT_TRUE(host.StepUntil([] { return UINavigatorController::Instance() != nullptr; }, 15));
    host.StepSeconds(1);
    EXPECT_EQ(&LevelQuestsStore(), storeBefore) << "home";
    UINavigatorController::Instance()->SwitchTab(TAB_TYPE::TAB_QUEST);
    host.Step(3);
    ItemQuest* row = nullptr;
    // The row is matched by quest pointer and not by condition, which also proves that the tab
    // shows the very quest that counted the kills.
    for (auto& item : IQuestMNG::Instance()->listItemDailyQuest)
        if (item->Quest() == killer)
            row = item.get();
    ASSERT_NE(row, nullptr);
    int gold = GameData::Instance()->dataKeeper->Gold();
    TapCentre(host, row->btn_claim->gameObject());
    ASSERT_TRUE(Active("FxClaimGold(Clone)")) << "the claim effect";
    host.StepSeconds(1);
    EXPECT_EQ(GameData::Instance()->dataKeeper->Gold(), gold + 300);
    EXPECT_FALSE(killer->isFinish);
    EXPECT_EQ(killer->curProgress, kills);
    // The file must already equal the store in memory, so the claim itself has to have saved it;
    // nothing in the test asks for a save.
    std::string saved = SaveLoad::LoadText(Static::strPathSavedData(), QuestKeeper::kFileName);
    EXPECT_EQ(saved, LevelQuestsStore().GetQuestJson());

    GameData::Instance()->InitQuest(); // the next start's store
    // From here the quest is fetched through the store again. The killer pointer came from the
    // store before InitQuest and must not be used any more.
    EXPECT_EQ(LevelQuestsStore().GetQuestJson(), saved);
    EXPECT_EQ(LevelQuestsStore().GetQuest("ANY_ENEMY")->curProgress, kills);
}

namespace {
// A match controller that reports a ship test ride, as the try-ship scene's does.
struct TestRideMatch : GameController {
    bool isTestShip() const override { return true; }
    // Left empty so that the base class's start-up does not run in the bare scene; the object is
    // there only to answer isTestShip.
    void Start() override {}
};
} // namespace

using TestRide = QuestFixture;

TEST_F(TestRide, NothingCountsInATestRideAndEverythingAgainAfterIt) {
    for (bool ride : {true, false}) {
        SCOPED_TRACE(ride);
        // Loading the scene in both passes drops the controller of the first one. The second pass
        // therefore runs with no test ride, and the same kill that added 0 now adds 1.
        host.LoadScene("Empty");
        if (ride)
            GameObject::Create("GameController")->AddComponent<TestRideMatch>();
        float before = store().GetQuest("ANY_ENEMY")->curProgress;
        QuestDataCollection::KilledEnemy(ENEMY_NAME::DIVER);
        EXPECT_EQ(store().GetQuest("ANY_ENEMY")->curProgress, before + (ride ? 0 : 1));
    }
}

TEST(LevelQuests, TheFirstLevelTutorialHoldsTheLevelUntilTwoTaps) {
    engine::testing::TestHost host{23};
    testsupport::OpenLevel(host, 1);
    GameController& match = *GameController::Instance();
    // Set after the level is open and before any time is stepped, so the tutorial finds it on when
    // it comes to its pointer.
    match.showTutorial = true; // a first level with its tutorial on
    auto* tutorial = GameObject::Find("LevelTutorial(Clone)")->GetComponent<Tutorial>();
    ASSERT_TRUE(host.StepUntil([&] { return tutorial->showPointer; }, 10)) << "the pointer after the fly-in";
    EXPECT_TRUE(match.PlayerShip()->moveAble);
    EXPECT_EQ(match.currentWaveIndex, 0);
    host.Tap({360, 300});
    ASSERT_TRUE(host.StepUntil([&] { return !tutorial->pointerPanel->activeSelf(); }, 3));
    EXPECT_TRUE(match.showTutorial) << "the level runs, its wave clock held";
    // Posted by hand, so the second stage starts without waiting for a wave to fly into place.
    EventDispatcher::Instance()->PostEvent(EventID::EnemyInFormation, {});
    ASSERT_TRUE(host.StepUntil([&] { return tutorial->showKillEnemy; }, 3));
    host.Tap({360, 300});
    ASSERT_TRUE(host.StepUntil([&] { return !match.showTutorial; }, 3));
    EXPECT_FALSE(match.PlayerShip()->invulnerable);
    // The fallback is 1, so reading 0 proves the value was stored; a missing key would fail here.
    EXPECT_EQ(engine::SettingsStore::GetInt("ShowTutorial", 1), 0);
}
