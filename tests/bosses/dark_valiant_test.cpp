// Dark Valiant: its hops between hover points, the main gun and turret, the pick-ups its stuns draw
// in, the missile's fading turn rate, the dive with its four passes and its one return, and the full
// fight to a won level.
#include "bosses/DarkValiant/DarkValiantBehavior.h"
#include "bosses/DarkValiant/DarkValiantBullet.h"
#include "bosses/DarkValiant/DarkValiantMissile.h"
#include "core/LocalizationManager.h"
#include "core/Pooling.h"
#include "core/QuestEventDispatcher.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"
#include "match/GameController.h"
#include "ui/UIInGame.h"

#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
DarkValiantBehavior* Valiant(testsupport::BossFight& fight) {
    return dynamic_cast<DarkValiantBehavior*>(fight.boss());
}

int DarkValiantActiveNamed(const char* name) {
    int count = 0;
    for (engine::SpriteRenderer* sprite : engine::FindObjectsOfType<engine::SpriteRenderer>())
        if (sprite->gameObject()->name() == name)
            ++count;
    return count;
}
} // namespace

TEST(DarkValiantDive, ComesStraightDownOnAShipUnderItAndBackInFromTheSideItLeft) {
    const engine::Vector3 at{1, 2, 0};
    const engine::Vector3 same = DarkValiantBehavior::Heading(at, at);
    EXPECT_FLOAT_EQ(same.x, 0);
    EXPECT_FLOAT_EQ(same.y, -1) << "a ship right at the boss: straight down";
    const engine::Vector3 slanted = DarkValiantBehavior::Heading(at, {4, -2, 0});
    EXPECT_NEAR(slanted.x, 0.6f, 1e-5f);
    EXPECT_NEAR(slanted.y, -0.8f, 1e-5f);

    constexpr float maxX = 5, maxY = 8, rangeX = 7;
    struct Case {
        const char* what;
        bool leftOnRight;
        float y;
        float minX, maxX;
    };
    const Case cases[] = {
        {"right, within the height: the right edge", true, 3, maxX, maxX},
        {"left, within the height: the left edge", false, -7.9f, -maxX, -maxX},
        {"right, above the screen: anywhere on the right half", true, 9, 0, rangeX},
        {"left, below the screen", false, -8, -rangeX, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 20; ++i) {
            const engine::Vector3 p =
                DarkValiantBehavior::ReentryPoint(c.leftOnRight, c.y, maxX, maxY, rangeX);
            EXPECT_GE(p.x, c.minX);
            EXPECT_LE(p.x, c.maxX);
            EXPECT_FLOAT_EQ(p.y, c.y);
        }
    }
}

// Phase 1 without the ship's guns: hops that never repeat a point and always cross to the other half,
// a main-gun salvo aimed after each, and turret rings of 72 shots stepping 14.4° clockwise.
TEST(DarkValiantFight, HopsSidesAimsItsMainGunAndSpraysTurretRings) {
    engine::testing::TestHost host{41};
    testsupport::BossFight fight(host, "DarkValiant");
    ASSERT_TRUE(fight.Start());
    DarkValiantBehavior* valiant = Valiant(fight);
    ASSERT_NE(valiant, nullptr);
    fight.HoldFire(true);
    engine::Transform* body = fight.body()->transform();
    int hops = 0;
    int lastIndex = valiant->positionIndex;
    bool wasMoving = false;
    // Where the boss rested before the hop under way (the first starts with the fight).
    float restX = 0, fromX = 0;
    bool salvoAfterHop = false;
    bool turretDone = false;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            if (valiant->changingPosition && !wasMoving) {
                ++hops;
                EXPECT_NE(valiant->positionIndex, lastIndex) << "never the same point twice in a row";
                lastIndex = valiant->positionIndex;
                fromX = restX;
            }
            if (!valiant->changingPosition && wasMoving) {
                if (hops > 1) {
                    EXPECT_EQ(fromX <= 0, body->position().x > 0) << "each hop crosses to the other half";
                }
                salvoAfterHop = false;
            }
            if (!valiant->changingPosition)
                restX = body->position().x;
            if (valiant->mainGunShooting)
                salvoAfterHop = true;
            wasMoving = valiant->changingPosition;
            if (valiant->turretShooting)
                turretDone = false;
            else if (!turretDone && std::abs(valiant->turretPredestal->localRotationZ()) > 1) {
                turretDone = true;
                EXPECT_NEAR(valiant->turretPredestal->localRotationZ(), -14.4f * 71, 1e-2f)
                    << "72 shots, 14.4° apart";
            }
            return hops >= 4 && turretDone && salvoAfterHop;
        },
        40));
    EXPECT_GT(fight.ColourAtBody("dark_valiant.png", 0xc2, 0x18, 0x5b, 1.3f), 300) << "the crimson body";
}

// The stun before phase 2 draws five missile pick-ups in from around the boss, each announced with
// the player's own text when it arrives, and the boss is idle as the last one lands.
TEST(DarkValiantFight, ItsStunDrawsInFivePickUps) {
    engine::testing::TestHost host{42};
    testsupport::BossFight fight(host, "DarkValiant");
    ASSERT_TRUE(fight.Start());
    DarkValiantBehavior* valiant = Valiant(fight);
    ASSERT_NE(valiant, nullptr);
    ASSERT_TRUE(fight.ReachPhase(1));
    UIInGame* hud = UIInGame::Instance();
    ASSERT_NE(hud, nullptr);
    for (auto& text : hud->itemNameTexts)
        if (text)
            text->setText("");
    const float flight = 2 * Static::MaxY() / 5;
    host.StepSeconds(valiant->stunAnim.length - 1 + 0.9);
    EXPECT_EQ(DarkValiantActiveNamed("DarkValiantItemMissile"), DarkValiantBehavior::kItems);
    ASSERT_TRUE(
        host.StepUntil([] { return DarkValiantActiveNamed("DarkValiantItemMissile") == 0; }, flight + 1));
    host.Step(3);
    const std::string announced =
        Localization::LocalizationManager::Instance()->GetLocalizedValue(LocalizationKey::txt_missile);
    int shown = 0;
    for (auto& text : hud->itemNameTexts)
        if (text && text->text() == announced)
            ++shown;
    EXPECT_EQ(shown, std::min<int>(DarkValiantBehavior::kItems, static_cast<int>(hud->itemNameTexts.size())));
    EXPECT_TRUE(fight.body()->GetComponentInChildren<engine::Animator>()->IsInState("Idle"));
}

// A missile turns at 540°/s at launch, about 200°/s a quarter second later and not at all a second
// after that; off the screen it goes back to the pool with its turning stopped.
TEST(DarkValiantMissile, ItsTurnRateFadesAndItLeavesWithTheScreen) {
    engine::testing::TestHost host{43};
    testsupport::BossFight fight(host, "DarkValiant");
    ASSERT_TRUE(fight.Start());
    // A mark it cannot hit: a missile that hits stops turning, which is not what is measured here.
    engine::GameObject* mark = engine::GameObject::Create("Mark");
    mark->transform()->setPosition({0, -3, 0});
    engine::GameObject* object =
        Pooling::Instance()->SpawnObject("DarkValiantMissle", {0, 2, 0}, true, "Bullets/BossBullet/");
    auto* missile = object->GetComponent<DarkValiantMissile>();
    ASSERT_NE(missile, nullptr);
    missile->Shoot(mark->transform(), {1, 0, 0}, 0, false);
    EXPECT_FLOAT_EQ(missile->rotateSpeed, 540) << "launched at its starting rate";
    host.StepSeconds(0.25);
    EXPECT_NEAR(missile->turnRate(), 200, 25);
    host.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(missile->turnRate(), 0);
    ASSERT_TRUE(host.StepUntil([&] { return !object->activeSelf(); }, 10)) << "parked once off the screen";
}

// A turret shot fired while the boss is at the top edge may head away without ever showing, so it
// never hears that it left the screen: once out past the margin around the field it goes back to the
// store all the same, instead of flying on for ever.
TEST(DarkValiantFight, ATurretShotThatNeverShowsIsTakenOutOfPlayOffTheField) {
    engine::testing::TestHost host{41};
    testsupport::BossFight fight(host, "DarkValiant");
    ASSERT_TRUE(fight.Start());
    DarkValiantBehavior* valiant = Valiant(fight);
    ASSERT_NE(valiant, nullptr);
    auto* shot = Pooling::Instance()->SpawnBullet<DarkValiantBullet>("BossBullet/DarkValiantTurretBullet");
    ASSERT_NE(shot, nullptr);
    shot->transform()->setPosition({0, Static::MaxY() + 1, 0});
    shot->Setup({0, 1}, valiant->turretGunSpeed, 10);
    // Two fields of margin, about 25 units above the top edge, take about three seconds at its speed.
    EXPECT_TRUE(host.StepUntil([&] { return !shot->gameObject()->activeSelf(); }, 5))
        << "still flying at y " << shot->transform()->position().y;
    EXPECT_TRUE(shot->inPool) << "back in the store";
}

// In phase 3 the boss dives four times, each pass back in on the side it left by; after the last it
// flies home on one return only, so it is where the dive began when the hover may move it again.
TEST(DarkValiantFight, DivesFourPassesAndComesHomeOnOneReturn) {
    engine::testing::TestHost host{44};
    testsupport::BossFight fight(host, "DarkValiant");
    ASSERT_TRUE(fight.Start());
    DarkValiantBehavior* valiant = Valiant(fight);
    ASSERT_NE(valiant, nullptr);
    ASSERT_TRUE(fight.ReachPhase(2));
    fight.HoldFire(true);
    engine::Transform* body = fight.body()->transform();
    ASSERT_TRUE(host.StepUntil([&] { return valiant->diving; }, 20));
    int passes = 0;
    float lastX = body->position().x;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            const float x = body->position().x;
            if (valiant->divePasses > passes && valiant->divePasses < 4) {
                passes = valiant->divePasses;
                EXPECT_EQ(lastX > 0, x > 0) << "pass " << passes << " comes back on the side it left";
            }
            lastX = x;
            return valiant->divePasses == 4;
        },
        20));
    // Seen a frame into the return.
    EXPECT_NEAR(body->position().x, 0, 0.3f) << "the last pass leaves it above the centre";
    EXPECT_NEAR(body->position().y, valiant->maxY, 0.3f);
    ASSERT_TRUE(host.StepUntil([&] { return !valiant->diving; }, 10));
    const engine::Vector3 at = body->position();
    EXPECT_NEAR(at.x, valiant->lastPosition.x, 0.05f) << "home when it is freed";
    EXPECT_NEAR(at.y, valiant->lastPosition.y, 0.05f);
    EXPECT_NEAR(std::remainder(body->rotationZ(), 360.f), 0, 0.5f) << "upright again";
}

// The ship's own guns reach the hit boxes of every phase, each watched past its stun and its boxes'
// invulnerable second.
TEST(DarkValiantFight, TheShipsGunsReachEveryPhase) {
    engine::testing::TestHost host{46};
    testsupport::BossFight fight(host, "DarkValiant");
    ASSERT_TRUE(fight.Start());
    DarkValiantBehavior* valiant = Valiant(fight);
    ASSERT_NE(valiant, nullptr);
    const double settle = valiant->stunAnim.length + 2.5;
    testsupport::ExpectShipsGunsReachEveryPhase(fight, settle, settle);
}

// The whole fight: three phases, the death after its explosions, the kill reported once and the gold.
TEST(DarkValiantFight, FightsThreePhasesAndIsWon) {
    engine::testing::TestHost host{45};
    testsupport::BossFight fight(host, "DarkValiant");
    ASSERT_TRUE(fight.Start());
    int kills = 0;
    QuestEventDispatcher::Instance()->RegisterListener(
        EventID::NOTI_BOSS_KILLED,
        EventDispatcher::Callback(&kills, "kill", [&kills](const std::any&) { ++kills; }));
    EXPECT_EQ(fight.FightToDeath(500), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(kills, 1);
    testsupport::ExpectWonAndPaid(fight);
}
