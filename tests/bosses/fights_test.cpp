// Boss and mini-boss fights played headless in the level scene through the fight fixture: each flow
// from the boss's entry through its phases to its death, a won level and the gold paid.
#include "bosses/framework/BossHitBox.h"
#include "bosses/framework/MobBehavior.h"
#include "bosses/framework/PhaseClipsBossBehavior.h"
#include "bosses/minibosses/MiniBossHitBox.h"
#include "bosses/minibosses/MinibossBehavior.h"
#include "bosses/minibosses/Yellow/MiniBossCheckInAttack3.h"
#include "bosses/minibosses/Yellow/MiniBossYellowBihavior.h"
#include "bosses/minibosses/Yellow/MiniBossYellowBullet.h"
#include "core/CameraShake.h"
#include "data/GameData.h"
#include "enemies/BaseEnemy.h"
#include "engine/gui/Image.h"
#include "match/GameController.h"
#include "ships/pickups/Item.h"
#include "ui/UIInGame.h"

#include "engine/gui/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"

#include "engine/testing/TestHost.h"

#include "support/BossFight.h"
#include "support/LevelScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {
GameController& FightsMatch() {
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

// Half the width of a hit box, for a shot flying straight up.
float Half(const BossHitBox& box) {
    if (auto* rect = box.GetComponent<engine::BoxCollider2D>())
        return rect->size().x / 2;
    auto* circle = box.GetComponent<engine::CircleCollider2D>();
    return circle ? circle->radius() : 0;
}

int FightsActiveNamed(const std::string& name) {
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
    EXPECT_TRUE(FightsMatch().enemyBullets.empty());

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
    for (const auto& item : FightsMatch().items)
        coinWhereItStood =
            coinWhereItStood || (item && (item->transform()->position() - stood).magnitude() < 2.5f);
    EXPECT_TRUE(coinWhereItStood);
    testsupport::ExpectWonAndPaid(fight);
}

// The HUD's boss bar has a cell for each phase of the boss fought, side by side across the bar, and
// the cell of a finished phase is empty, on screen too: back colour, no fill, in the first third.
TEST(BossFights, TheBossBarHasACellPerPhaseAndAFinishedPhaseLeavesItsCellEmpty) {
    engine::testing::TestHost host{25};
    testsupport::BossFight fight(host, testsupport::kTemplateBoss);
    ASSERT_TRUE(fight.Start());
    MobBehavior* boss = fight.boss();
    ASSERT_NE(boss, nullptr);
    UIInGame& hud = *UIInGame::Instance();
    ASSERT_EQ(hud.bossHealthPhases.size(), boss->phases.size());
    fight.HoldFire(true);
    ASSERT_TRUE(fight.ReachPhase(1));
    ASSERT_TRUE(host.StepUntil([&] { return hud.bossHealthBar->activeSelf(); }, 10)) << "shown again";
    EXPECT_EQ(hud.bossHealthPhases[0]->fillAmount(), 0);
    EXPECT_EQ(hud.bossHealthPhases[1]->fillAmount(), 1);
    EXPECT_EQ(hud.bossHealthPhases[2]->fillAmount(), 1);

    const std::unique_ptr<testsupport::ScreenshotImage> shot = fight.Screenshot("boss_bar.png");
    ASSERT_NE(shot, nullptr);
    const engine::Rect bar =
        dynamic_cast<engine::RectTransform*>(hud.bossHealthBar->transform())->screenRect();
    const testsupport::Rgb fill{0xe5, 0x39, 0x35}, back{0x3e, 0x27, 0x23};
    const float third = bar.width / 3;
    for (int cell = 0; cell < 3; ++cell) {
        SCOPED_TRACE(cell);
        const engine::Rect area{bar.x + third * static_cast<float>(cell), bar.y, third, bar.height};
        const int filled = shot->Count(area, fill), empty = shot->Count(area, back);
        if (cell == 0) {
            EXPECT_EQ(filled, 0);
            EXPECT_GT(empty, area.width * area.height / 2);
        } else {
            EXPECT_GT(filled, area.width * area.height / 2);
        }
    }
}

// The boss wave readies its boss (the entry clip started) before it switches the body on after the
// slot's delay; the entry clip still plays as the boss flies in, up to its place. Only MegaSaw's entry
// opens with a start clip.
TEST(BossFights, TheEntryClipPlaysAsTheBossFliesIn) {
    const struct {
        const char* name;
        bool hasStart;
    } bosses[] = {{"Roach", false}, {"MegaSaw", true}, {"Vision", false}};
    for (const auto& [name, hasStart] : bosses) {
        SCOPED_TRACE(name);
        engine::testing::TestHost host{26};
        testsupport::BossFight fight(host, name);
        fight.Open();
        ASSERT_TRUE(host.StepUntil(
            [&] {
                BaseEnemy* body = fight.body();
                return body && body->gameObject()->activeInHierarchy();
            },
            10));
        BaseEnemy* body = fight.body();
        const float startY = body->transform()->position().y;
        host.StepSeconds(0.5);
        ASSERT_FALSE(body->atEndPoint);
        EXPECT_LT(body->transform()->position().y, startY) << "on its way in";
        engine::Animator* animator = fight.behavior()->animator.get();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->currentState(), "Action1");
        EXPECT_GT(animator->normalizedTime(), 0);
        EXPECT_EQ(animator->GetBool("HasStart"), hasStart);
        if (auto* clips = dynamic_cast<PhaseClipsBossBehavior*>(fight.boss())) {
            EXPECT_EQ(animator->currentClip()->name, clips->startIntro.name) << "its intro";
        }
    }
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
    EXPECT_GT(FightsActiveNamed("MiniBossYellow_Shard_Destroy"), 0) << "they broke";
    testsupport::ExpectWonAndPaid(fight);
}

// Bullets fly straight up, and a hit box that is not broken stops them whether it takes damage or not.
// So in each phase of every boss, once its hit boxes take damage, most of their width must lie clear of
// every other part still in play below them; else that phase can hardly be hurt.
TEST(BossFights, EveryBossPhaseCanBeShotFromBelow) {
    engine::testing::TestHost host{25};
    testsupport::OpenLevel(host, 1); // the game's data, to know the bosses
    std::vector<std::string> bosses;
    for (const auto& [name, enemy] : GameData::Instance()->enemies)
        if (enemy->enemyType == EnemyType::Boss && engine::Templates::Load("Prefabs/Enemies/" + name))
            bosses.push_back(name);
    ASSERT_GE(bosses.size(), 3u);
    for (const std::string& name : bosses) {
        SCOPED_TRACE(name);
        testsupport::BossFight fight(host, name);
        ASSERT_TRUE(fight.Start());
        fight.HoldFire(true);
        MobBehavior& boss = *fight.boss();
        for (size_t i = 0; i < boss.phases.size(); ++i) {
            const std::vector<std::string>& parts = boss.phases[i].hitBoxNames;
            ASSERT_TRUE(host.StepUntil(
                [&] {
                    return static_cast<size_t>(boss.currentPhaseIndex) == i &&
                           !boss.HitBox(parts.front())->invulnerable;
                },
                20))
                << "phase " << i;
            for (const std::string& part : parts) {
                BossHitBox& target = *boss.HitBox(part);
                const engine::Vector3 at = target.transform()->position();
                const float half = Half(target);
                constexpr int kSamples = 20;
                int open = 0;
                for (int s = 0; s < kSamples; ++s) {
                    const float x = at.x - half + 2 * half * (static_cast<float>(s) + 0.5f) / kSamples;
                    bool shaded = false;
                    for (const auto& [other, box] : boss.hitboxes)
                        shaded = shaded || (box && box.get() != &target && box->simulated() &&
                                            !box->isBroken && box->transform()->position().y < at.y &&
                                            std::abs(x - box->transform()->position().x) < Half(*box));
                    open += shaded ? 0 : 1;
                }
                EXPECT_GE(open * 2, kSamples)
                    << "phase " << i << ": " << part << " lies behind a part below it";
            }
            fight.HitCurrentPhase(boss.currentPhase->currentPhaseHealth + 1);
        }
        EXPECT_TRUE(host.StepUntil([&] { return fight.dead(); }, 20));
    }
}

// A boss part broken in the first phase stays marked for the rest of the fight: each mark dark on the
// boss, never a white box.
TEST(BossFights, EveryBossesBrokenPartsCarryADarkBurn) {
    engine::testing::TestHost host{26};
    testsupport::OpenLevel(host, 1); // the game's data, to know the bosses
    std::vector<std::string> bosses;
    for (const auto& [name, enemy] : GameData::Instance()->enemies)
        if (enemy->enemyType == EnemyType::Boss && engine::Templates::Load("Prefabs/Enemies/" + name))
            bosses.push_back(name);
    int marked = 0;
    for (const std::string& name : bosses) {
        SCOPED_TRACE(name);
        testsupport::BossFight fight(host, name);
        ASSERT_TRUE(fight.Start());
        ASSERT_TRUE(fight.ReachPhase(1));
        fight.HoldFire(true);
        host.StepSeconds(1.5); // past the last hit's flash and the shots still in flight
        auto shot = fight.Screenshot(name + "_broken.png");
        ASSERT_TRUE(shot);
        const engine::Camera& camera = *engine::Camera::main();
        for (const DamagedPart& part : fight.boss()->phases[0].damagedParts)
            for (const auto& mark : part.damaged) {
                ASSERT_TRUE(mark && mark->activeInHierarchy());
                const engine::Vector3 at = camera.WorldToScreenPoint(mark->transform()->position());
                const float half = 0.45f * camera.pixelsPerUnit();
                const engine::Rect around{at.x - half, at.y - half, 2 * half, 2 * half};
                // The shared burn, or the Golem's own dark crack.
                const int dark =
                    shot->Count(around, {0x2b, 0x1a, 0x12}) + shot->Count(around, {0x21, 0x21, 0x21});
                EXPECT_GT(dark, 100) << mark->name() << ": a dark mark";
                EXPECT_LT(shot->Count(around, {0xff, 0xff, 0xff}), 50) << mark->name() << ": no white box";
                ++marked;
            }
    }
    EXPECT_GE(marked, 10) << "Diptera's wings among them";
}
