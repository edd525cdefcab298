/*
 * Takes the quest store through its life: first creation, restarts on the same and on a later day,
 * the day change in a running game, damaged or partly unreadable files, and the events that move
 * progress. Most tests change the live store or overwrite its file, move the wall clock, call
 * Restart(), and compare the rebuilt lists with the text on disk. Finish counts live in keeper(),
 * outside the quest file, so they can outlast a lost file. The clock, the log sink and the
 * dispatcher are reached through static calls, so a test that installs a log sink also removes it.
 */
#include "QuestFixture.h"

#include "core/Static.h"
#include "data/content/SaveLoad.h"
#include "progression/quests/QuestDataCollection.h"
#include "progression/quests/QuestItem.h"
#include "state/CheckLiveTime.h"

#include "engine/io/Log.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// Keeps the list's order, so one comparison covers both which quests exist and where they stand.
// Entries must not be null.
std::vector<std::string> Conditions(const std::vector<std::shared_ptr<IQuest>>& list) {
    std::vector<std::string> out;
    for (const auto& quest : list)
        out.push_back(quest->strCondition);
    return out;
}

// Reads from disk and not from the store's memory, so that equality with GetQuestJson() shows the
// two agree.
std::string QuestFile() {
    return SaveLoad::LoadText(Static::strPathSavedData(), QuestKeeper::kFileName);
}

// Throws if the file does not exist, so call it only after a save.
std::filesystem::file_time_type WrittenAt() {
    return std::filesystem::last_write_time(Static::strPathSavedData() + QuestKeeper::kFileName);
}
} // namespace

using QuestStore = QuestFixture;

TEST_F(QuestStore, FirstStartMakesTheDailySetAndTheAchievementsAndWritesTheFile) {
    std::vector<std::string> daily = Conditions(store().listDailyQuest);
    // Asserted, because the indexes up to 7 below would run past a shorter list. Other tests rely
    // on slot 2 being the enemy-kill quest.
    ASSERT_EQ(daily.size(), 8u);
    EXPECT_EQ(daily[0], "VIDEO_ADS");
    EXPECT_EQ(daily[1], "LOGIN");
    EXPECT_EQ(daily[2], "ANY_ENEMY");
    EXPECT_EQ(daily[4], "PASS_WAVE_WITH_TIME");
    EXPECT_EQ(daily[7], "PASS_WAVE_X_ENDLESS");
    // The order matters as well as the content: other tests reach achievements by position, with
    // the enemy one at 0 and the ship collection at 4.
    EXPECT_EQ(Conditions(store().listAchievementsQuest),
              (std::vector<std::string>{"ANY_ENEMY_ACHIEVEMENTS", "USE_BOOSTER_ACHIEVEMENTS",
                                        "TOTAL_LEVEL_SHIP_ACHIEVEMENTS", "GET_STAR_ACHIEVEMENTS",
                                        "COLLECTION_SHIP_ACHIEVEMENTS", "PASS_X_CAMPAIGN_ACHIEVEMENTS",
                                        "PASS_WAVE_X_ENDLESS_ACHIEVEMENTS", "COMPLETE_A_DAILY_QUEST"}));
    EXPECT_TRUE(store().isHasDailyGift);
    EXPECT_TRUE(store().isHasAchievements);
    // The owned starter ship already counts for its collection achievement.
    EXPECT_EQ(store().listAchievementsQuest[4]->curProgress, 1);
    std::string text = QuestFile();
    EXPECT_EQ(text, store().GetQuestJson());
    // Searching backwards from position 0 can match only at the very start, so the result is 0 or
    // npos. This pins the key order of the file as well as its content.
    EXPECT_EQ(text.rfind("{\"listDailyQuest\":[{\"curProgress\":", 0), 0u) << text.substr(0, 80);
}

TEST_F(QuestStore, ARestartTheSameDayReadsEveryQuestBackWithoutWriting) {
    store().listDailyQuest[2]->curProgress = 42;
    store().listAchievementsQuest[0]->isFinish = true;
    // The two fields above were set directly, so they are saved here before the file is taken as
    // the reference.
    store().SaveQuest();
    std::string before = QuestFile();
    // Rewriting identical text would pass the content check; the file time is what shows that the
    // restart wrote nothing.
    auto stamp = WrittenAt();
    engine::WallClock::Advance(3600);
    QuestKeeper& again = Restart();
    EXPECT_EQ(again.GetQuestJson(), before);
    EXPECT_EQ(WrittenAt(), stamp);
    EXPECT_EQ(again.listDailyQuest[2]->curProgress, 42);
    // The rebuilt quests count again.
    Post(EventID::NOTI_ENEMY_KILLED, 0);
    // 42 read from the file plus one kill. A quest subscribed twice would show 44.
    EXPECT_EQ(again.listDailyQuest[2]->curProgress, 43);
}

TEST_F(QuestStore, ALaterDayMakesANewDailySetAndKeepsTheAchievements) {
    store().listDailyQuest[2]->curProgress = 42;
    store().listAchievementsQuest[0]->curProgress = 7;
    // Takes one entry out of the list and clears the flag, 8 to 7, so the full set after the
    // restart must be a new one.
    store().RemoveDailyGiftQuest();
    EXPECT_FALSE(store().isHasDailyGift);
    EXPECT_EQ(store().listDailyQuest.size(), 7u);
    engine::WallClock::Advance(86400);
    QuestKeeper& again = Restart();
    EXPECT_EQ(again.listDailyQuest.size(), 8u);
    EXPECT_EQ(again.listDailyQuest[2]->curProgress, 0);
    EXPECT_TRUE(again.isHasDailyGift);
    // Only the daily half starts over: slot 2 falls from 42 to 0 while this achievement keeps its
    // 7.
    EXPECT_EQ(again.listAchievementsQuest[0]->curProgress, 7);
    EXPECT_EQ(QuestFile(), again.GetQuestJson());
}

TEST_F(QuestStore, ARunningGameGetsItsNewSetWithinAMinuteOfMidnightButNotWithAClockSetBack) {
    auto* ticker = engine::GameObject::Create("CheckLiveTime")->AddComponent<CheckLiveTime>();
    ticker->Init();
    store().listDailyQuest[2]->curProgress = 5;
    // Holding the shared pointer keeps the old quest alive, so a new quest cannot take its address
    // and pass for the same one.
    auto firstSet = store().listDailyQuest[2];
    // Back by a day: the old set stays.
    engine::WallClock::Advance(-86400);
    // 61 seconds in quarter-second steps is 244 steps, enough for a check made once a minute to
    // come round.
    host.StepSeconds(61, 0.25);
    EXPECT_EQ(store().listDailyQuest[2], firstSet);
    // From 23:59 to just past midnight the set holds; a minute after 00:00:01 it is new.
    engine::WallClock::SetOverride(kNoon + 12 * 3600 - 60);
    host.StepSeconds(61, 0.25);
    EXPECT_EQ(store().listDailyQuest[2], firstSet);
    engine::WallClock::SetOverride(kNoon + 12 * 3600 + 1);
    host.StepSeconds(61, 0.25);
    EXPECT_NE(store().listDailyQuest[2], firstSet);
    EXPECT_EQ(store().listDailyQuest[2]->curProgress, 0);
}

TEST_F(QuestStore, AFileWithoutAchievementsMakesThemAgainFromRungZero) {
    keeper().CountFinishQuest("KILLER", "ANY_ENEMY_ACHIEVEMENTS");
    // Only the flag is cleared and the list is left alone, so it is the flag that makes the
    // restart build the achievements anew.
    store().isHasAchievements = false;
    store().SaveQuest();
    QuestKeeper& again = Restart();
    EXPECT_EQ(again.listAchievementsQuest.size(), 8u);
    // The earlier finish is forgotten too. A damaged file, by contrast, leaves the counts
    // standing.
    EXPECT_EQ(keeper().GetFinishQuestCount("KILLER", "ANY_ENEMY_ACHIEVEMENTS"), 0);
    EXPECT_TRUE(again.isHasAchievements);
}

TEST_F(QuestStore, ARecordThatDoesNotRebuildIsSkippedAndLogged) {
    for (const char* key : {"strTypeQuest", "strCondition"}) {
        SCOPED_TRACE(key);
        // Edited as parsed JSON, so the file stays well formed and just one field of one record is
        // wrong.
        auto root = nlohmann::json::parse(store().GetQuestJson());
        root["listDailyQuest"][3][key] = "NO_SUCH_MEMBER";
        ASSERT_TRUE(SaveLoad::SaveText(Static::strPathSavedData(), QuestKeeper::kFileName, root.dump()));
        std::vector<std::string> logged;
        engine::Log::SetSink(
            [&logged](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
        QuestKeeper& again = Restart();
        // The sink writes into a vector local to this round, so it must be gone before the round
        // ends.
        engine::Log::SetSink(nullptr);
        // Eight records less the broken one: the others are still loaded.
        EXPECT_EQ(again.listDailyQuest.size(), 7u);
        ASSERT_FALSE(logged.empty());
        EXPECT_EQ(logged[0].rfind("GetDailyQuest From Data Err: ", 0), 0u) << logged[0];
        Restart(); // back to a whole set for the next round
        store().CreateNewDailyQuest();
        store().SaveQuest();
    }
}

// The rung follows from the finish count and not from the lost file: two finishes leave a count of
// 2, which picks the third rung, with target 20000.
TEST_F(QuestStore, ADamagedFileIsKeptAsideAndTheAchievementsResumeAtTheirRungs) {
    keeper().CountFinishQuest("KILLER", "ANY_ENEMY_ACHIEVEMENTS");
    keeper().CountFinishQuest("KILLER", "ANY_ENEMY_ACHIEVEMENTS");
    // Nested a hundred thousand deep, in either list or inside a record, the file once crashed every start.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The cases cover text that is not JSON, valid JSON with the wrong type at the root or in a
    // field, and extreme nesting.
    for (const std::string& text :
         {std::string("not json {"), std::string("{\"listDailyQuest\":7}"), std::string("[1,2]"),
          std::string("{\"isHasDailyGift\":\"yes\"}"), "{\"listDailyQuest\":" + deep + "}",
          "{\"listAchievementsQuest\":" + deep + "}",
          "{\"listDailyQuest\":[{\"curProgress\":" + deep + "}]}"}) {
        // Cut to 40 characters because the nested cases run to 200000.
        SCOPED_TRACE(text.substr(0, 40));
        ASSERT_TRUE(SaveLoad::SaveText(Static::strPathSavedData(), QuestKeeper::kFileName, text));
        QuestKeeper& again = Restart();
        // The bytes are kept unchanged under a second name. Each round reuses that name, so it
        // holds the latest damaged text.
        EXPECT_EQ(
            SaveLoad::LoadText(Static::strPathSavedData(), std::string(QuestKeeper::kFileName) + ".damaged"),
            text);
        EXPECT_EQ(again.listDailyQuest.size(), 8u);
        ASSERT_EQ(again.listAchievementsQuest.size(), 8u);
        EXPECT_EQ(keeper().GetFinishQuestCount("KILLER", "ANY_ENEMY_ACHIEVEMENTS"), 2);
        EXPECT_EQ(again.listAchievementsQuest[0]->sumValQuest, 20000) << "the third rung";
        EXPECT_EQ(QuestFile(), again.GetQuestJson());
    }
}

TEST_F(QuestStore, AWinPostsItsFactsInOrderAndTheWaveLimitIs26Seconds) {
    std::vector<EventID> posted;
    for (EventID id : {EventID::NOTI_PASS_LEVEL_NOTREVIVE, EventID::NOTI_PASS_WAVE_WITH_TIME,
                       EventID::NOTI_PASS_NEWCAMPAIGN})
        QuestEventDispatcher::Instance()->RegisterListener(
            id, EventDispatcher::Callback(this, "order", [&posted, id](const std::any& level) {
                // The payload must be an int exactly, since any_cast throws for another type.
                EXPECT_EQ(std::any_cast<int>(level), 4);
                posted.push_back(id);
            }));
    QuestDataCollection::ResetDataPlay();
    // Just inside the limit. The later call with 26 shows that the limit itself is already too
    // slow.
    QuestDataCollection::PassWaveCampaignMode(25.9f);
    QuestDataCollection::NotiUserPassLevel(4);
    EXPECT_EQ(posted,
              (std::vector<EventID>{EventID::NOTI_PASS_LEVEL_NOTREVIVE, EventID::NOTI_PASS_WAVE_WITH_TIME,
                                    EventID::NOTI_PASS_NEWCAMPAIGN}));
    posted.clear();
    QuestDataCollection::PassWaveCampaignMode(26);
    QuestDataCollection::UseRevive();
    QuestDataCollection::NotiUserPassLevel(4);
    // The slow wave drops the wave-time event and the revive drops the no-revive event, which
    // leaves one of three.
    EXPECT_EQ(posted, std::vector<EventID>{EventID::NOTI_PASS_NEWCAMPAIGN});
    posted.clear();
    QuestDataCollection::NotiUserPassLevel(4);
    EXPECT_EQ(posted.size(), 3u) << "the next win starts without the revive and wave-time marks";
    // The in-time daily quest counted the two in-time wins.
    EXPECT_EQ(store().GetQuest("PASS_WAVE_WITH_TIME")->curProgress, 2);
}

TEST_F(QuestStore, TheFirstFactOfASceneReachesEveryQuest) {
    // The day's item quest is drawn from three kinds: it is made the overload kill, so that an overload
    // kill is counted in every run.
    auto& daily = store().listDailyQuest;
    // Found by type, because its condition differs with the draw.
    auto item = std::find_if(daily.begin(), daily.end(), [](const std::shared_ptr<IQuest>& q) {
        return dynamic_cast<QuestItem*>(q.get());
    });
    ASSERT_NE(item, daily.end());
    *item = std::make_shared<QuestItem>(QUEST_ITEM::KILL_ENEMY_OVERLOAD, true);
    host.LoadScene("Empty");
    QuestDataCollection::Instance().isOverloadActived = true;
    QuestDataCollection::KilledEnemy(ENEMY_NAME::DIVER);
    // The flag is shared state and would mark later kills as overload kills too.
    QuestDataCollection::Instance().isOverloadActived = false;
    EXPECT_EQ(store().GetQuest("ANY_ENEMY")->curProgress, 1);
    EXPECT_EQ(store().GetQuest("ANY_ENEMY_ACHIEVEMENTS")->curProgress, 1);
    EXPECT_EQ(store().GetQuest("KILL_ENEMY_OVERLOAD")->curProgress, 1);
}

TEST_F(QuestStore, AConditionWithoutALadderIsNotMadeButLogged) {
    // Kept so that the ladder can be put back once the set is made.
    auto ladder = config().dicAllQuest["ANY_ENEMY"];
    config().dicAllQuest.erase("ANY_ENEMY");
    std::vector<std::string> logged;
    engine::Log::SetSink([&logged](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    store().CreateNewDailyQuest();
    engine::Log::SetSink(nullptr);
    config().dicAllQuest["ANY_ENEMY"] = ladder;
    EXPECT_EQ(store().listDailyQuest.size(), 7u);
    EXPECT_EQ(store().GetQuest("ANY_ENEMY"), nullptr) << "not a quest finished at target 0";
    // One line for the one missing ladder; the seven other quests log nothing.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("ANY_ENEMY"), std::string::npos);
}
