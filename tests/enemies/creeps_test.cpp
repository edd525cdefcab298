/*
 * Tests how creeps carry out orders. Order passes an action to a creep, which for a shot shows its
 * charge, fires about half a second later into the match's bullet list and becomes free again; a
 * Crab told to aim turns to the ship first and back afterwards. Other tests cover orders without a
 * shot, death during the charge, the dive animation and the Stalker's lunge. Rows that share a
 * scene clear away their bodies and bullets, so the next row counts its own.
 */
#include "EnemyScene.h"

#include "enemies/Attack.h"
#include "enemies/creeps/Crab.h"
#include "enemies/creeps/Stalker.h"
#include "enemies/creeps/Worker.h"

#include "arena/Bullet.h"
#include "ships/craft/ShipController.h"

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"

#include <any>

using engine::Vector3;

namespace {
struct CreepTest : EnemyScene {
    static void Order(BaseEnemy* body, ActionType action) {
        // Action reads its order from a list of std::any, here with the action as the one entry.
        std::any args[] = {action};
        body->Action(args);
    }
    static engine::GameObject* Charge(BaseEnemy* body) {
        // The charge is looked up under the model, the body's first child, and has to exist there.
        return body->myTransform()->GetChild(0)->Find("Charge")->gameObject();
    }
};
} // namespace

TEST_F(CreepTest, EveryShotOrderGivesOneBulletStraightDownHalfASecondLater) {
    struct Case {
        const char* creep;
        ActionType order;
    };
    for (Case c : {Case{"Worker1", ActionType::Shoot}, Case{"Worker2", ActionType::ShootFree},
                   Case{"Worker3", ActionType::AimShoot}, Case{"Crab", ActionType::Shoot},
                   Case{"Soldier", ActionType::ShootFree}}) {
        SCOPED_TRACE(c.creep);
        BaseEnemy* body = Spawn(c.creep, {1, 2, 0});
        Show(body);
        Order(body, c.order);
        EXPECT_TRUE(Charge(body)->activeSelf()) << "the charge shows at once";
        // The two waits, 0.45 s and then 0.55 s in all, bracket the half second of the charge.
        host.StepSeconds(0.45);
        EXPECT_TRUE(LiveBullets().empty());
        host.StepSeconds(0.1);
        EXPECT_FALSE(Charge(body)->activeSelf());
        ASSERT_EQ(LiveBullets().size(), 1u);
        Bullet* bullet = LiveBullets().front();
        EXPECT_EQ(bullet->gameObject()->name(), "EnemyBullet");
        EXPECT_FLOAT_EQ(bullet->direction.x, 0);
        // The direction holds the movement per 0.02 s and not a unit vector: 2.5 * 0.02 = 0.05
        // downwards.
        EXPECT_FLOAT_EQ(bullet->direction.y, -2.5f * 0.02f) << "at the body's bullet speed";
        EXPECT_FLOAT_EQ(bullet->damage, 10);
        EXPECT_NEAR(bullet->myTransform()->rotationZ(), 0, 1e-3f);
        EXPECT_NEAR(bullet->myTransform()->position().x, 1, 1e-4f);
        match->RemoveEnemyBullet(bullet);
        match->RemoveEnemy(body, false);
    }
}

TEST_F(CreepTest, StalkAndRetreatOrdersAndAnyOrderToAStalkerFireNothing) {
    BaseEnemy* crab = Spawn("Crab", {-1, 2, 0});
    BaseEnemy* stalker = Spawn("Stalker", {1, 2, 0});
    Show(crab);
    Order(crab, ActionType::Stalk);
    Order(crab, ActionType::Retreat);
    // The Stalker gets the same three kinds of shot order that the creeps above obey and still
    // fires nothing.
    for (ActionType order : {ActionType::Shoot, ActionType::ShootFree, ActionType::AimShoot})
        Order(stalker, order);
    host.StepSeconds(1);
    EXPECT_TRUE(LiveBullets().empty());
    EXPECT_NEAR(crab->myTransform()->rotationZ(), 0, 1e-3f);
}

TEST_F(CreepTest, TheShootBehaviourIsBusyThroughTheChargeAndFreedWhenTheCreepDiesInIt) {
    for (const char* creep : {"Worker1", "Crab"}) {
        SCOPED_TRACE(creep);
        BaseEnemy* body = Spawn(creep, {0, 2, 0});
        auto* attack = body->GetComponent<Attack>();
        // A creep without an Attack gets one, and it is entered under Shoot so that isFree takes
        // account of it.
        if (!attack)
            attack = body->gameObject()->AddComponent<Attack>();
        body->behaviors[BehaviorType::Shoot] = attack;
        Show(body);

        Order(body, ActionType::Shoot);
        EXPECT_TRUE(attack->attacking);
        EXPECT_FALSE(body->isFree());
        host.StepSeconds(0.6);
        EXPECT_FALSE(attack->attacking) << "free again once the bullet is out";
        ASSERT_EQ(LiveBullets().size(), 1u);
        match->RemoveEnemyBullet(LiveBullets().front());

        Order(body, ActionType::Shoot);
        // Halfway through the charge, so the death has to cancel a shot that is already on its
        // way.
        host.StepSeconds(0.25);
        body->TakeDamage(1000);
        EXPECT_FALSE(attack->attacking);
        EXPECT_FALSE(Charge(body)->activeSelf());
        host.StepSeconds(0.5);
        EXPECT_TRUE(LiveBullets().empty()) << "a creep killed in its charge never fires";
    }
}

TEST_F(CreepTest, AnAimedShotTurnsTowardsTheShipAndFiresAtThreeQuartersSpeed) {
    struct Case {
        Vector3 ship;
        float turn;
    };
    // Ship straight below: no turn. Down and to the right: counter-clockwise, so -y points at it.
    for (Case c : {Case{{0, -4, 0}, 0}, Case{{2, -2, 0}, 18.435f}, Case{{-4, 0, 0}, -45}}) {
        SCOPED_TRACE(c.turn);
        match->PlayerShip()->myTransform()->setPosition(c.ship);
        BaseEnemy* crab = Spawn("Crab", {0, 4, 0});
        Show(crab);
        Order(crab, ActionType::AimShoot);
        EXPECT_FALSE(crab->isBobing) << "the bob stops for the turn";
        host.StepSeconds(0.3);
        // From (0, 4) to the ship at (2, -2) is 2 across and 6 down, and atan(2 / 6) is 18.435
        // degrees; 4 across and 4 down gives 45, negative to the left.
        EXPECT_NEAR(crab->myTransform()->rotationZ(), c.turn, 0.01f);
        EXPECT_TRUE(Charge(crab)->activeSelf()) << "the charge follows the turn";
        // Moved after the turn, so a shot aimed at the ship's present place would fail the
        // direction check.
        match->PlayerShip()->myTransform()->setPosition({3, 3, 0});
        host.StepSeconds(0.45);
        ASSERT_EQ(LiveBullets().size(), 1u);
        Bullet* bullet = LiveBullets().front();
        // The unit vector to the old position times 0.75 * 2.5 * 0.02 = 0.0375, the movement per
        // 0.02 s at three quarters speed.
        Vector3 aim = (c.ship - Vector3{0, 4, 0}).normalized() * (0.75f * 2.5f * 0.02f);
        EXPECT_NEAR(bullet->direction.x, aim.x, 1e-5f) << "at the ship where it stood when the turn began";
        EXPECT_NEAR(bullet->direction.y, aim.y, 1e-5f);
        host.StepSeconds(0.3);
        EXPECT_NEAR(crab->myTransform()->rotationZ(), 0, 0.01f);
        EXPECT_TRUE(crab->isBobing) << "the bob comes back after the turn home";
        match->RemoveEnemyBullet(bullet);
        match->RemoveEnemy(crab, false);
    }
}

TEST_F(CreepTest, ADiveLoopsTheActionAnimationUntilItEnds) {
    for (const char* creep : {"Worker1", "Dragonling", "Stalker"}) {
        SCOPED_TRACE(creep);
        BaseEnemy* body = Spawn(creep, {0, 1, 0});
        Show(body);
        if (body->GetComponent<Stalker>() == nullptr) {
            Order(body, ActionType::Dive);
            host.Step();
            EXPECT_EQ(body->animator->currentState(), "Action1");
        } else {
            // The Stalker's loop is started by hand instead of by an order, so ActionEnd has one
            // to stop here as well.
            body->PlayAnimationState(AnimatorState::Action, 1, true, false, false);
            host.Step();
        }
        std::any dive[] = {ActionType::Dive};
        body->ActionEnd(dive);
        host.Step();
        EXPECT_EQ(body->animator->currentState(), "Idle");
        match->RemoveEnemy(body, false);
    }
}

TEST_F(CreepTest, AStalkerShowsItsLungeAndClearsItWhenItDies) {
    auto* stalker = Spawn<Stalker>("Stalker", {0, 1, 0});
    Show(stalker);
    stalker->TriggerAnim(true);
    EXPECT_TRUE(stalker->animator->GetBool("1"));
    // An angle left over at death would show on the next spawn if it were not reset to 0.
    stalker->myTransform()->setRotationZ(40);
    stalker->TakeDamage(1000);
    EXPECT_FALSE(stalker->animator->GetBool("1"));
    auto* again = Spawn<Stalker>("Stalker", {0, 1, 0});
    // The same object has to come back, or the rotation check would say nothing about reuse.
    ASSERT_EQ(again, stalker);
    EXPECT_FLOAT_EQ(again->myTransform()->localRotationZ(), 0) << "its turn is undone when it comes back";
}
