/*
 * Checks how an obstacle group is built from a record, falls onto the screen and is taken apart
 * again. Each test writes a record of nodes, and of the pairs joined by lasers where it needs
 * them. Group turns it into a pooled Obstacle through Init, which leaves the children hidden until
 * FallingDown shows them, at once or on the way down. Nodes and lasers hang under the group's
 * transform, and nodes that hold the wave are in the match's live list too.
 */
#include "MatchScene.h"

#include "enemies/Obstacle.h"

#include "core/Pooling.h"
#include "core/Static.h"
#include "enemies/hazards/Barrier.h"

#include "engine/object/GameObject.h"

using engine::Vector3;

namespace {
struct ObstacleTest : MatchScene {
    // Whatever the loaded level put in the live list goes first, so that the list's size speaks
    // for the group alone.
    ObstacleTest() { ClearLive(); }

    static ObstacleNode Node(int id, Vector3 at, bool rotate = false, const char* kind = "Barrier") {
        ObstacleNode node;
        node.nodeId = id;
        node.obstacleName = kind;
        node.localPosition = at;
        node.isRotate = rotate;
        return node;
    }
    // mobHP is the wave's health factor, which Init applies to the nodes' base health.
    Obstacle* Group(const ObstacleObject& record, float mobHP = 1) {
        auto* group = Pooling::Instance()->SpawnObject("Obstacle", "Obstacles/")->GetComponent<Obstacle>();
        Difficult difficult;
        difficult.mobHP = mobHP;
        group->Init(record, difficult);
        return group;
    }
    static Barrier* NodeOf(Obstacle* group, int id) {
        // Lasers are children as well, so a child without a Barrier is passed over. The result is
        // null when no child has that id.
        for (int i = 0; i < group->myTransform()->childCount(); ++i)
            if (auto* node = group->myTransform()->GetChild(i)->gameObject()->GetComponent<Barrier>();
                node && node->nodeId == id)
                return node;
        return nullptr;
    }
    // A removed laser keeps its entry in barrierLazers, so being in the map proves nothing;
    // hanging under the group does.
    static bool InPlay(const engine::Ref<engine::GameObject>& object, const Obstacle* group) {
        return object && object->transform()->parent() == group->myTransform();
    }
};
} // namespace

TEST_F(ObstacleTest, AGroupStopsBelowTheScreenAndShowsItsChildrenAsItComesOnByItsReach) {
    struct Case {
        std::vector<ObstacleNode> nodes;
        float top, bottom;
    };
    // Top and bottom are how far the group reaches from its centre. A turning node counts 2.5 each
    // way, so with the half unit of margin that group goes from 3 above the screen to 3 below it.
    const Case cases[] = {
        {{Node(0, {0, 1, 0}), Node(1, {0, -1, 0})}, 1, -1},
        {{Node(0, {0, 0, 0}, true)}, 2.5f, -2.5f},
    };
    for (const Case& c : cases) {
        ObstacleObject record;
        record.obstacleNodes = c.nodes;
        Obstacle* group = Group(record);
        EXPECT_FLOAT_EQ(group->minY, Static::MinY() - c.top - 0.5f);
        EXPECT_FLOAT_EQ(group->maxY, -c.bottom + Static::MaxY() + 0.5f);
        group->ClearAndDisappear(false);
    }
}

TEST_F(ObstacleTest, PlainNodesTakeTheWaveHealthHardOnesAHundredThousandAndCountAsLive) {
    ObstacleObject record;
    ObstacleNode hard = Node(1, {1, 0, 0}, false, "BarrierHard");
    hard.autoDestroy = true;
    record.obstacleNodes = {Node(0, {-1, 0, 0}), hard};
    Obstacle* group = Group(record, 2);
    Barrier* plain = NodeOf(group, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->health.MaxHealth(), Data().enemies["Barrier"]->baseHP * 2);
    // The hard node's health is fixed: the factor of 2 that doubles the plain one leaves it alone.
    EXPECT_FLOAT_EQ(NodeOf(group, 1)->health.MaxHealth(), 100000);
    ASSERT_EQ(Match().enemies.size(), 1u) << "a node that destroys itself does not hold the wave";
    EXPECT_EQ(Match().enemies[0].get(), plain);
    EXPECT_EQ(plain->enemyType, EnemyType::Obstacle);
    EXPECT_FALSE(plain->gameObject()->activeSelf()) << "shown by the fall or at once, not by Init";
    group->FallingDown(false);
    EXPECT_TRUE(plain->gameObject()->activeSelf());
    host.Step();

    // The wave ends with the plain node's death; the group clears the hard one with itself.
    plain->TakeDamage(1e6f);
    // The live list is empty as soon as the damage is dealt; the group itself goes within the next
    // frame.
    EXPECT_TRUE(Match().enemies.empty());
    host.Step();
    EXPECT_FALSE(group->gameObject()->activeInHierarchy());
    EXPECT_EQ(group->myTransform()->childCount(), 0);
}

TEST_F(ObstacleTest, ADestroyedNodeTakesItsOwnLasersAndLeavesTheOthers) {
    ObstacleObject record;
    // Ids 1 and 12 share a digit on purpose. Pair "1.3" is kept under ".1.3.", with a dot on both
    // sides of each id, so a search for ".1." cannot hit the 12.
    record.obstacleNodes = {Node(1, {-2, 0, 0}), Node(3, {0, 1, 0}), Node(12, {2, 0, 0})};
    record.pairNodes = {"1.3", "3.12", "1.12"};
    Obstacle* group = Group(record);
    group->FallingDown(false);
    host.Step();
    ASSERT_EQ(group->barrierLazers.size(), 3u);
    const auto& lasers = group->barrierLazers;
    EXPECT_TRUE(InPlay(lasers.at(".1.3."), group));
    NodeOf(group, 3)->TakeDamage(1e6f);
    EXPECT_FALSE(InPlay(lasers.at(".1.3."), group));
    EXPECT_FALSE(InPlay(lasers.at(".3.12."), group));
    EXPECT_TRUE(InPlay(lasers.at(".1.12."), group)) << "\".1.12.\" holds no \".3.\"";
    EXPECT_TRUE(lasers.at(".1.12.")->activeSelf());
    group->ClearAndDisappear(false);
}

TEST_F(ObstacleTest, AFallingGroupShowsItsChildrenOnceItsLowestPointNearsTheTop) {
    ObstacleObject record;
    // The lowest node is 1 below the centre, so the children show once the centre is under MaxY +
    // 1.5. From MaxY + 3 at 4 units a second that takes 0.375 s; after 0.25 s the group is still
    // at MaxY + 2.
    record.localPosition = {0, Static::MaxY() + 3, 0};
    record.floatSpeed = 4;
    record.obstacleNodes = {Node(0, {-1, -1, 0}), Node(1, {1, 0, 0})};
    record.pairNodes = {"0.1"};
    Obstacle* group = Group(record);
    group->FallingDown(true);
    Barrier* low = NodeOf(group, 0);
    host.StepSeconds(0.25);
    EXPECT_FALSE(low->gameObject()->activeSelf()) << "still above the screen";
    ASSERT_TRUE(host.StepUntil([&] { return low->gameObject()->activeSelf(); }, 2));
    // The extra 0.1 leaves room for the frame in which the children are shown.
    EXPECT_LT(group->myTransform()->position().y, Static::MaxY() + 1.5f + 0.1f);
    EXPECT_TRUE(group->barrierLazers.at(".0.1.")->activeSelf());
    ASSERT_TRUE(host.StepUntil([&] { return !group->isFalling; }, 10)) << "it stops below the screen";
    EXPECT_LT(group->myTransform()->position().y, Static::MinY());
    group->ClearAndDisappear(false);
}
