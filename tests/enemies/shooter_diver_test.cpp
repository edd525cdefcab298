/*
 * Runs the attack loops of the shooter and the diver against a ship placed by the test. The
 * fixture hangs the creeps under a formation transform, so that leaving the slot and returning to
 * it can be seen in the parent and the local position. Tests start the loop with StartSelfBehavior
 * or send a shoot order through Action, then step the host and read bullets, flags and positions.
 * Timing matters: the checks fall between known phases of an attack.
 */
#include "EnemyScene.h"

#include "enemies/creeps/Diver.h"
#include "enemies/creeps/Shooter.h"

#include "arena/Bullet.h"
#include "core/Static.h"
#include "ships/craft/ShipController.h"

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

#include <any>
#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {
struct EliteCreepTest : EnemyScene {
    EliteCreepTest() {
        // With its collider off the ship takes no part in collisions, so bullets and diving bodies
        // pass through it.
        match->PlayerShip()->GetComponent<engine::BoxCollider2D>()->setEnabled(false);
        formation = engine::GameObject::Create("Formation")->transform();
    }
    template <typename T> T* InPlace(const char* name, Vector3 place) {
        auto* body = Spawn<T>(name, place, 10000);
        // The place is meant as a local position in the formation, so the world position is not
        // kept when the parent changes.
        body->myTransform()->SetParent(formation, false);
        body->myTransform()->setLocalPosition(place);
        Show(body);
        return body;
    }
    static void Order(BaseEnemy* body) {
        std::any args[] = {ActionType::Shoot};
        body->Action(args);
    }
    engine::Transform* formation = nullptr;
};

// Signed angle in degrees from straight down, positive towards the right of the screen: a
// direction of (1, -1) gives 45.
float Heading(Vector3 direction) {
    return Vector2::SignedAngle({0, -1}, {direction.x, direction.y});
}
} // namespace

TEST_F(EliteCreepTest, AShooterFiresSixBulletsInTwoVolleysOfAFanAndTurnsBackToItsPlace) {
    auto* shooter = InPlace<Shooter>("Shooter", {0, 3, 0});
    // Straight below the shooter, so the fan is centred on a heading of 0.
    match->PlayerShip()->myTransform()->setPosition({0, -5, 0});
    shooter->StartSelfBehavior();
    host.Step();
    EXPECT_FALSE(shooter->isFree()) << "busy from the start of its own attack";
    host.StepSeconds(0.2 + 0.5 + 0.04);
    ASSERT_EQ(LiveBullets().size(), 3u) << "the first volley after the turn and the charge";
    const float fan[] = {15, -15, 0};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(Heading(LiveBullets()[i]->direction), fan[i], 0.01f) << "fan order " << i;
    host.StepSeconds(0.25);
    ASSERT_EQ(LiveBullets().size(), 6u);
    // Bullets 3 to 5 are the second volley and repeat the fan from its first angle; this relies on
    // the list being in firing order.
    for (size_t i = 3; i < 6; ++i)
        EXPECT_NEAR(Heading(LiveBullets()[i]->direction), fan[i - 3], 0.01f);
    host.StepSeconds(0.5);
    EXPECT_EQ(LiveBullets().size(), 6u) << "two volleys, no more";
    EXPECT_NEAR(shooter->myTransform()->localRotationZ(), 0, 1e-3f);
    EXPECT_TRUE(shooter->isFree());
}

TEST_F(EliteCreepTest, AShooterTurnsToTheShipForItsFan) {
    auto* shooter = InPlace<Shooter>("Shooter", {0, 3, 0});
    // From (0, 3) to (4, -1) is (4, -4), a heading of 45 degrees. The middle bullet is the last of
    // its volley, hence index 2 below.
    match->PlayerShip()->myTransform()->setPosition({4, -1, 0});
    shooter->StartSelfBehavior();
    host.StepSeconds(0.75);
    ASSERT_EQ(LiveBullets().size(), 3u);
    EXPECT_NEAR(Heading(LiveBullets()[2]->direction), 45, 0.05f) << "the middle bullet at the ship";
}

TEST_F(EliteCreepTest, AnOrderOnlyMarksTheShooterAndDiverBusyAndTheirOwnLoopsGoOn) {
    auto* shooter = InPlace<Shooter>("Shooter", {-1, 3, 0});
    auto* diver = InPlace<Diver>("Diver", {1, 3, 0});
    Order(shooter);
    Order(diver);
    EXPECT_FALSE(shooter->isFree());
    EXPECT_FALSE(diver->isFree());
    // Longer than the 0.74 s a first volley takes, so an order that did fire would be seen.
    host.StepSeconds(1);
    EXPECT_TRUE(LiveBullets().empty()) << "an order fires nothing";
    shooter->StartSelfBehavior();
    diver->StartSelfBehavior();
    host.StepSeconds(1.2);
    EXPECT_EQ(LiveBullets().size(), 6u) << "the loop attacks although the order marked it busy";
    EXPECT_TRUE(diver->isChargeDiving);
}

TEST_F(EliteCreepTest, ADiverPassesDownTheScreenThreeTimesThenGoesBackToItsSlot) {
    auto* diver = InPlace<Diver>("Diver", {1, 3, 0});
    match->PlayerShip()->myTransform()->setPosition({-2, -5, 0});
    diver->StartSelfBehavior();
    host.StepSeconds(0.25);
    EXPECT_GT(diver->bodyFx->color.a, 0) << "the glow rises in the charge";
    EXPECT_EQ(diver->myTransform()->parent(), nullptr);
    // Starts at one because the first plunge begins from the slot and shows no jump upwards.
    int passes = 1;
    float lastY = diver->myTransform()->position().y;
    float reentryX[2] = {};
    ASSERT_TRUE(host.StepUntil(
        [&] {
            float y = diver->myTransform()->position().y;
            // A rise of more than 5 units between two polls can only be the jump back to the top,
            // as the dive itself runs downwards.
            if (diver->isChargeDiving && y > lastY + 5) {
                // The first re-entry goes to index 0 and later ones to index 1, so a surplus pass
                // stays inside the array and is caught by the count. An entry never written stays
                // 0, which is too far from -2 to pass.
                reentryX[std::min(passes, 2) - 1] = diver->myTransform()->position().x;
                ++passes;
            }
            lastY = y;
            return !diver->isChargeDiving;
        },
        6));
    EXPECT_EQ(passes, 3);
    for (float x : reentryX)
        EXPECT_NEAR(x, -2, 1.01f) << "in again above the ship";
    EXPECT_FLOAT_EQ(diver->bodyFx->color.a, 0);
    EXPECT_FALSE(diver->isFree()) << "busy until back in place";
    // The end of the dive and the return are separate phases: the glow is already off while the
    // diver is still busy flying home.
    ASSERT_TRUE(host.StepUntil([&] { return diver->isFree(); }, 4));
    EXPECT_EQ(diver->myTransform()->parent(), formation);
    EXPECT_NEAR(diver->myTransform()->localPosition().x, 1, 1e-3f);
    EXPECT_NEAR(diver->myTransform()->localPosition().y, 3, 1e-3f);
}

TEST_F(EliteCreepTest, ADiverKilledInItsPlungeStaysOutOfItsFormationWithItsGlowOff) {
    auto* diver = InPlace<Diver>("Diver", {0, 3, 0});
    diver->StartSelfBehavior();
    host.StepSeconds(0.7);
    ASSERT_TRUE(diver->isChargeDiving);
    // Ten times the 10000 given at spawn, so this one hit kills.
    diver->TakeDamage(100000);
    EXPECT_FALSE(diver->isChargeDiving);
    EXPECT_FLOAT_EQ(diver->bodyFx->color.a, 0);
    EXPECT_FALSE(diver->shooting);
    EXPECT_NE(diver->myTransform()->parent(), formation);
}

TEST_F(EliteCreepTest, ADiverNotDivingThatLeavesTheScreenStaysWhereItIs) {
    auto* diver = InPlace<Diver>("Diver", {0, 3, 0});
    // Off the screen without StartSelfBehavior, so the jump to the top that belongs to a dive must
    // not happen.
    diver->myTransform()->setLocalPosition({0, 20, 0});
    host.StepSeconds(0.2);
    EXPECT_NEAR(diver->myTransform()->localPosition().y, 20, 1e-3f) << "no jump to the top of the screen";
    EXPECT_TRUE(diver->isFree());
}
