/*
 * Exercises the quest model without any screen: a ladder of rungs goes into the config, a quest is
 * built from it, facts are posted as events, and progress, finish flags and rewards are read back.
 * A quest reads its rung when it is constructed, so config and unlock level must be set first.
 * Reaching the target sets isFinish, and UpdateNewLevelContent then claims the rung and moves to
 * the next one, or marks the whole quest used up.
 */
#include "QuestFixture.h"

#include "core/Static.h"
#include "progression/quests/QuestAds.h"
#include "progression/quests/QuestDiversity.h"
#include "progression/quests/QuestItem.h"
#include "progression/quests/QuestKiller.h"
#include "progression/quests/QuestSpend.h"

#include <vector>

namespace {
// Makes one rung per target, in the order given. Every rung pays a flat 100, so whatever a quest
// offers above that is its bonus.
std::vector<QuestReward> Ladder(std::vector<float> targets, ITEM_NAME item = ITEM_NAME::GOLD_SMALL_AMOUNT) {
    std::vector<QuestReward> rungs;
    for (float target : targets) {
        QuestReward rung;
        rung.itemReward = item;
        rung.sumReward = 100;
        rung.sumValQuest = target;
        rungs.push_back(rung);
    }
    return rungs;
}
} // namespace

class QuestModel : public QuestFixture {
protected:
    int completions = 0;
    // The listener also checks the payload: any_cast throws unless the event carries a float, so
    // posting an int 1 would fail the test too.
    void CountCompletions() {
        QuestEventDispatcher::Instance()->RegisterListener(
            EventID::COMPLETE_A_DAILY_QUEST,
            EventDispatcher::Callback(this, "done", [this](const std::any& v) {
                EXPECT_EQ(std::any_cast<float>(v), 1.0f);
                ++completions;
            }));
    }
};

TEST_F(QuestModel, ALadderOfNRungsGivesNClaimsAndTheLastPostsACompletion) {
    // Registered once for both passes; only the counter is reset inside the loop.
    CountCompletions();
    for (size_t rungs : {1u, 3u}) {
        SCOPED_TRACE(rungs);
        config().dicAllQuest["ANY_ENEMY"] = Ladder(std::vector<float>(rungs, 2));
        completions = 0;
        QuestKiller quest(QUEST_KILLER::ANY_ENEMY, true);
        int claims = 0;
        // The bound of 20 ends the loop if a quest never finishes. Three rungs of 2 would need no
        // more than 6 kills even if nothing carried over.
        for (int kill = 0; kill < 20 && !quest.isFinishAll; ++kill) {
            Post(EventID::NOTI_ENEMY_KILLED, 0);
            quest.CheckStatus();
            if (quest.isFinish) {
                bool next = quest.UpdateNewLevelContent();
                ++claims;
                // The return value says whether another rung follows. With three rungs the claims
                // give true, true, false; with one rung the only claim gives false.
                EXPECT_EQ(next, static_cast<size_t>(claims) < rungs);
            }
        }
        EXPECT_EQ(claims, static_cast<int>(rungs));
        EXPECT_TRUE(quest.isFinishAll);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(quest.UpdateNewLevelContent()) << "a used-up quest claims nothing";
        // The second pass expects 3 and not 4, so the claim of the one-rung pass must not be
        // carried into the new quest's count.
        EXPECT_EQ(keeper().GetFinishQuestCount("KILLER", "ANY_ENEMY"), static_cast<int>(rungs));
    }
}

TEST_F(QuestModel, ProgressCarriesOverToTheNextRungAndOneRegistrationPerDispatcher) {
    config().dicAllQuest["ANY_ENEMY"] = Ladder({10, 30});
    QuestKiller quest(QUEST_KILLER::ANY_ENEMY, true);
    EXPECT_FALSE(quest.UpdateNewLevelContent()) << "not finished: nothing changes";
    EXPECT_EQ(keeper().GetFinishQuestCount("KILLER", "ANY_ENEMY"), 0);
    // Two kills more than the target of 10: a finished quest goes on counting, and the surplus
    // counts towards 30 after the claim.
    for (int i = 0; i < 12; ++i)
        Post(EventID::NOTI_ENEMY_KILLED, 0);
    ASSERT_TRUE(quest.isFinish);
    EXPECT_TRUE(quest.UpdateNewLevelContent());
    EXPECT_EQ(quest.sumValQuest, 30);
    EXPECT_EQ(quest.curProgress, 12) << "the running count carries over";
    EXPECT_FALSE(quest.isFinish);
    // After the rung change each kill still counts once.
    Post(EventID::NOTI_ENEMY_KILLED, 0);
    EXPECT_EQ(quest.curProgress, 13);
    // Set one short of the target, so that the next kill lands exactly on 30 and shows that
    // reaching it is enough.
    quest.curProgress = 29;
    Post(EventID::NOTI_ENEMY_KILLED, 0);
    EXPECT_TRUE(quest.isFinish);
}

TEST_F(QuestModel, AnAdvertQuestCountsEachRungAfresh) {
    QuestAds quest(true);
    ASSERT_EQ(quest.sumValQuest, 1);
    // Progress is raised by hand to the target of 1; CheckStatus then both finishes the quest and
    // sets the count back to 0, unlike the kill quest above.
    quest.curProgress += 1;
    quest.CheckStatus();
    EXPECT_TRUE(quest.isFinish);
    EXPECT_EQ(quest.curProgress, 0);
}

// The bonuses agree with 125 for every 8 whole levels past the first: level 8 gives 7/8, so 0;
// level 9 gives 8/8, so 125; level 96 gives 95/8, whole part 11, so 1375. Crystal rungs and the
// daily condition stay at the plain 100.
TEST_F(QuestModel, TheAchievementBonusGrowsWithTheCampaignOnGoldRungsOnly) {
    struct Case {
        int unlockLevel;
        const char* condition;
        ITEM_NAME item;
        float bonus;
    } cases[] = {
        {8, "ANY_ENEMY_ACHIEVEMENTS", ITEM_NAME::GOLD_SMALL_AMOUNT, 0},
        {9, "ANY_ENEMY_ACHIEVEMENTS", ITEM_NAME::GOLD_SMALL_AMOUNT, 125},
        {96, "ANY_ENEMY_ACHIEVEMENTS", ITEM_NAME::GOLD_SMALL_AMOUNT, 1375},
        {96, "ANY_ENEMY_ACHIEVEMENTS", ITEM_NAME::CRYSTAL_SMALL_AMOUNT, 0},
        {96, "ANY_ENEMY", ITEM_NAME::GOLD_SMALL_AMOUNT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unlockLevel << " " << c.condition);
        // Must be set before the quest is built, because the bonus is already in sumReward after
        // construction.
        keeper().trackingData->currentLevelUnlockProgression = c.unlockLevel;
        config().dicAllQuest[c.condition] = Ladder({5}, c.item);
        QuestKiller quest(*QuestConditions::Parse(QUEST_TYPE2::KILLER, c.condition) == 0
                              ? QUEST_KILLER::ANY_ENEMY
                              : QUEST_KILLER::ANY_ENEMY_ACHIEVEMENTS,
                          true);
        EXPECT_EQ(quest.sumReward, 100 + c.bonus);
    }
}

TEST_F(QuestModel, FactsCountOnlyForTheirCondition) {
    QuestKiller ride(QUEST_KILLER::RANDOM_SHIP, true);
    // The kill event carries a number that is compared with valTarget. Of the kills posted with 0,
    // 1 and 1, the last two match.
    ride.valTarget = 1;
    QuestSpend gold(QUEST_SPEND::SPEND_GOLD, true);
    QuestSpend upgrade(QUEST_SPEND::UPGRADE, true);
    QuestDiversity campaign(QUEST_DIVERSITY::PASS_X_CAMPAIGN_ACHIEVEMENTS, true);
    // Starts above the posted value to show that the event replaces the progress: 20 becomes 3,
    // not 23. The finish flag must survive that drop.
    campaign.curProgress = 20;
    campaign.isFinish = true;
    Post(EventID::NOTI_ENEMY_KILLED, 0);
    Post(EventID::NOTI_ENEMY_KILLED, 1);
    Post(EventID::NOTI_ENEMY_KILLED, 1);
    Post(EventID::NOTI_SPEND_GOLD, 250.0f);
    Post(EventID::NOTI_SPEND_CRYSTAL, 7.0f);
    Post(EventID::PASS_X_CAMPAIGN_ACHIEVEMENTS, 3.0f);
    EXPECT_EQ(ride.curProgress, 2) << "only the kills flying the drawn ship";
    EXPECT_EQ(gold.curProgress, 250);
    EXPECT_EQ(upgrade.curProgress, 0);
    EXPECT_EQ(campaign.curProgress, 3) << "a set progress can fall";
    EXPECT_TRUE(campaign.isFinish) << "a finished quest stays finished until claimed";
}

// A quest that is gone stops listening: the fact still reaches the quests that remain, once each, and
// the gone one is never called (a dangling call would crash under the sanitizers).
TEST_F(QuestModel, AQuestGoneFromTheStoreCountsNothingAndDoesNotCrash) {
    auto before = std::make_shared<QuestItem>(QUEST_ITEM::PICK_GOLD, true);
    // Sits between two live listeners, so taking it out must neither skip the quest behind it nor
    // make one count twice. This is its only owner, so reset destroys it at once.
    auto gone = std::make_shared<QuestItem>(QUEST_ITEM::PICK_GOLD, true);
    auto after = std::make_shared<QuestItem>(QUEST_ITEM::PICK_GOLD, true);
    gone.reset();
    Post(EventID::NOTI_GOLD_COLLECTED);
    Post(EventID::NOTI_GOLD_COLLECTED);
    EXPECT_EQ(before->curProgress, 2);
    EXPECT_EQ(after->curProgress, 2);
}
