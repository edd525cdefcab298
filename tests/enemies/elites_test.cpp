// The elites in a bare level scene: their attack timings, their companions (beams, shields, zones,
// missiles, boxes) and what their deaths do to objects the pool may have handed on.
#include "EnemyScene.h"

#include "arena/EventAniCatcher.h"
#include "enemies/Curve.h"
#include "enemies/LaserBeamUmpire.h"
#include "enemies/elites/BearerShield.h"
#include "enemies/elites/GravoxElite.h"
#include "enemies/elites/Shell.h"
#include "enemies/elites/ShieldBearer.h"
#include "enemies/elites/SlowZone.h"
#include "enemies/elites/Tanker.h"
#include "enemies/elites/ToxicZone.h"
#include "enemies/elites/Umpire.h"
#include "enemies/elites/Vampire.h"
#include "enemies/elites/Voodoo.h"
#include "enemies/elites/VoodooMissile.h"

#include "arena/LaserBeam.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "ships/craft/ShipController.h"

#include "engine/io/Log.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"

#include <any>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

using engine::Vector2;
using engine::Vector3;

namespace {
// Adds to the enemy scene what the elite tests share: spawning on screen, the Shoot order, a sure
// kill and a count of pooled objects. Tests that need the ship to be hit switch its box collider
// on again themselves.
struct EliteTest : EnemyScene {
    EliteTest() {
        ship = match->PlayerShip();
        // The ship stays out of harm unless a test puts it in the way.
        ship->GetComponent<engine::BoxCollider2D>()->setEnabled(false);
    }
    // Brought in from above the screen as its entry path would, so that a body the pool hands out
    // again is seen coming on screen afresh.
    template <typename T> T* Elite(const char* name, Vector3 place, float hp = 100000) {
        // The body starts at y = 20 and gets one step there before it is moved to its place, so a
        // reused body is first noticed off screen. Skipping that step would let it keep its
        // on-screen state from its previous use.
        auto* body = Spawn<T>(name, {place.x, 20, 0}, hp);
        host.Step();
        body->myTransform()->setPosition(place);
        Show(body);
        return body;
    }
    static void Order(BaseEnemy* body) {
        std::any args[] = {ActionType::Shoot};
        body->Action(args);
    }
    // The damage is far above the default 100000 health, so one call kills whatever Elite spawned.
    static void Kill(BaseEnemy* body) { body->TakeDamage(1e9f); }
    // Distinct hand-outs of active objects of that name seen since the last reset.
    struct HandOuts {
        // The pool's serial is part of the key because the pool hands the same object out again.
        // One bullet object fired in two volleys then counts as two hand-outs, where a set of
        // pointers would count one.
        std::set<std::pair<const engine::GameObject*, uint64_t>> seen;
        // Takes a sample of this moment, so it has to be called after each step: an object that
        // comes and goes between two calls is missed. Empty entries of the object list are
        // skipped.
        void Look(const std::string& name) {
            for (engine::GameObject* object : engine::GameObject::All())
                if (object && object->activeInHierarchy() && object->name() == name)
                    seen.insert({object, Pooling::Instance()->Serial(object)});
        }
    };
    ShipController* ship = nullptr;
};

// Looks at the object's own active flag, not at its parents, so an object that is merely under an
// inactive parent does not count as parked.
bool Parked(const engine::GameObject* object) {
    return !object->activeSelf();
}
} // namespace

// ---- Tanker ----

TEST_F(EliteTest, TankerLasersComeEveryFourSecondsOrSoNeverOverlapAndAnOrderDoesNotHoldThem) {
    std::vector<Tanker*> tankers;
    for (float x : {-2.0f, 0.0f, 2.0f})
        tankers.push_back(Elite<Tanker>("Tanker", {x, 3, 0}));
    Order(tankers[1]); // busy from an order before the release: the mend keeps its lasers coming
    for (Tanker* tanker : tankers)
        tanker->StartSelfBehavior();
    std::vector<std::vector<double>> turns(3), beams(3);
    // The busy flags start as true so that a tanker already turned in the first frame is not taken
    // for one that has just begun. The beam flags start as false, so a beam burning in the first
    // frame would be recorded.
    std::vector<bool> wasBusy(3, true), wasBeam(3, false);
    // The length of 10.2 s fits exactly two lasers. The second starts at the latest at 5.05 + 4.85
    // = 9.9 s, and a third could not start before 4.15 + 2 x 3.95 = 12.05 s.
    for (double t = 0; t < 10.2; t += 1.0 / 60) {
        host.Step();
        for (size_t i = 0; i < 3; ++i) {
            bool beam = tankers[i]->laser->shooting;
            // Records the change from off to on, so a beam that burns for many frames gives one
            // start time.
            if (beam && !wasBeam[i])
                beams[i].push_back(t);
            wasBeam[i] = beam;
            bool turning = std::fabs(tankers[i]->myTransform()->localRotationZ()) > 1e-3f || beam;
            if (turning && wasBusy[i] == false)
                turns[i].push_back(t);
            wasBusy[i] = turning;
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(beams[i].size(), 2u) << "tanker " << i;
        // The first laser comes after a wait of 3.95 to 4.85 s plus 0.2 s of turning; the further
        // 0.05 s on either side absorbs frame rounding.
        EXPECT_GE(beams[i][0], 3.95 + 0.2 - 0.05) << "first laser after its turn, tanker " << i;
        EXPECT_LE(beams[i][0], 4.85 + 0.2 + 0.05) << "tanker " << i;
        EXPECT_GE(beams[i][1] - beams[i][0], 3.95 - 0.05) << "the next laser waits for the last to end";
        EXPECT_LE(beams[i][1] - beams[i][0], 4.85 + 0.05);
    }
    host.StepUntil([&] { return !tankers[1]->laser->shooting; }, 3);
    EXPECT_TRUE(tankers[1]->isFree()) << "the order's busy mark ends with its own laser";
}

// Tanker, creep and ship stand on one vertical line at y = 3, 0 and -3. Aiming at the ship
// therefore needs no turn and leads the beam through the creep.
TEST_F(EliteTest, TankerBeamKillsTheShipBelowAndHurtsAnEnemyInItsWay) {
    auto* tanker = Elite<Tanker>("Tanker", {0, 3, 0});
    auto* creep = Elite<BaseEnemy>("Worker1", {0, 0, 0}, 1000);
    ship->myTransform()->setPosition({0, -3, 0});
    tanker->StartSelfBehavior();
    ASSERT_TRUE(host.StepUntil([&] { return tanker->laser->shooting; }, 5.5));
    host.StepSeconds(0.75 + 0.5);
    // The loss must exceed 0.4 s worth of the tanker's damage, a little less than the last half
    // second of the wait above.
    EXPECT_LT(creep->health.CurrentHealth(), 1000 - tanker->damage * 0.4f) << "burnt by damage per second";
    EXPECT_NEAR(tanker->myTransform()->localRotationZ(), 0, 0.5f) << "the ship straight below: no turn";
}

// ---- Shell ----

namespace {
// A copy of the Shell's state machine whose attack clip raises nothing.
std::shared_ptr<const engine::AnimatorController> WithoutEvents(const engine::Animator& animator) {
    // The animator's controller is shared and const, so the events are cleared in a copy. The
    // clips are held by value in it, which leaves the original's events in place for other Shells.
    auto copy = std::make_shared<engine::AnimatorController>(*animator.controller());
    for (auto& [slot, clip] : copy->clips)
        clip.events.clear();
    return copy;
}
} // namespace

// isBothShooting spans the whole series and isShooting a single volley, so rising edges of the
// second are counted until the first drops. The predicate runs once per step and doubles as the
// sampler for the bullets.
TEST_F(EliteTest, ShellFiresThreeVolleysASeriesAimedAtTheShipWhereTheVolleyStarts) {
    auto* shell = Elite<Shell>("Shell", {0, 3, 0});
    ship->myTransform()->setPosition({3, -4, 0});
    int volleys = 0;
    bool aiming = false;
    HandOuts bullets;
    shell->StartSelfBehavior();
    ASSERT_TRUE(host.StepUntil(
        [&] {
            if (shell->isShooting && !aiming)
                ++volleys;
            aiming = shell->isShooting;
            bullets.Look("ShellBullet");
            return !shell->isBothShooting;
        },
        4));
    EXPECT_EQ(volleys, 3);
    EXPECT_EQ(bullets.seen.size(), 3u * 2 * 3) << "two guns of three a volley";
    EXPECT_NEAR(shell->target_shooter->transform()->position().x, 3, 1e-3f);
    EXPECT_NEAR(shell->myTransform()->GetChild(0)->localRotationZ(), 0, 0.5f)
        << "turned back after the series";
}

TEST_F(EliteTest, AShellWithoutItsEventGoesOnAfterTheTimeOutAndALateEventFiresNothing) {
    auto* shell = Elite<Shell>("Shell", {0, 3, 0});
    // The controller is swapped before the behaviour is released, so the very first volley already
    // has to do without the event. The series is then given 8 s where one with events gets 4.
    shell->animator->setController(WithoutEvents(*shell->animator));
    HandOuts bullets;
    shell->StartSelfBehavior();
    ASSERT_TRUE(host.StepUntil(
        [&] {
            bullets.Look("ShellBullet");
            return !shell->isBothShooting;
        },
        8))
        << "a series ends although the clip never raised Action1";
    EXPECT_EQ(bullets.seen.size(), 18u) << "each volley fired by the time-out";
    // An Action1 arriving now, between series, has no volley waiting for it.
    shell->eventAniCatcher->Action1();
    host.Step();
    HandOuts after;
    after.Look("ShellBullet");
    // A new shot from a reused bullet would carry a new serial and so be absent from the earlier
    // set. Bullets of the series that are still flying are found in it and pass.
    for (const auto& seen : after.seen)
        EXPECT_TRUE(bullets.seen.count(seen)) << "a late event fired a volley";
}

// The two bullets are only 0.05 apart, so they overlap from the first step. The second half puts a
// fresh bullet 0.1 inside the right edge, where two steps are enough for it to explode.
TEST_F(EliteTest, AShellBulletEatsPlayerBulletsAndExplodesFromTheExplosionStoreNearAnEdge) {
    Bullet* eater = Pooling::Instance()->SpawnBullet<Bullet>("ShellBullet");
    eater->transform()->setPosition({0, 0, 0});
    Bullet* shot = Pooling::Instance()->SpawnBullet<Bullet>("ValiantBullet");
    shot->transform()->setPosition({0, 0.05f, 0});
    host.Step(2);
    EXPECT_TRUE(shot->inPool) << "the player's bullet is used up";
    EXPECT_FALSE(eater->inPool) << "the Shell bullet flies on";

    Bullet* bullet = Pooling::Instance()->SpawnBullet<Bullet>("ShellBullet");
    bullet->transform()->setPosition({Static::MaxX() - 0.1f, 0, 0});
    host.Step(2);
    EXPECT_TRUE(bullet->inPool) << "back in the bullet store";
    EXPECT_EQ(ActiveCount("ShellBulletExplode"), 1) << "its explosion, from the explosion store";
}

// ---- Shield bearer ----

TEST_F(EliteTest, TheShieldStandsUnderTheLowestFreeEnemyAfterItsTravelWithHealthByTheWave) {
    // The wave's factor of 2 turns the shield's 3000 health into 6000. It is set before the bearer
    // is released because the shield gets its health when it is sent out.
    auto difficult = std::make_shared<Difficult>();
    difficult->mobHP = 2;
    match->waveLists.back().waveDifficult = difficult;
    auto* bearer = Elite<ShieldBearer>("ShieldBearer", {1, 4, 0});
    Elite<BaseEnemy>("Worker1", {-1, 2, 0});
    auto* busy = Elite<Tanker>("Tanker", {2, -1, 0});
    Order(busy); // not free: ignored
    bearer->StartSelfBehavior();
    host.Step();
    BearerShield* shield = bearer->bearerShield.get();
    ASSERT_NE(shield, nullptr);
    EXPECT_FALSE(shield->boxCollider->enabled()) << "untouchable while it travels";
    // The shield leaves from the bearer's height 4 and stops 1.5 below the free worker at y = 2,
    // so at 0.5. At 10 units a second these 3.5 units take 0.35 s. The busy tanker at y = -1 would
    // have drawn it lower.
    const float travel = (4 - (2 - 1.5f)) / 10;
    host.StepSeconds(travel);
    EXPECT_NEAR(shield->myTransform()->position().y, 0.5f, 1e-3f);
    // The shield keeps the bearer's x of 1; the worker at x = -1 decides the height alone.
    EXPECT_NEAR(shield->myTransform()->position().x, 1, 0.05f);
    EXPECT_FLOAT_EQ(shield->health.MaxHealth(), 3000 * 2);
    host.StepSeconds(0.5 + 0.1);
    EXPECT_TRUE(shield->boxCollider->enabled()) << "standing once unfolded";
    // Exactly the scaled maximum, so this single hit breaks the shield.
    shield->TakeDamage(6000);
    EXPECT_TRUE(Parked(shield->gameObject()));
    EXPECT_FALSE(bearer->shielding);
    EXPECT_EQ(ActiveCount("ShieldBearer_Ex"), 1);
}

// After its shield breaks, the first bearer may still refer to an object that the pool has since
// given to the second. Its death must tell the two uses apart, or it would break a shield that now
// belongs to another.
TEST_F(EliteTest, AShieldAloneIsPutUnderItsBearerAndABearerKilledBreaksOnlyAShieldStillItsOwn) {
    auto* first = Elite<ShieldBearer>("ShieldBearer", {-2, 4, 0});
    first->StartSelfBehavior();
    host.StepSeconds(0.2);
    BearerShield* shield = first->bearerShield.get();
    EXPECT_NEAR(shield->myTransform()->position().y, 4 - 1.5f, 1e-3f) << "no enemy below: 1.5 under itself";
    // Travel takes 1.5 / 10 = 0.15 s and unfolding 0.5 s, so after 0.8 s in total the shield
    // stands and can be hit.
    host.StepSeconds(0.6);
    shield->TakeDamage(1e9f);
    ASSERT_TRUE(Parked(shield->gameObject()));
    auto* second = Elite<ShieldBearer>("ShieldBearer", {2, 4, 0});
    second->StartSelfBehavior();
    host.StepSeconds(0.8);
    ASSERT_EQ(second->bearerShield.get(), shield) << "the pool hands the same shield on";
    Kill(first);
    EXPECT_FALSE(Parked(shield->gameObject())) << "the first bearer's death leaves it alone";
    Kill(second);
    EXPECT_TRUE(Parked(shield->gameObject()));
}

// ---- Umpire ----

TEST_F(EliteTest, UmpireLampsCountDamageAndTheJumpStartsTheCountAfresh) {
    // The lamps light at 200, 500 and 800 damage. The rows test both sides of the first and last
    // threshold, and 500 and 799 hold the second lamp across its range. Each row uses a freshly
    // spawned umpire because damage adds up over a life.
    const std::pair<float, int> table[] = {{199, 0}, {200, 1}, {500, 2}, {799, 2}, {800, 3}};
    for (auto [damage, lamps] : table) {
        auto* umpire = Elite<Umpire>("Umpire", {0, 2, 0});
        umpire->TakeDamage(damage);
        EXPECT_EQ(umpire->ledDame, lamps) << damage;
        EXPECT_EQ(umpire->led1->activeSelf(), lamps >= 1) << damage;
        EXPECT_EQ(umpire->led3->activeSelf(), lamps >= 3) << damage;
        EXPECT_EQ(umpire->moveTopBottom, damage >= 800) << damage;
        match->RemoveEnemy(umpire, false);
    }
    auto* umpire = Elite<Umpire>("Umpire", {0, 0, 0});
    umpire->StartSelfBehavior();
    umpire->TakeDamage(800);
    const float y = umpire->myTransform()->position().y;
    // The count has to outlast the first 0.7 s of the jump and be cleared by 0.8 s, together with
    // the damage summed for it.
    host.StepSeconds(0.7);
    EXPECT_GT(umpire->myTransform()->position().y, y + 0.5f) << "jumping up";
    EXPECT_EQ(umpire->ledDame, 3);
    host.StepSeconds(0.1);
    EXPECT_EQ(umpire->ledDame, 0);
    EXPECT_FLOAT_EQ(umpire->sumDameLed, 0);
}

TEST_F(EliteTest, AReusedUmpireBurnsItsBeamsAgainAndWaitsForItsReleaseBeforeMoving) {
    auto* umpire = Elite<Umpire>("Umpire", {0, 2, 0});
    umpire->StartSelfBehavior();
    host.StepSeconds(0.5);
    match->RemoveEnemy(umpire, false);
    // The second use is deliberately not released with StartSelfBehavior: the beams must burn
    // without it, while movement has to wait for it.
    auto* again = Elite<Umpire>("Umpire", {1, 3, 0});
    ASSERT_EQ(again, umpire) << "the pool hands the same body out";
    host.StepSeconds(0.5);
    EXPECT_TRUE(again->leftLazer->shooting);
    EXPECT_TRUE(again->rightLazer->shooting);
    EXPECT_TRUE(again->leftLazer->lineRenderer->enabled());
    EXPECT_FALSE(again->canMove);
    EXPECT_NEAR(again->myTransform()->position().x, 1, 1e-3f) << "still during its entry";
}

TEST_F(EliteTest, UmpireBeamsReachTheWallsAtItsHeightAndHitTheShip) {
    // Umpire and ship share the height y = 1, so the left beam on its way to the wall passes
    // through the ship. Both the collider and the vulnerability must be on for the hit to count.
    auto* umpire = Elite<Umpire>("Umpire", {0, 1, 0});
    ship->GetComponent<engine::BoxCollider2D>()->setEnabled(true);
    ship->invulnerable = false;
    ship->myTransform()->setPosition({-3, 1, 0});
    host.StepSeconds(0.3);
    engine::LineRenderer* beam = umpire->leftLazer->lineRenderer;
    EXPECT_NEAR(beam->GetPosition(1).x, -Static::MaxX(), 1e-3f);
    EXPECT_NEAR(beam->GetPosition(1).y, 1, 1e-3f);
    EXPECT_TRUE(ship->isDead);
}

// ---- Voodoo ----

TEST_F(EliteTest, TheSlowZoneSlowsTheShipAtOnceAndItRecoversInNineTenthsOfASecond) {
    auto* voodoo = Elite<Voodoo>("Voodoo", {0, 4, 0});
    ship->GetComponent<engine::BoxCollider2D>()->setEnabled(true);
    ship->myTransform()->setPosition({0, -2, 0});
    voodoo->StartSelfBehavior();
    host.Step(2);
    EXPECT_FLOAT_EQ(ship->SlowModifier(), 0.1f);
    // Moving the ship out of the zone starts the recovery, and the single step lets the exit be
    // noticed. The modifier is then still below 1 after 0.85 s and back at 1 after 0.95 s.
    ship->myTransform()->setPosition({3, -5, 0});
    host.Step();
    host.StepSeconds(0.85);
    EXPECT_LT(ship->SlowModifier(), 1);
    host.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(ship->SlowModifier(), 1);
}

TEST_F(EliteTest, AVoodooMissileTurnsHardAtLaunchAndEverLess) {
    auto* missile =
        Pooling::Instance()->SpawnObject("VoodooMissile", "Bullets/")->GetComponent<VoodooMissile>();
    missile->transform()->setPosition({0, 3, 0});
    missile->Shoot(ship->myTransform(), {0, -1, 0}, 0, false);
    EXPECT_FLOAT_EQ(missile->rotateSpeed, 540);
    host.StepSeconds(0.25);
    EXPECT_NEAR(missile->rotateSpeed, 200, 25);
    host.StepSeconds(1);
    EXPECT_NEAR(missile->rotateSpeed, 0, 25);
}

TEST_F(EliteTest, AVoodooKilledGivesBackOnlyAZoneStillItsOwn) {
    auto* first = Elite<Voodoo>("Voodoo", {-2, 4, 0});
    first->StartSelfBehavior();
    host.Step();
    SlowZone* zone = first->slowZone.get();
    ASSERT_NE(zone, nullptr);
    // The zone goes back by hand while the first Voodoo still refers to it. The second then
    // receives the same object, and the first one's death must not park it.
    Pooling::Instance()->ReturnObject("SlowZone", zone->gameObject(), 0); // its time is up
    auto* second = Elite<Voodoo>("Voodoo", {2, 4, 0});
    second->StartSelfBehavior();
    host.Step();
    ASSERT_EQ(second->slowZone.get(), zone);
    Kill(first);
    EXPECT_FALSE(Parked(zone->gameObject()));
    Kill(second);
    EXPECT_TRUE(Parked(zone->gameObject()));
}

// ---- Vampire ----

TEST_F(EliteTest, TheVampireSweepsOnThreeLinesEachOneStepLowerAndReturnsToItsPlace) {
    auto* vampire = Elite<Vampire>("Vampire", {1, 3, 0});
    const float dy = (std::fabs(Static::MinY()) + 1) / 3;
    vampire->StartSelfBehavior();
    std::vector<float> lines;
    bool warned = false;
    // The height is noted in the frame the warning appears, once per sweep. Running into the 10 s
    // limit is not checked here; too few lines fail the assertion that follows.
    host.StepUntil(
        [&] {
            bool now = vampire->aoeWarning->gameObject()->activeSelf();
            if (now && !warned)
                lines.push_back(vampire->myTransform()->position().y);
            warned = now;
            return lines.size() == 3 && !vampire->isAttackSwarn;
        },
        10);
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(lines[static_cast<size_t>(i)], 3 - dy * static_cast<float>(i + 1), 1e-3f) << i;
    host.StepSeconds(1.05);
    EXPECT_NEAR(vampire->myTransform()->position().x, 1, 1e-2f);
    EXPECT_NEAR(vampire->myTransform()->position().y, 3, 1e-3f);
}

// ---- Gravox elite and toxic zones ----

TEST_F(EliteTest, TheGravoxMarkLeansFromAWallAndStaysBetweenTheFloorAndTheElite) {
    auto* gravox = Elite<GravoxElite>("GravoxElite", {0, 2, 0});
    struct Case {
        Vector3 shipAt;
        float minAngle, maxAngle;
        const char* what;
    } cases[] = {
        {{Static::MaxX() - 0.5f, -3, 0}, 90, 130, "by the right wall"},
        {{-Static::MaxX() + 0.5f, -3, 0}, 60, 90, "by the left wall"},
    };
    // The mark may fall anywhere within a range of angles and distances, so each wall is tried 20
    // times. Angles count counter-clockwise from the right: above 90 leans left, away from the
    // right wall, and below 90 leans right.
    for (const Case& c : cases)
        for (int i = 0; i < 20; ++i) {
            ship->myTransform()->setPosition(c.shipAt);
            Vector2 mark = gravox->GetToxicZoneTargetPosition(gravox->spawnButtlet);
            Vector2 off = mark - Vector2(c.shipAt);
            float angle = std::atan2(off.y, off.x) * 180 / 3.14159265f;
            EXPECT_GE(angle, c.minAngle - 0.5f) << c.what;
            EXPECT_LE(angle, c.maxAngle + 0.5f) << c.what;
            EXPECT_GE(off.magnitude(), 2 - 1e-3f) << c.what;
            EXPECT_LE(off.magnitude(), 2.5f + 1e-3f) << c.what;
        }
    ship->myTransform()->setPosition({0, -Static::MaxY(), 0});
    EXPECT_GE(gravox->GetToxicZoneTargetPosition(gravox->spawnButtlet).y, -(Static::MaxY() - 1.5f) - 1e-3f)
        << "raised off the floor";
    // Two units or so above this ship would be higher than the elite at y = 2. The limit of 2.5
    // below the elite wins and puts the mark at -0.5, even below the ship.
    ship->myTransform()->setPosition({0, 1, 0});
    EXPECT_FLOAT_EQ(gravox->GetToxicZoneTargetPosition(gravox->spawnButtlet).y, 2 - 2.5f)
        << "lowered under the elite";
    EXPECT_EQ(Curve::GetQuadraticBezierCurve(7.0f / 7, {}, {1, 1, 0}, {7, 0, 0}).size(), 50u)
        << "a 7-unit throw flies 50 frames";
}

TEST_F(EliteTest, AThrowMarksLandsAndDriftsAndAGravoxKilledMidThrowGivesBackZoneAndBox) {
    auto* gravox = Elite<GravoxElite>("GravoxElite", {0, 3, 0});
    ship->myTransform()->setPosition({0, -4, 0});
    gravox->StartSelfBehavior();
    host.StepSeconds(1.05);
    ToxicZone* zone = gravox->toxicZone.get();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->markingRing->activeSelf());
    EXPECT_FALSE(zone->circleCollider->enabled()) << "a warning only";
    ASSERT_TRUE(host.StepUntil(
        [&] { return gravox->goBullet && gravox->goBullet->gameObject()->activeSelf(); }, 2.5));
    // The box is remembered before the kill because the check afterwards must not depend on the
    // dead elite still referring to it.
    engine::GameObject* box = gravox->goBullet->gameObject();
    Kill(gravox);
    EXPECT_TRUE(Parked(zone->gameObject())) << "the zone given back";
    EXPECT_TRUE(Parked(box)) << "the box given back";
    EXPECT_EQ(zone->transform()->parent(), Pooling::Instance()->myTransform()->Find("ToxicZoneGravoxElite"))
        << "parked in the pool, not destroyed";

    auto* next = Elite<GravoxElite>("GravoxElite", {0, 3, 0});
    next->StartSelfBehavior();
    // The throw is over when the elite no longer shoots and the zone's collider is on. Until then
    // the zone is a mark without effect.
    ASSERT_TRUE(host.StepUntil(
        [&] { return !next->shooting && next->toxicZone && next->toxicZone->circleCollider->enabled(); }, 5))
        << "the throw lands and the zone goes live";
    const float y = next->toxicZone->transform()->position().y;
    host.StepSeconds(0.5);
    EXPECT_NEAR(next->toxicZone->transform()->position().y, y - 1, 0.05f) << "drifting down 2 a second";
}
