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
#include "match/GameController.h"
#include "ships/Item.h"
#include "ui/UIInGame.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

#include "engine/testing/TestHost.h"

#include "support/BossFight.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
GameController& Match() {
    return *GameController::Instance();
}

int SavedGold() {
    return std::make_unique<DataKeeper>(false, GameData::Instance()->KeeperServices())->Gold();
}

// The death to the won level: the body stays in play while its death plays, its gold is picked up,
// and the save holds the gold and the first-clear reward.
void ExpectWonAndPaid(testsupport::BossFight& fight) {
    EXPECT_TRUE(fight.dead());
    EXPECT_NE(fight.body(), nullptr) << "the body leaves only at the end of its death";
    EXPECT_TRUE(Match().isGameEnd());
    const int reward = Match().currentLevel->levelReward;
    const int collected = fight.WinLevel();
    ASSERT_GE(collected, 0) << "no victory";
    EXPECT_GT(collected, 0) << "the boss's gold is picked up";
    EXPECT_EQ(SavedGold(), fight.goldBefore + collected + reward);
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
    ExpectWonAndPaid(fight);
}
