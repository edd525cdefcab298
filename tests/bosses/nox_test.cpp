// Nox: the laser's pick among the meteors, a meteor's return (and only one after a charge it was
// shot down in), the ring shot's growth and life, the full fight to a won level, and a Nox taken from
// the pool again.
#include "bosses/Nox/NoxBehavior.h"
#include "bosses/Nox/NoxBullet.h"
#include "bosses/Nox/NoxMeteor.h"
#include "bosses/framework/Boss.h"
#include "bosses/framework/BossHitBox.h"
#include "core/Pooling.h"
#include "core/QuestEventDispatcher.h"
#include "core/Static.h"
#include "match/GameController.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Visibility.h"
#include "engine/shots/BaseShot.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
NoxBehavior* Nox(testsupport::BossFight& fight) {
    return dynamic_cast<NoxBehavior*>(fight.boss());
}

std::vector<NoxMeteor*> RingMeteors(const NoxBehavior& nox, const engine::Transform* ring) {
    std::vector<NoxMeteor*> meteors;
    for (const auto& meteor : nox.meteorRing)
        if (meteor->transform()->parent() == ring)
            meteors.push_back(meteor.get());
    return meteors;
}

// Counts the boss-kill reports on the quest bus.
struct NoxKillReports {
    int count = 0;
    NoxKillReports() {
        QuestEventDispatcher::Instance()->RegisterListener(
            EventID::NOTI_BOSS_KILLED,
            EventDispatcher::Callback(this, "kill", [this](const std::any&) { ++count; }));
    }
};

// Past the intro: the inner ring is in and the first phase has begun.
bool PastIntro(engine::testing::TestHost& host, NoxBehavior& nox) {
    return host.StepUntil(
        [&] {
            for (NoxMeteor* m : RingMeteors(nox, nox.cwRing.get()))
                if (!m->Available())
                    return false;
            return true;
        },
        10);
}

NoxBullet* LiveRing() {
    for (NoxBullet* ring : engine::FindObjectsOfType<NoxBullet>())
        if (ring->gameObject()->activeInHierarchy())
            return ring;
    return nullptr;
}
} // namespace

// The laser takes the nearest meteor it may target: on screen, left of its limit (0 for the outer
// ring), in its slot and not charging; on equal distances the earlier in the list (outer ring first).
TEST(NoxLaser, PicksTheNearestEligibleMeteorTiesToTheEarlier) {
    engine::testing::TestHost host{81};
    testsupport::BossFight fight(host, "Nox");
    ASSERT_TRUE(fight.Start());
    NoxBehavior* nox = Nox(fight);
    ASSERT_NE(nox, nullptr);
    fight.HoldFire(true);
    ASSERT_TRUE(PastIntro(host, *nox));
    nox->currcwRingRotateSpeed = nox->currccwRingRotateSpeed = 0;
    std::vector<NoxMeteor*> inner = RingMeteors(*nox, nox->cwRing.get());
    std::vector<NoxMeteor*> outer = RingMeteors(*nox, nox->ccwRing.get());
    outer[0]->ToPosition();
    host.StepSeconds(NoxMeteor::kMoveInTime + 0.1);
    ASSERT_TRUE(outer[0]->Available());
    for (size_t i = 1; i < outer.size(); ++i)
        outer[i]->Park();
    for (size_t i = 2; i < inner.size(); ++i)
        inner[i]->Park();
    NoxMeteor* a = inner[0];
    NoxMeteor* b = inner[1];
    NoxMeteor* far = outer[0];
    EXPECT_EQ(far->maxX, 0) << "an outer slot is only targeted left of the centre";
    EXPECT_EQ(a->maxX, Static::MaxX());
    const engine::Vector3 ship{0, -2, 0};
    struct Case {
        const char* what;
        engine::Vector3 at, bAt, farAt;
        NoxMeteor* want;
    };
    const engine::Vector3 away{-2.5f, 4, 0};
    const Case cases[] = {
        {"equal distances: the earlier", {1, -1, 0}, {-1, -1, 0}, away, a},
        {"the nearer", {1, 0, 0}, {-1, -1, 0}, away, b},
        {"off screen is never picked", {1, 0, 0}, {0, Static::MaxY() + 3, 0}, away, a},
        {"an outer meteor right of the centre is skipped", {2, 1, 0}, {-2, 1, 0}, {0.5f, -1.5f, 0}, a},
        {"an outer meteor left of the centre is taken, ahead of an equal inner one",
         {0.5f, -1.5f, 0},
         {2, 1, 0},
         {-0.5f, -1.5f, 0},
         far},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a->transform()->setPosition(c.at);
        b->transform()->setPosition(c.bAt);
        far->transform()->setPosition(c.farAt);
        engine::Visibility::Update();
        EXPECT_EQ(NoxBehavior::NearestExplodeable(nox->meteorRing, ship), c.want);
    }
    // Charging takes a meteor out of the choice; with none left there is nothing to fire at.
    a->transform()->setPosition({1, -1, 0});
    b->transform()->setPosition({-1, -1.5f, 0});
    far->Park();
    engine::Visibility::Update();
    b->ShootAndExplode();
    EXPECT_EQ(NoxBehavior::NearestExplodeable(nox->meteorRing, ship), a);
    a->ShootAndExplode();
    EXPECT_EQ(NoxBehavior::NearestExplodeable(nox->meteorRing, ship), nullptr);
}

// Shot down below its ring's centre, a meteor waits for its slot to turn above that line, however
// short its cool-down; shot down while it charges, it still bursts and comes back only once.
TEST(NoxMeteor, ReturnsFromAboveItsRingsCentreAndOnceAfterACharge) {
    engine::testing::TestHost host{82};
    testsupport::BossFight fight(host, "Nox");
    ASSERT_TRUE(fight.Start());
    NoxBehavior* nox = Nox(fight);
    ASSERT_NE(nox, nullptr);
    fight.HoldFire(true);
    ASSERT_TRUE(PastIntro(host, *nox));
    engine::Transform* ring = nox->cwRing.get();
    std::vector<NoxMeteor*> inner = RingMeteors(*nox, ring);
    EXPECT_FLOAT_EQ(inner[0]->respawnCoolDown, 0.25f);
    auto below = [&](NoxMeteor* m) { return m->transform()->position().y < ring->position().y - 0.5f; };
    NoxMeteor* low = nullptr;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            for (NoxMeteor* m : inner)
                if (below(m) && m->Available())
                    low = m;
            return low != nullptr;
        },
        20));
    auto shown = [](NoxMeteor* m) { return m->stone->gameObject()->activeSelf(); };
    low->TakeDamage(low->health.MaxHealth());
    EXPECT_FALSE(shown(low));
    EXPECT_FALSE(low->Available());
    double waited = 0;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            waited += 1.0 / 60;
            return shown(low);
        },
        30));
    EXPECT_GT(waited, 0.5) << "not back after its 0.25 s cool-down while below the centre";
    // Its slot, not where it flies in from, has turned to the centre line.
    const engine::Vector3 slot = ring->TransformPoint(low->myLocalPosition);
    EXPECT_GE(slot.y, ring->position().y - 0.1f);
    EXPECT_FLOAT_EQ(low->health.CurrentHealth(), low->health.MaxHealth());
    ASSERT_TRUE(host.StepUntil([&] { return low->Available(); }, 3));

    // Charged and then shot down: the burst still comes, and a single return follows.
    NoxMeteor* m = inner[1];
    ASSERT_TRUE(host.StepUntil([&] { return m->Available(); }, 5));
    m->ShootAndExplode();
    host.StepSeconds(0.2);
    m->TakeDamage(m->health.MaxHealth());
    EXPECT_FALSE(shown(m));
    ASSERT_TRUE(host.StepUntil([&] { return m->randomShot->shooting(); }, 1)) << "the burst";
    EXPECT_TRUE(m->Returning());
    int flightsIn = 0;
    float lastReach = m->transform()->localPosition().magnitude();
    // Long enough for the slot to come round above the centre line from anywhere on the ring.
    for (int i = 0; i < 60 * 28; ++i) {
        host.Step();
        const float reach = m->transform()->localPosition().magnitude();
        flightsIn += reach > lastReach + 5;
        lastReach = reach;
    }
    EXPECT_EQ(flightsIn, 1);
    EXPECT_TRUE(m->Available());
}

// The ring shot stays at the boss pointing where the ship was, reaches 12 × 3 in its 1.5 s, fades at
// its full length and is gone; touching the ship does not use it up.
TEST(NoxRing, GrowsTowardTheShipFadesAndIsGoneAfterItsTime) {
    engine::testing::TestHost host{83};
    testsupport::BossFight fight(host, "Nox");
    ASSERT_TRUE(fight.Start());
    NoxBehavior* nox = Nox(fight);
    ASSERT_NE(nox, nullptr);
    fight.HoldFire(true);
    NoxBullet* ring = nullptr;
    ASSERT_TRUE(host.StepUntil([&] { return (ring = LiveRing()) != nullptr; }, 15));
    const engine::Vector3 from = nox->transform()->position();
    const engine::Vector3 ship = GameController::Instance()->ShipTransform()->position();
    const float aim = std::atan2(ship.y - from.y, ship.x - from.x) * 180 / 3.14159265f;
    EXPECT_NEAR(std::remainder(ring->transform()->rotationZ() - aim, 360.f), 0, 3);
    EXPECT_NEAR((ring->transform()->position() - from).magnitude(), 0, 0.05f);
    ring->HitEnemy(nullptr);
    host.StepSeconds(1.25);
    EXPECT_TRUE(ring->gameObject()->activeInHierarchy()) << "a hit leaves it in play";
    EXPECT_NEAR((ring->transform()->position() - from).magnitude(), 0, 0.05f) << "it never moves";
    EXPECT_GT(ring->transform()->localScale().x, 11.5f);
    EXPECT_NEAR(ring->transform()->localScale().y / ring->transform()->localScale().x, 0.25f, 0.01f);
    ASSERT_TRUE(host.StepUntil([&] { return ring->spriteRenderer->color.a < 1; }, 0.3));
    ASSERT_TRUE(host.StepUntil([&] { return !ring->gameObject()->activeInHierarchy(); }, 0.3));
    EXPECT_LT(ring->spriteRenderer->color.a, 0.1f);
}

// The whole fight: the outer ring joins in the second phase, the rings speed up 1.5 and then 2.25
// times their base speed, the laser charges meteors, and the boss dies, is paid and leaves its
// meteors gone.
TEST(NoxFight, FightsThreePhasesAndIsWon) {
    engine::testing::TestHost host{84};
    testsupport::BossFight fight(host, "Nox");
    ASSERT_TRUE(fight.Start());
    NoxBehavior* nox = Nox(fight);
    ASSERT_NE(nox, nullptr);
    NoxKillReports kills;
    const float cw = nox->cwRingRotateSpeed, ccw = nox->ccwRingRotateSpeed;
    EXPECT_NEAR(cw, -15 * engine::Time::fixedDeltaTime(), 1e-5f) << "degrees per physics step";
    EXPECT_NEAR(ccw, 25 * engine::Time::fixedDeltaTime(), 1e-5f);
    fight.HoldFire(true);
    ASSERT_TRUE(PastIntro(host, *nox));
    for (NoxMeteor* m : RingMeteors(*nox, nox->ccwRing.get()))
        EXPECT_FALSE(m->gameObject()->activeSelf()) << "the outer ring waits for the second phase";
    EXPECT_GT(fight.ColourAtBody("nox.png", 0x45, 0x27, 0xa0, 1.2f), 200) << "the deep purple body";

    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(50000) > 0 && fight.phaseIndex() == 1; }, 10));
    ASSERT_TRUE(host.StepUntil([&] { return nox->currcwRingRotateSpeed != cw; }, 10));
    EXPECT_FLOAT_EQ(nox->currcwRingRotateSpeed, cw * 1.5f);
    EXPECT_FLOAT_EQ(nox->currccwRingRotateSpeed, ccw * 1.5f);
    for (NoxMeteor* m : RingMeteors(*nox, nox->ccwRing.get()))
        EXPECT_TRUE(m->gameObject()->activeSelf());
    // The laser charges a meteor about every 1.05 s.
    int charged = 0;
    std::vector<bool> wasAvailable;
    for (const auto& m : nox->meteorRing)
        wasAvailable.push_back(m->Available());
    for (int i = 0; i < 60 * 5; ++i) {
        host.Step();
        for (size_t k = 0; k < nox->meteorRing.size(); ++k) {
            const bool now = nox->meteorRing[k]->Available();
            charged += wasAvailable[k] && !now;
            wasAvailable[k] = now;
        }
    }
    EXPECT_GE(charged, 3);
    EXPECT_LE(charged, 6);

    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(50000) > 0 && fight.phaseIndex() == 2; }, 10));
    ASSERT_TRUE(host.StepUntil([&] { return nox->currcwRingRotateSpeed != cw * 1.5f; }, 10));
    EXPECT_FLOAT_EQ(nox->currcwRingRotateSpeed, cw * 2.25f) << "of the base speed, not of phase 2's";
    EXPECT_FLOAT_EQ(nox->currccwRingRotateSpeed, ccw * 2.25f);
    EXPECT_EQ(fight.FightToDeath(50000), (std::vector<int>{2}));
    for (const auto& m : nox->meteorRing)
        EXPECT_FALSE(m->Available() || m->stone->gameObject()->activeSelf()) << "every meteor exploded";
    for (const auto& [name, box] : nox->hitboxes)
        EXPECT_FALSE(box->simulated()) << name;
    EXPECT_EQ(kills.count, 1);
    testsupport::ExpectWonAndPaid(fight);
}

// A Nox taken from the pool again starts alive, with its meteors parked and its rings at base
// speed, and can be fought to a second death.
TEST(NoxFight, ANoxFromThePoolAgainIsAliveAndDiesAgain) {
    engine::testing::TestHost host{85};
    testsupport::BossFight fight(host, "Nox");
    ASSERT_TRUE(fight.Start());
    NoxBehavior* nox = Nox(fight);
    ASSERT_NE(nox, nullptr);
    NoxKillReports kills;
    fight.HoldFire(true);
    // Each phase is ended as soon as its hit boxes take damage, the last blow marking the death.
    ASSERT_TRUE(host.StepUntil(
        [&] {
            fight.HitCurrentPhase(50000);
            return fight.dead();
        },
        60));
    // The gold falls 5.25 s after the death and the body leaves 3 s later.
    host.StepSeconds(5.1);
    EXPECT_TRUE(GameController::Instance()->items.empty()) << "no gold yet";
    ASSERT_TRUE(host.StepUntil([] { return !GameController::Instance()->items.empty(); }, 0.4));
    host.StepSeconds(2.8);
    EXPECT_NE(fight.body(), nullptr);
    ASSERT_TRUE(host.StepUntil([&] { return fight.body() == nullptr; }, 0.5));
    const float cw = nox->cwRingRotateSpeed;

    engine::GameObject* again = Pooling::Instance()->SpawnEnemy("Nox", true);
    ASSERT_EQ(again->GetComponent<NoxBehavior>(), nox) << "the same body";
    again->transform()->setPosition({0, 2.5f, 0});
    again->GetComponent<Boss>()->SpawnBoss();
    EXPECT_FALSE(nox->Dead());
    EXPECT_FLOAT_EQ(nox->currcwRingRotateSpeed, cw);
    for (const auto& m : nox->meteorRing)
        EXPECT_FALSE(m->gameObject()->activeSelf());
    nox->StartBehavior();
    ASSERT_TRUE(PastIntro(host, *nox));
    EXPECT_FALSE(nox->Dead());
    std::vector<int> phases;
    for (int i = 0; i < 400 && !nox->Dead(); ++i) {
        if (phases.empty() || phases.back() != nox->currentPhaseIndex)
            phases.push_back(nox->currentPhaseIndex);
        const std::vector<std::string> names = nox->currentPhase->hitBoxNames;
        for (const std::string& name : names)
            if (BossHitBox* box = nox->HitBox(name);
                box && !box->invulnerable && !box->isBroken && !nox->Dead())
                box->TakeDamage(50000);
        host.StepSeconds(0.25);
    }
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(nox->Dead());
    EXPECT_EQ(kills.count, 2);
}
