#include "EnemyScene.h"

#include "enemies/Hoarder.h"

#include "core/QuestEventDispatcher.h"

#include "engine/render/ParticleSystem.h"

#include <any>

namespace {
int hoarderReports = 0;
int killReports = 0;

struct HoarderTest : EnemyScene {
    HoarderTest() {
        hoarderReports = killReports = 0;
        QuestEventDispatcher::Instance()->RegisterListener(
            EventID::NOTI_HOADER_KILLER, +[](const std::any&) { ++hoarderReports; });
        QuestEventDispatcher::Instance()->RegisterListener(
            EventID::NOTI_ENEMY_KILLED, +[](const std::any&) { ++killReports; });
        hoarder = Spawn<Hoarder>("Hoarder", {0, 3, 0}, 200);
        other = Spawn("Worker1", {1, 3, 0});
        hoarder->goldCarry = 120;
        Show(hoarder);
        hoarder->StartSelfBehavior();
    }
    Hoarder* hoarder = nullptr;
    BaseEnemy* other = nullptr;
};
} // namespace

TEST_F(HoarderTest, LeftAloneItWarnsAfterTenSecondsAndBlinksAwayWithItsGoldAtThirteen) {
    host.StepSeconds(9.9);
    EXPECT_FALSE(hoarder->vanishing);
    host.StepSeconds(0.2);
    EXPECT_TRUE(hoarder->vanishing);
    EXPECT_TRUE(hoarder->blinkCast->isPlaying());
    EXPECT_FALSE(hoarder->isBobing);
    host.StepSeconds(2.8);
    EXPECT_TRUE(hoarder->gameObject()->activeSelf()) << "still warning at 12.9 s";
    host.StepSeconds(0.2);
    EXPECT_FALSE(hoarder->gameObject()->activeSelf());
    ASSERT_EQ(match->enemies.size(), 1u);
    EXPECT_EQ(match->enemies.front().get(), other);
    EXPECT_EQ(ActiveCount("Hoarder_FX_Blink"), 1);
    EXPECT_EQ(ActiveCount("Hoarder_Explode"), 0);
    EXPECT_TRUE(match->items.empty()) << "its gold goes with it";
    EXPECT_EQ(hoarderReports, 1);
    EXPECT_EQ(killReports, 0);
    host.StepSeconds(1.1);
    EXPECT_EQ(ActiveCount("Hoarder_FX_Blink"), 0) << "the blink is parked after a second";
}

TEST_F(HoarderTest, KilledInItsWarningItExplodesAndNeverRetreats) {
    hoarder->goldCarry = 0;
    host.StepSeconds(11);
    ASSERT_TRUE(hoarder->vanishing);
    hoarder->TakeDamage(200);
    EXPECT_EQ(ActiveCount("Hoarder_Explode"), 1);
    EXPECT_FALSE(hoarder->vanishing);
    EXPECT_FALSE(hoarder->blinkCast->isPlaying());
    EXPECT_EQ(hoarderReports, 1);
    EXPECT_EQ(killReports, 1);
    host.StepSeconds(3);
    EXPECT_EQ(ActiveCount("Hoarder_FX_Blink"), 0);
    EXPECT_EQ(hoarderReports, 1) << "one report on either way out";
    EXPECT_EQ(match->enemies.size(), 1u);
}
