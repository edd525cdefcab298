// Boss and mini-boss fights played headless in the level scene through the fight fixture: each flow
// from the boss's entry through its phases to its death, a won level and the gold paid.
#include "bosses/BossHitBox.h"
#include "bosses/MiniBossCheckInAttack3.h"
#include "bosses/MiniBossHitBox.h"
#include "bosses/MiniBossYellowBihavior.h"
#include "bosses/MiniBossYellowBullet.h"
#include "bosses/MinibossBehavior.h"
#include "bosses/MobBehavior.h"
#include "core/CameraShake.h"
#include "data/GameData.h"
#include "enemies/BaseEnemy.h"
#include "engine/gui/Image.h"
#include "match/GameController.h"
#include "ships/Item.h"
#include "ui/UIInGame.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"

#include "engine/testing/TestHost.h"

#include "support/BossFight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
GameController& Match() {
    return *GameController::Instance();
}

// The Yellow's shards in play.
std::vector<engine::Ref<MiniBossYellowBullet>> LiveShards() {
    std::vector<engine::Ref<MiniBossYellowBullet>> shards;
    for (engine::GameObject* object : engine::GameObject::All())
        if (object && object->activeInHierarchy())
            if (auto* shard = object->GetComponent<MiniBossYellowBullet>())
                shards.emplace_back(shard);
    return shards;
}

int ActiveNamed(const std::string& name) {
    int count = 0;
    for (engine::GameObject* object : engine::GameObject::All())
        count += object && object->activeInHierarchy() && object->name() == name;
    return count;
}
} // namespace

TEST(BossFights, UnarmedMiniBossSwingsTakesItsPartsApartAndDies) {
    engine::testing::TestHost host{23};
    testsupport::BossFight fight(host, "Unarmed");
    ASSERT_TRUE(fight.Start());
    MinibossBehavior* unarmed = fight.miniBoss();
    ASSERT_NE(unarmed, nullptr);
    host.StepSeconds(2);
    EXPECT_GT(fight.ColourAtBody("unarmed.png", 0x8d, 0x6e, 0x63), 200) << "the brown body is drawn";
    // It never shoots: nothing of it is in the enemy bullets after a while of fighting.
    host.StepSeconds(4);
    EXPECT_TRUE(Match().enemyBullets.empty());

    EXPECT_EQ(fight.FightToDeath(400), (std::vector<int>{0}));
    testsupport::ExpectWonAndPaid(fight);
}

// The boss script: hits in the invulnerable delay and in the stun count for nothing, a phase breaks on
// the hit that passes its share (the rest is not carried), the core listed in two phases is re-armed,
// and the death shakes twice about 4.4 s apart and drops the gold where the boss stood.
TEST(BossFights, TemplateBossGoesThroughItsThreePhasesAndItsDeath) {
    engine::testing::TestHost host{24};
    testsupport::BossFight fight(host, testsupport::kTemplateBoss);
    ASSERT_TRUE(fight.Start());
    MobBehavior* boss = fight.boss();
    ASSERT_NE(boss, nullptr);
    BaseEnemy* body = fight.body();
    const float maxHealth = body->health.MaxHealth();

    // In the phase's first second its hit boxes take nothing.
    boss->HitBox("HitBoxLeft")->TakeDamage(500);
    EXPECT_EQ(body->health.CurrentHealth(), maxHealth);
    EXPECT_FLOAT_EQ(boss->currentPhase->phaseHealth, maxHealth * 0.3f);
    host.StepSeconds(1.1);
    EXPECT_GT(fight.ColourAtBody("template_boss.png", 0x7e, 0x57, 0xc2, 1.5f), 300) << "the purple body";

    // 53 on a phase with 3 left breaks it; the HUD bar is empty, the body loses all 53.
    const float share = boss->currentPhase->phaseHealth;
    boss->HitBox("HitBoxLeft")->TakeDamage(share - 3);
    boss->HitBox("HitBoxRight")->TakeDamage(53);
    EXPECT_EQ(UIInGame::Instance()->bossHealthPhases[0]->fillAmount(), 0);
    EXPECT_FLOAT_EQ(body->health.CurrentHealth(), maxHealth - share - 50);
    EXPECT_TRUE(boss->HitBox("HitBoxLeft")->isBroken);
    ASSERT_EQ(boss->currentPhaseIndex, 1);
    // Stunned: the new phase's core blocks shots without taking damage.
    fight.HoldFire(true);
    host.StepSeconds(0.5);
    EXPECT_TRUE(boss->HitBox("HitBoxCore")->invulnerable);
    const float before = body->health.CurrentHealth();
    boss->HitBox("HitBoxCore")->TakeDamage(100);
    EXPECT_EQ(body->health.CurrentHealth(), before);
    ASSERT_TRUE(host.StepUntil([&] { return !boss->HitBox("HitBoxCore")->invulnerable; }, 5));
    EXPECT_FLOAT_EQ(boss->currentPhase->currentPhaseHealth, maxHealth * 0.3f) << "the next share is full";
    fight.HoldFire(false);

    EXPECT_EQ(fight.FightToDeath(400), (std::vector<int>{1, 2}));
    EXPECT_FALSE(boss->HitBox("HitBoxCore")->simulated()) << "re-armed for the last phase, broken at its end";
    const engine::Vector3 stood = body->transform()->position();
    EXPECT_NEAR(CameraShake::Instance()->shakeDuration, 4.4f, 0.3f);
    ASSERT_TRUE(host.StepUntil([&] { return body->transform()->position().y == 15; }, 6));
    EXPECT_NEAR(CameraShake::Instance()->shakeDuration, 1, 0.1f) << "the second shake with the gold";
    bool coinWhereItStood = false;
    for (const auto& item : Match().items)
        coinWhereItStood =
            coinWhereItStood || (item && (item->transform()->position() - stood).magnitude() < 2.5f);
    EXPECT_TRUE(coinWhereItStood);
    testsupport::ExpectWonAndPaid(fight);
}

// Yellow: attacks 1 and 2 take turns; the main hit box at half brings the shards once; the third
// shard to pin ends the burst's turn; the shards break when it dies and go back to the store.
TEST(BossFights, YellowSwitchesToItsShardsOnceAndTheyBreakWithIt) {
    engine::testing::TestHost host{25};
    testsupport::BossFight fight(host, "Yellow");
    ASSERT_TRUE(fight.Start());
    auto* yellow = dynamic_cast<MiniBossYellowBihavior*>(fight.miniBoss());
    ASSERT_NE(yellow, nullptr);
    fight.HoldFire(true);
    bool both = false, sawAttack1 = false, sawAttack2 = false;
    for (int i = 0; i < 60 * 14; ++i) {
        host.Step();
        both = both || (yellow->attack1Shooting && yellow->attack2Shooting);
        sawAttack1 = sawAttack1 || yellow->attack1Shooting;
        sawAttack2 = sawAttack2 || yellow->attack2Shooting;
    }
    EXPECT_TRUE(sawAttack1 && sawAttack2);
    EXPECT_FALSE(both);
    EXPECT_GT(fight.ColourAtBody("yellow.png", 0xff, 0xd6, 0x00), 300) << "the yellow body";

    MiniBossHitBox* main = yellow->HitBox("HitBox");
    ASSERT_EQ(main->health.CurrentHealth(), main->maxHealth);
    main->TakeDamage(main->maxHealth * 0.4f);
    EXPECT_TRUE(yellow->inPhase1) << "60 % left";
    main->TakeDamage(main->maxHealth * 0.2f);
    EXPECT_FALSE(yellow->inPhase1) << "40 % left";
    main->TakeDamage(1);
    EXPECT_FALSE(yellow->inPhase1);
    // The shard burst comes once no attack fires: its turn ends with the third shard pinned.
    ASSERT_TRUE(host.StepUntil([] { return MiniBossCheckInAttack3::inAttack3; }, 20));
    ASSERT_TRUE(host.StepUntil([] { return MiniBossCheckInAttack3::COUNT_BULLET >= 1; }, 10));
    ASSERT_TRUE(host.StepUntil([] { return !MiniBossCheckInAttack3::inAttack3; }, 10));
    // Shards that reach the edge in the same step as the third all count.
    EXPECT_GE(MiniBossCheckInAttack3::COUNT_BULLET, 3);
    const auto shards = LiveShards();
    int flying = 0;
    for (const auto& shard : shards)
        flying += shard->checkBounce;
    EXPECT_GT(flying, 0) << "the other shards still fly";

    // A clip without the burst's event: the wait fires the shards when the clip has had its time.
    auto plain = std::make_shared<engine::AnimatorOverrides>();
    plain->clips["Attack1"] = {"Attack1", 1, false, {}};
    yellow->animator->setOverrides(plain);
    ASSERT_TRUE(host.StepUntil([] { return MiniBossCheckInAttack3::COUNT_BULLET == 0; }, 20)) << "next burst";
    EXPECT_TRUE(host.StepUntil([] { return MiniBossCheckInAttack3::COUNT_BULLET >= 3; }, 6));
    EXPECT_TRUE(host.StepUntil([] { return !MiniBossCheckInAttack3::inAttack3; }, 6));
    fight.HoldFire(false);

    EXPECT_EQ(fight.FightToDeath(800), (std::vector<int>{0}));
    host.Step(3);
    for (const auto& shard : shards)
        EXPECT_TRUE(!shard || shard->inPool) << "every shard broke and went back to the store";
    EXPECT_GT(ActiveNamed("MiniBossYellow_Shard_Destroy"), 0) << "they broke";
    testsupport::ExpectWonAndPaid(fight);
}

// Shots fly straight up, and every hit box a boss has up blocks them, the ones of later phases without
// taking damage. Each phase's hit boxes must show enough width to a ship below that no lower box of a
// later phase covers, or a player cannot break that phase.
TEST(BossFights, EveryPhaseShowsItsHitBoxesToShotsFromBelow) {
    constexpr float kMinOpenWidth = 0.5f; // world units: wider than the main gun's column
    // A box's place from its collider's shape, whether its body is in the physics world yet or not.
    auto rect = [](BossHitBox* box) {
        const engine::Vector3 at = box->transform()->position();
        engine::Vector2 size;
        if (auto* shape = box->GetComponent<engine::BoxCollider2D>())
            size = shape->size();
        else if (auto* circle = box->GetComponent<engine::CircleCollider2D>())
            size = {2 * circle->radius(), 2 * circle->radius()};
        return engine::Rect{at.x - size.x / 2, at.y - size.y / 2, size.x, size.y};
    };
    for (const char* name : {"Diptera", "Angel", "DarkValiant", "Vision", "Roach", "Fulguros", "Golem",
                             "Overlord", "Cyclops", "Olipedra", "Nox", "MegaSaw"}) {
        SCOPED_TRACE(name);
        engine::testing::TestHost host{25};
        testsupport::BossFight fight(host, name);
        ASSERT_TRUE(fight.Start());
        MobBehavior* boss = fight.boss();
        ASSERT_NE(boss, nullptr);
        for (size_t p = 0; p < boss->phases.size(); ++p) {
            float open = 0;
            for (const std::string& box : boss->phases[p].hitBoxNames) {
                const engine::Rect target = rect(boss->HitBox(box));
                // The box's span, less the spans of the lower boxes of later phases that are up.
                std::vector<std::pair<float, float>> spans{{target.xMin(), target.xMax()}};
                for (size_t later = p + 1; later < boss->phases.size(); ++later)
                    for (const std::string& other : boss->phases[later].hitBoxNames) {
                        BossHitBox* coverBox = boss->HitBox(other);
                        const engine::Rect cover = rect(coverBox);
                        if (!coverBox->simulated() || cover.yMin() >= target.yMin())
                            continue;
                        std::vector<std::pair<float, float>> left;
                        for (auto [a, b] : spans) {
                            if (cover.xMin() > a)
                                left.emplace_back(a, std::min(b, cover.xMin()));
                            if (cover.xMax() < b)
                                left.emplace_back(std::max(a, cover.xMax()), b);
                        }
                        spans = left;
                    }
                for (auto [a, b] : spans)
                    open += b - a;
            }
            EXPECT_GE(open, kMinOpenWidth) << "phase " << p + 1;
        }
    }
}
