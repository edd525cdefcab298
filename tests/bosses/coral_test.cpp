// Coral: the turn-taking of its three attacks, the egg of its second stage, its bubbles, the egg
// thrown without its clip's event, the pool over a long fight.
#include "bosses/minibosses/Coral/BubbleBullet.h"
#include "bosses/minibosses/Coral/CoralBehavior.h"
#include "bosses/minibosses/Coral/EggBullet.h"
#include "bosses/minibosses/MiniBossHitBox.h"
#include "data/GameData.h"
#include "match/GameController.h"

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
int Count(const std::string& name, bool activeOnly) {
    int count = 0;
    for (engine::GameObject* object : engine::GameObject::All())
        count += object && object->name() == name && (!activeOnly || object->activeInHierarchy());
    return count;
}
} // namespace

TEST(Coral, AttacksTakeTurnsAndTheEggOpensItsSecondStage) {
    engine::testing::TestHost host{61};
    testsupport::BossFight fight(host, "Coral");
    ASSERT_TRUE(fight.Start());
    auto* coral = dynamic_cast<CoralBehavior*>(fight.miniBoss());
    ASSERT_NE(coral, nullptr);
    fight.HoldFire(true);
    // The aimed volleys open, the bubbles follow once both volleys are over; never two at once.
    ASSERT_TRUE(host.StepUntil([&] { return coral->isAttackAimed; }, 2));
    EXPECT_FALSE(coral->isAttackBubble);
    bool two = false;
    for (int i = 0; i < 60 * 12; ++i) {
        host.Step();
        two = two || (coral->isAttackAimed + coral->isAttackBubble + coral->isAttackEgg > 1);
    }
    EXPECT_FALSE(two);
    EXPECT_GT(fight.ColourAtBody("coral.png", 0xff, 0x70, 0x43), 200) << "the coral body";
    // A bubble slows by 15 % of its start speed a second (70 % of it is left after 2 s, long before it
    // can leave the screen) and grows; the store takes it back after 4 s at the latest.
    BubbleBullet* bubble = nullptr;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            for (engine::GameObject* o : engine::GameObject::All())
                if (o && o->activeInHierarchy() && o->name() == "BossBullet/BubbleBullet")
                    if (auto* b = o->GetComponent<BubbleBullet>(); b->transform()->localScale().x == 1)
                        bubble = b;
            return bubble != nullptr;
        },
        12));
    const float start = bubble->speed;
    host.StepSeconds(2);
    ASSERT_TRUE(bubble->gameObject()->activeInHierarchy()) << "taken back before its time";
    EXPECT_NEAR(bubble->speed, start * 0.7f, start * 0.02f);
    EXPECT_GT(bubble->transform()->localScale().x, 1) << "it grew";
    host.StepSeconds(2.05);
    EXPECT_FALSE(bubble->gameObject()->activeInHierarchy()) << "back in the store";

    // 60 % of the body's health on the hit box: the egg opens the second stage and bursts into eight.
    MiniBossHitBox* main = coral->HitBox("HitBox");
    main->TakeDamage(main->health.CurrentHealth() - 0.6f * coral->baseEnemy->health.MaxHealth());
    ASSERT_TRUE(host.StepUntil([&] { return coral->isAttackEgg; }, 2.1));
    EXPECT_FALSE(coral->isAttackAimed || coral->isAttackBubble) << "the switch stopped the others";
    ASSERT_TRUE(host.StepUntil([] { return Count("BossBullet/EggBullet", true) > 0; }, 3));
    const int shards = Count("BossBullet/CoralEggShard", true);
    ASSERT_TRUE(host.StepUntil([] { return Count("BossBullet/EggBullet", true) == 0; }, 3));
    EXPECT_EQ(Count("BossBullet/CoralEggShard", true) - shards, EggBullet::kFragments);

    // A throw clip without its event: the egg leaves when the clip has had its time.
    auto plain = std::make_shared<engine::AnimatorOverrides>();
    plain->clips["Action1"] = {"Action1", 1, false, {}};
    coral->animator->setOverrides(plain);
    EXPECT_TRUE(host.StepUntil([] { return Count("BossBullet/EggBullet", true) > 0; }, 15)) << "egg thrown";

    // Two minutes on, the bullet store hands the bubbles out again instead of building new ones.
    host.StepSeconds(40);
    const int built = Count("BossBullet/BubbleBullet", false);
    host.StepSeconds(80);
    EXPECT_LE(Count("BossBullet/BubbleBullet", false) - built, 2);

    fight.HoldFire(false);
    EXPECT_EQ(fight.FightToDeath(800), (std::vector<int>{0}));
    const int reward = GameController::Instance()->currentLevel->levelReward;
    const int collected = fight.WinLevel();
    ASSERT_GT(collected, 0);
    EXPECT_EQ(std::make_unique<DataKeeper>(false, GameData::Instance()->KeeperServices())->Gold(),
              fight.goldBefore + collected + reward);
}
