/*
 * Tests what enemy bodies share: taking hits, dying, flashing, bobbing, floating away, reporting
 * idle, being reused and driving the animator. The fixture tests spawn a body through EnemyScene,
 * act on it directly or with a motionless player shot, step the host where time matters and read
 * the body, the match lists or the event counts. Those counts are globals filled by listeners on
 * two event dispatchers, and BodyTest zeroes them before each of its tests. A body has to be shown
 * before a shot can hurt it.
 */
#include "EnemyScene.h"

#include "arena/IHealth.h"
#include "enemies/EnemyBehavior.h"
#include "enemies/creeps/Worker.h"

#include "arena/Bullet.h"
#include "core/EventDispatcher.h"
#include "core/Pooling.h"
#include "core/QuestEventDispatcher.h"
#include "core/Static.h"
#include "ships/craft/ShipController.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

#include <any>

using engine::GameObject;
using engine::Vector3;

namespace {
// These live outside the fixture because the listeners are plain function pointers, made from
// lambdas without captures, and cannot reach its members.
int bodyQuestKills = 0;
int waveEnds = 0;
BaseEnemy* diveEnded = nullptr;
int bodyDiveEnds = 0;

// A behaviour component whose business the test decides.
class BusyBehavior : public EnemyBehavior {
public:
    bool busy = false;
    bool isFree() const override { return !busy; }
};

struct BodyTest : EnemyScene {
    BodyTest() {
        bodyQuestKills = waveEnds = bodyDiveEnds = 0;
        diveEnded = nullptr;
        QuestEventDispatcher::Instance()->RegisterListener(
            EventID::NOTI_ENEMY_KILLED, +[](const std::any&) { ++bodyQuestKills; });
        EventDispatcher::Instance()->RegisterListener(
            EventID::WaveEnd, +[](const std::any&) { ++waveEnds; });
        EventDispatcher::Instance()->RegisterListener(
            EventID::DIVE_END, +[](const std::any& body) {
                ++bodyDiveEnds;
                // The cast matches the exact type, so the event has to carry a BaseEnemy*; a
                // pointer to a derived class would throw.
                diveEnded = std::any_cast<BaseEnemy*>(body);
            });
        // Adds an empty effect where none is registered and leaves an existing one alone.
        if (!engine::Templates::Exists("Prefabs/Effects/BulletExplode"))
            engine::Templates::Register("Prefabs/Effects/BulletExplode", [](GameObject&) {});
        engine::Templates::Register("Prefabs/Bullets/PlayerTestShot", [](GameObject& root) {
            root.setTag("Bullet");
            root.setLayer(engine::LayerMask::NameToLayer("PlayerBullet"));
            root.AddComponent<engine::BoxCollider2D>()->setSize({0.2f, 0.2f});
            root.AddComponent<Bullet>();
        });
    }

    // A player projectile standing still at the position.
    Bullet* Shot(Vector3 position, float damage) {
        Bullet* shot = Pooling::Instance()->SpawnBullet<Bullet>("PlayerTestShot");
        // Speed 0 keeps the shot where it is put, so a hit depends on position alone.
        shot->Setup({0, 1}, 0, damage);
        shot->transform()->setPosition(position);
        return shot;
    }
    static float FlashAlpha(BaseEnemy* body) { return body->flashRenderer->color.a; }
    // Relies on the model being the first child of the body.
    static engine::Transform* Model(BaseEnemy* body) { return body->myTransform()->GetChild(0); }
};
} // namespace

TEST(Health, DamageToZeroKillsAndTheShareLeftIsAFraction) {
    struct Case {
        float health, damage;
        bool dead;
        float share;
    };
    // The share is the health left over the maximum of 100 and is not clamped: 100 - 130 gives
    // -0.3. With half a point left, a share of 0.005, the owner is still alive.
    for (Case c : {Case{100, 100, true, 0}, Case{100, 75, false, 0.25f}, Case{100, 130, true, -0.3f},
                   Case{100, 99.5f, false, 0.005f}}) {
        IHealth health{c.health, 100};
        EXPECT_EQ(health.TakeDamage(c.damage), c.dead) << c.damage;
        EXPECT_FLOAT_EQ(health.GetHealthLeftPercent(), c.share) << c.damage;
    }
}

TEST_F(BodyTest, APlayerShotHurtsOnlyABodyThatHasBeenSeen) {
    BaseEnemy* unseen = Spawn("Worker1", {0, 8, 0});
    Bullet* early = Shot({0, 8, 0}, 30);
    host.Step(3);
    EXPECT_FALSE(unseen->inScreen);
    EXPECT_FLOAT_EQ(unseen->health.CurrentHealth(), 100) << "above the screen it cannot be hit";
    EXPECT_TRUE(early->gameObject()->activeSelf()) << "the shot passes on";

    BaseEnemy* body = Spawn("Worker1", {0, 2, 0});
    Show(body);
    Bullet* hit = Shot({0, 2, 0}, 30);
    host.Step(2);
    EXPECT_FLOAT_EQ(body->health.CurrentHealth(), 70);
    EXPECT_TRUE(hit->inPool) << "the shot explodes and goes back to its store";
    EXPECT_GT(FlashAlpha(body), 0) << "a hit flashes";
    EXPECT_EQ(bodyQuestKills, 0);
}

TEST_F(BodyTest, TouchingTheShipHurtsTheShipAndLeavesTheBodyUnharmed) {
    ShipController* ship = match->PlayerShip();
    ship->invulnerable = false;
    BaseEnemy* body = Spawn("Worker1", {3, -2, 0});
    Show(body);
    // Shown away from the ship first, then moved onto it, so the contact happens to a body already
    // seen.
    body->myTransform()->setPosition(ship->myTransform()->position());
    host.Step(3);
    EXPECT_TRUE(ship->isDead);
    EXPECT_FLOAT_EQ(body->health.CurrentHealth(), 100);
    EXPECT_TRUE(body->gameObject()->activeSelf());
}

TEST_F(BodyTest, AKillExplodesOnceLeavesTheListAndEndsTheWaveEvenWhenHitAgainInTheSameStep) {
    BaseEnemy* body = Spawn("Worker1", {1, 1, 0}, 50);
    BaseEnemy* other = Spawn("Worker1", {-1, 1, 0}, 50);
    Show(body);
    // Each shot alone is enough for the 50 health, and both overlap the body, so the second meets
    // one already dead.
    Shot({1, 1, 0}, 50);
    Shot({1, 1, 0}, 50);
    host.Step(2);
    EXPECT_FALSE(body->gameObject()->activeSelf()) << "parked in the pool";
    EXPECT_EQ(ActiveCount("EnemyExplode"), 1) << "a dead body ignores the second hit";
    EXPECT_EQ(bodyQuestKills, 1);
    ASSERT_EQ(match->enemies.size(), 1u);
    EXPECT_EQ(waveEnds, 0);

    // The pointer is still good, since a killed body is parked and not destroyed.
    body->TakeDamage(1000);
    EXPECT_EQ(bodyQuestKills, 1) << "damage after death changes nothing";
    // The death of the last enemy empties the list, and that ends the wave; the first kill left
    // one body and posted nothing.
    other->TakeDamage(50);
    EXPECT_TRUE(match->enemies.empty());
    EXPECT_EQ(waveEnds, 1);
    EXPECT_EQ(bodyQuestKills, 2);
    host.StepSeconds(1.6);
    EXPECT_EQ(ActiveCount("EnemyExplode"), 0) << "explosions are parked again after 1.5 s";
}

TEST_F(BodyTest, TheHitFlashFadesOverAboutFiveFramesAndAllowsNoSecondMeanwhile) {
    BaseEnemy* body = Spawn("Worker1", {0, 0, 0});
    Show(body);
    body->HitFlash();
    EXPECT_FLOAT_EQ(FlashAlpha(body), 0.8f) << "full opacity less the first step of 0.2";
    body->HitFlash();
    EXPECT_FLOAT_EQ(FlashAlpha(body), 0.8f) << "no second flash while one fades";
    // From 0.8 in steps of 0.2 the fade needs four more frames; six leave a margin.
    host.Step(6);
    EXPECT_FALSE(body->flashing);
    EXPECT_FLOAT_EQ(FlashAlpha(body), 0);
}

TEST_F(BodyTest, TheBobMovesTheModelOnlyAndStopsWithOrWithoutAReturnToRest) {
    BaseEnemy* body = Spawn("Worker1", {0, 0, 0});
    Show(body);
    EXPECT_TRUE(body->isBobing);
    host.StepSeconds(0.5);
    EXPECT_EQ(body->myTransform()->position(), (Vector3{0, 0, 0})) << "the body stays put";
    float y = Model(body)->localPosition().y;
    EXPECT_NE(y, 0);
    // The exact height at this moment is not fixed by the test, which asks for some movement
    // within one and a half offsets.
    EXPECT_LE(std::abs(y), body->bobOffset * 1.5f);

    // The first argument switches the bob on or off; the second decides whether a stopped model
    // eases back to height 0.
    body->Bob(false, false);
    host.Step(2);
    float parked = Model(body)->localPosition().y;
    host.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Model(body)->localPosition().y, parked) << "stopped where it was";

    body->Bob(true, true);
    host.StepSeconds(0.3);
    body->Bob(false, true);
    host.StepSeconds(0.3);
    EXPECT_NEAR(Model(body)->localPosition().y, 0, 1e-4f) << "eased back to height 0";
}

TEST_F(BodyTest, AFloatingBodyLeavesPlayBelowTheScreenWithoutAKill) {
    // It starts 0.5 above the bottom edge and leaves play 1.5 below it, 2 units in all. At 4 units
    // a second it has covered 1.6 after 0.4 s and passes the limit at 0.5 s, before the second
    // check at 0.7 s.
    BaseEnemy* body = Spawn("Worker1", {0, Static::MinY() + 0.5f, 0});
    // Gold on board makes the later check on items mean something.
    body->goldCarry = 500;
    body->Floating(4);
    host.StepSeconds(0.4);
    EXPECT_TRUE(body->gameObject()->activeSelf()) << "still above the bottom less 1.5";
    host.StepSeconds(0.3);
    EXPECT_FALSE(body->gameObject()->activeSelf());
    EXPECT_FALSE(body->isFloating);
    EXPECT_TRUE(match->enemies.empty());
    EXPECT_EQ(bodyQuestKills, 0);
    EXPECT_EQ(ActiveCount("EnemyExplode"), 0);
    EXPECT_TRUE(match->items.empty()) << "no gold drops";
}

TEST_F(BodyTest, OnlyTheEndOfADivePostsDiveEnd) {
    BaseEnemy* body = Spawn("Worker1", {0, 0, 0});
    for (ActionType action : {ActionType::Shoot, ActionType::Stalk, ActionType::Retreat,
                              ActionType::ShootFree, ActionType::AimShoot}) {
        std::any args[] = {action};
        body->ActionEnd(args);
    }
    // An empty argument list is accepted and posts nothing.
    body->ActionEnd({});
    EXPECT_EQ(bodyDiveEnds, 0);
    std::any dive[] = {ActionType::Dive};
    body->ActionEnd(dive);
    EXPECT_EQ(bodyDiveEnds, 1);
    EXPECT_EQ(diveEnded, body);
}

TEST_F(BodyTest, ABodyIsFreeOnlyWhenItAndEveryBehaviourAreIdle) {
    BaseEnemy* body = Spawn("Worker1", {0, 0, 0});
    auto* first = body->gameObject()->AddComponent<BusyBehavior>();
    auto* second = body->gameObject()->AddComponent<BusyBehavior>();
    // The components are entered here by hand, since the record that Spawn makes lists no
    // behaviours.
    body->behaviors[BehaviorType::Dive] = first;
    body->behaviors[BehaviorType::Stalk] = second;
    struct Case {
        bool firstBusy, secondBusy, doing, free;
    };
    // One idle row, then a row for each single cause of being busy: the second behaviour, the
    // first, the body's own flag.
    for (Case c : {Case{false, false, false, true}, Case{false, true, false, false},
                   Case{true, false, false, false}, Case{false, false, true, false}}) {
        first->busy = c.firstBusy;
        second->busy = c.secondBusy;
        body->isDoingSomething = c.doing;
        EXPECT_EQ(body->isFree(), c.free) << c.firstBusy << c.secondBusy << c.doing;
    }
}

TEST_F(BodyTest, SetUpResetsAReusedBodyIncludingABusyFlagLeftFromASwap) {
    BaseEnemy* body = Spawn("Worker1", {0, 0, 0}, 60);
    // The old life leaves its mark in the fields checked below and ends with 40 of 60 health, so a
    // skipped reset would show on the second spawn.
    body->isDoingSomething = true;
    body->goldCarry = 40;
    body->atEndPoint = true;
    body->Floating(2);
    body->TakeDamage(20);
    match->RemoveEnemy(body, false);

    BaseEnemy* again = Spawn("Worker1", {0, 0, 0}, 90);
    // Without this match the checks below would look at a different body and prove nothing about
    // reuse.
    ASSERT_EQ(again, body) << "the pool hands the same object out again";
    EXPECT_TRUE(again->isFree());
    EXPECT_EQ(again->goldCarry, 0);
    EXPECT_FALSE(again->atEndPoint);
    EXPECT_FALSE(again->isFloating);
    EXPECT_FLOAT_EQ(again->health.CurrentHealth(), 90);
    EXPECT_FLOAT_EQ(again->health.MaxHealth(), 90);
    EXPECT_FLOAT_EQ(again->bulletSpeed, 2.5f);
    EXPECT_EQ(again->enemySlot.enemyPath.size(), 1u);
}

TEST_F(BodyTest, AnimationStatesSetTheAnimatorParameters) {
    BaseEnemy* body = Spawn("Worker1", {0, 0, 0});
    Show(body);
    engine::Animator* animator = body->animator;
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->enabled()) << "switched on when seen";

    // After the index, the flags stand for loop, end and start, as the three parameters read next
    // show. Those change at once, while the animator's state is read after a step.
    body->PlayAnimationState(AnimatorState::Action, 1, true, false, true);
    EXPECT_TRUE(animator->GetBool("ActionLoop"));
    EXPECT_FALSE(animator->GetBool("HasEnd"));
    EXPECT_TRUE(animator->GetBool("HasStart"));
    EXPECT_EQ(animator->GetInteger("ActionIndex"), 1);
    host.Step();
    EXPECT_EQ(animator->currentState(), "Action1");
    EXPECT_EQ(body->GetCurrentAnimation(), "Action1");

    body->PlayAnimationState(AnimatorState::Attack, 2, true, true, false);
    EXPECT_TRUE(animator->GetBool("AttackLoop"));
    EXPECT_EQ(animator->GetInteger("AttackIndex"), 2);
    body->ExitAttackLoop();
    EXPECT_FALSE(animator->GetBool("AttackLoop"));

    body->PlayAnimationState(AnimatorState::Stunned, 3, false, false, false);
    EXPECT_TRUE(animator->GetBool("Stunned"));
    EXPECT_EQ(animator->GetInteger("AnimIndex"), 3);

    // With its default arguments the call also clears the loop and stun flags set earlier, and the
    // animator is back in Idle after a step.
    body->PlayAnimationState(AnimatorState::Flying);
    EXPECT_TRUE(animator->GetBool("Flying"));
    EXPECT_FALSE(animator->GetBool("Stunned"));
    EXPECT_FALSE(animator->GetBool("ActionLoop"));
    host.Step();
    EXPECT_EQ(animator->currentState(), "Idle");

    body->PlayAnimationState(AnimatorState::Dead);
    EXPECT_TRUE(animator->GetBool("Dead"));
    host.Step();
    EXPECT_EQ(animator->currentState(), "Dead");
    EXPECT_FLOAT_EQ(body->GetAnimtionLengthByName("Action1"), 0.5f);
    // An unknown clip gives length 0 instead of failing.
    EXPECT_FLOAT_EQ(body->GetAnimtionLengthByName("NoSuchClip"), 0);
}
