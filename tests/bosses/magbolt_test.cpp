// Magbolt: the ring of stones, the three attacks, the stage switch, the bullets' life and the pool.
#include "bosses/minibosses/Magbolt/MagboltBehavior.h"
#include "bosses/minibosses/Magbolt/MagboltBullet.h"
#include "bosses/minibosses/Magbolt/MagboltStone.h"
#include "bosses/minibosses/MiniBossHitBox.h"
#include "data/GameData.h"
#include "match/GameController.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/shots/BaseShot.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {
int CountBuilt(const std::string& name) {
    int count = 0;
    for (engine::GameObject* object : engine::GameObject::All())
        count += object && object->name() == name;
    return count;
}
int CountActive(const std::string& name) {
    int count = 0;
    for (engine::GameObject* object : engine::GameObject::All())
        count += object && object->activeInHierarchy() && object->name() == name;
    return count;
}
} // namespace

TEST(Magbolt, StonesTurnFireAndComeBackThroughBothStages) {
    engine::testing::TestHost host{51};
    testsupport::BossFight fight(host, "Magbolt");
    ASSERT_TRUE(fight.Start());
    auto* magbolt = dynamic_cast<MagboltBehavior*>(fight.miniBoss());
    ASSERT_NE(magbolt, nullptr);
    fight.HoldFire(true);
    // The ring: three stones 2 units out at 0, 120 and 240 degrees, the first showing up at once.
    ASSERT_EQ(magbolt->stones.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const engine::Vector3 at = magbolt->stones[static_cast<size_t>(i)]->transform()->localPosition();
        const float degrees = std::atan2(-at.x, at.y) * 180 / 3.14159265f;
        EXPECT_NEAR(std::fmod(degrees + 360, 360), 120.0f * static_cast<float>(i), 0.01f) << i;
        EXPECT_NEAR(at.magnitude(), 2, 1e-4f);
    }
    EXPECT_TRUE(magbolt->stones[0]->gameObject()->activeSelf());
    host.StepSeconds(0.6);
    EXPECT_EQ(magbolt->readyStones.size(), 1u) << "ready after its gather clip";
    // It turns at 100 degrees a second with its stones upright.
    const float turned = magbolt->stoneContainer->localRotationZ();
    host.StepSeconds(0.5);
    EXPECT_NEAR(magbolt->stoneContainer->localRotationZ() - turned, 50, 1.5f);
    EXPECT_NEAR(magbolt->stones[0]->transform()->rotationZ(), 0, 1e-3f);
    host.StepSeconds(8);
    EXPECT_GT(CountActive("MagboltBullet"), 0) << "the lock-on and spread attacks fire";
    EXPECT_GT(fight.ColourAtBody("magbolt.png", 0x5c, 0x6b, 0xc0), 200) << "the indigo body";

    // Half of "HitBox" brings the circle attack once, with the second-stage cool-downs.
    MiniBossHitBox* main = magbolt->HitBox("HitBox");
    main->TakeDamage(main->health.CurrentHealth() - main->maxHealth * 0.5f);
    EXPECT_FALSE(magbolt->inPhase1);
    EXPECT_EQ(magbolt->attack1CoolDown, magbolt->attack1CoolDowns[1]);
    // A circle shot leaves all its bullets although its stone is switched off at once.
    bool circleSeen = false;
    for (int i = 0; i < 60 * 20 && !circleSeen; ++i) {
        host.Step();
        for (const auto& stone : magbolt->stones)
            if (stone && !stone->gameObject()->activeSelf() && stone->circleShot->shooting())
                ADD_FAILURE() << "a parked stone still shooting";
        circleSeen = CountActive("MagboltBullet") >= magbolt->stones[0]->circleShot->bulletNum;
    }
    EXPECT_TRUE(circleSeen);

    // Bullets live until 2.5 beyond the edge, then go back to the store; the pool stops growing.
    host.StepSeconds(40);
    const int built = CountBuilt("MagboltBullet");
    host.StepSeconds(80);
    // Bullets that were only switched off would be built anew for every volley (dozens a minute); the
    // store grows only when more than ever are in flight at once.
    EXPECT_LE(CountBuilt("MagboltBullet") - built, 2) << "two minutes in, the store reuses its bullets";

    fight.HoldFire(false);
    EXPECT_EQ(fight.FightToDeath(800), (std::vector<int>{0}));
    EXPECT_TRUE(magbolt->stones.empty()) << "the stones went back to the pool";
    const int reward = GameController::Instance()->currentLevel->levelReward;
    const int collected = fight.WinLevel();
    ASSERT_GT(collected, 0);
    EXPECT_EQ(std::make_unique<DataKeeper>(false, GameData::Instance()->KeeperServices())->Gold(),
              fight.goldBefore + collected + reward);
}
