/*
 * Drives the 2D trigger physics through a test host and compares what it reports with written-out
 * lists, a brute-force pair count or Box2D itself. In most contact tests a Contacts component
 * appends its callbacks to the journal that physicsJournal points to; the fixture aims it at its
 * own log, FixedStep moves the scene on, and Take hands over what was written and empties the log.
 * Order is part of the expected lists: pairs follow creation order, and within a pair the collider
 * made earlier is told first. Layer settings, world bounds and the out-of-world handler are
 * changed through static calls, so the tests that change them also put them back.
 */
#include "engine/io/ContentError.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeTests.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

using namespace engine;

namespace {
// Where the listeners below write. It is a global because the components are made by the engine
// and have no link to the fixture; null means that nobody is recording.
std::vector<std::string>* physicsJournal = nullptr;

// Writes every trigger callback as "receiver.Kind(other)".
struct Contacts : Component {
    // Optional reaction to an Enter. It runs after the line is logged, so whatever it sets off,
    // such as the Exit from parking the other object, stands later in the journal.
    std::function<void(Collider2D*)> onEnter;
    void Log(const char* kind, Collider2D* other) {
        if (physicsJournal) // the host's teardown still reports exits
            physicsJournal->push_back(name() + "." + kind + "(" + other->name() + ")");
    }
    void OnTriggerEnter2D(Collider2D* other) override {
        Log("Enter", other);
        if (onEnter)
            onEnter(other);
    }
    void OnTriggerStay2D(Collider2D* other) override { Log("Stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Log("Exit", other); }
};

// Moves the transform directly rather than through a body, by velocity times the fixed step: a
// speed of 10 at 0.02 s is 0.2 per step. Objects without a Rigidbody2D can therefore use it too.
struct Mover : Component {
    Vector2 velocity;
    void FixedUpdate() override { transform()->Translate(Vector3(velocity * Time::fixedDeltaTime())); }
};

struct PhysicsTest : ::testing::Test {
    // Declared before the host, so it is destroyed after it and the journal's target outlives the
    // scene.
    std::vector<std::string> log;
    engine::testing::TestHost host;
    PhysicsTest() {
        physicsJournal = &log;
        SceneManager::Register("Empty", [] {});
        host.LoadScene("Empty");
    }
    // A destructor's body runs before the members are destroyed, so the journal is already null
    // when the host tears the scene down and reports its last exits.
    ~PhysicsTest() override { physicsJournal = nullptr; }

    // Builds the usual test object: a circle collider with a Contacts listener and no body. Tests
    // that need a Rigidbody2D or a Mover add it afterwards. The name matters, since the journal
    // identifies both sides by it.
    static GameObject* Circle(const std::string& name, Vector2 at, float radius,
                              std::string_view layer = "Default") {
        auto* go = GameObject::Create(name);
        go->transform()->setPosition(at);
        go->setLayer(LayerMask::NameToLayer(layer));
        go->AddComponent<CircleCollider2D>()->setRadius(radius);
        go->AddComponent<Contacts>();
        return go;
    }
    // Uses frames of 0.02 s, which the traces in the tests count as one fixed step each.
    void FixedStep(int steps = 1) { host.Step(steps, 0.02); }
    // Swaps an empty list in, so the next call returns only what was written since this one. Tests
    // also call it just to throw away callbacks they don't care about.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};
} // namespace

// The radii add up to 0.6, so the bullet is in contact while its y lies from -0.6 to 0.6, both
// ends included. Only the bullet has a body, and both sides are still told.
TEST_F(PhysicsTest, MovingObjectsEnterStayAndExitOnBothSides) {
    auto* enemy = Circle("enemy", {0, 0}, 0.5f, "Enemy");
    auto* bullet = Circle("bullet", {0, -1.2f}, 0.1f, "PlayerBullet");
    bullet->AddComponent<Rigidbody2D>();
    bullet->AddComponent<Mover>()->velocity = {0, 10}; // 0.2 per fixed step

    FixedStep(); // y -1.0: the gap is 0.4
    EXPECT_TRUE(Take().empty());
    FixedStep(); // y -0.8: 0.2 apart
    EXPECT_TRUE(Take().empty());
    FixedStep(); // y -0.6: the edges touch
    EXPECT_EQ(Take(), (std::vector<std::string>{"enemy.Enter(bullet)", "bullet.Enter(enemy)"}));
    // The five positions are -0.4, -0.2, 0, 0.2 and 0.4. A step in contact writes one Stay per
    // side, which makes ten lines, and none of them repeats the Enter.
    FixedStep(5); // y 0.4 still inside
    auto stays = Take();
    ASSERT_EQ(stays.size(), 10u);
    EXPECT_EQ(stays[0], "enemy.Stay(bullet)");
    EXPECT_EQ(stays[1], "bullet.Stay(enemy)");
    // The first of these steps ends exactly on the edge and still counts as a Stay; the second one
    // brings the Exit.
    FixedStep(2); // y 0.6 touches, 0.8 is clear
    EXPECT_EQ(Take(), (std::vector<std::string>{"enemy.Stay(bullet)", "bullet.Stay(enemy)",
                                                "enemy.Exit(bullet)", "bullet.Exit(enemy)"}));
    FixedStep(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(enemy->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_NE(bullet->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
}

namespace {
// Listens for one call only, or for the calls a base class listens for.
struct ExitsOnly : Component {
    // Writes a kind of its own, OnlyExit, so that the journal can tell this listener from a
    // Contacts on the same object.
    void OnTriggerExit2D(Collider2D* other) override {
        physicsJournal->push_back(name() + ".OnlyExit(" + other->name() + ")");
    }
};
// Overrides nothing itself. It receives callbacks only if the engine also counts the overrides it
// inherits.
struct InheritsContacts : Contacts {};
} // namespace

// The enemy carries two listeners, Contacts and then ExitsOnly. An Enter gives it one line, while
// an Exit gives it two, in the order in which the components were added.
TEST_F(PhysicsTest, AContactIsToldToEveryComponentThatListens) {
    auto* enemy = Circle("enemy", {0, 0}, 0.5f, "Enemy");
    enemy->AddComponent<ExitsOnly>();
    auto* bullet = GameObject::Create("bullet");
    bullet->setLayer(LayerMask::NameToLayer("PlayerBullet"));
    bullet->transform()->setPosition({0, 0.2f});
    bullet->AddComponent<CircleCollider2D>()->setRadius(0.1f);
    bullet->AddComponent<Rigidbody2D>();
    bullet->AddComponent<InheritsContacts>();
    // Copied before the first step, so the clone has to get its listeners from the copying itself
    // and not from an earlier contact. Both bullets lie inside the enemy, but 0.4 apart with radii
    // of 0.1, so they don't meet each other.
    Ref<GameObject> copy(Instantiate(*bullet));
    copy->transform()->setPosition({0, -0.2f});
    FixedStep();
    EXPECT_EQ(Take(), (std::vector<std::string>{"enemy.Enter(bullet)", "bullet.Enter(enemy)",
                                                "enemy.Enter(bullet(Clone))", "bullet(Clone).Enter(enemy)"}))
        << "an override in a base class counts, and a copy listens as its original does";
    // Both bullets leave in the same step. The enemy's exits are still grouped by pair: all lines
    // for the first bullet come before those for its clone.
    bullet->transform()->setPosition({5, 0});
    copy->transform()->setPosition({-5, 0});
    FixedStep();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"enemy.Exit(bullet)", "enemy.OnlyExit(bullet)", "bullet.Exit(enemy)",
                                        "enemy.Exit(bullet(Clone))", "enemy.OnlyExit(bullet(Clone))",
                                        "bullet(Clone).Exit(enemy)"}));
}

// Both circles have radius 0.5 and stand 0.3 apart, so they overlap in every case and only the
// layers can keep them from touching.
TEST_F(PhysicsTest, LayerMatrixDecidesWhichPairsTouch) {
    struct Case {
        const char* a;
        const char* b;
        bool touch;
    };
    const Case cases[] = {
        {"PlayerBullet", "Enemy", true},
        {"Ship", "EnemyBullet", true},
        {"Ship", "Enemy", true},
        {"PlayerWeapon", "EnemyBullet", true},
        {"PlayerBullet", "EnemyBullet", true},
        {"EnemyBullet", "EnemyBullet", false},
        {"PlayerBullet", "PlayerWeapon", false},
        {"PlayerBullet", "PlayerBullet", false},
        {"Ship", "PlayerBullet", false},
        {"Item", "Ship", false},
        {"Enemy", "EnemyBullet", false},
    };
    for (const auto& c : cases) {
        auto* a = Circle("a", {0, 0}, 0.5f, c.a);
        auto* b = Circle("b", {0.3f, 0}, 0.5f, c.b);
        FixedStep();
        // Neither object has a body, and a permitted pair still gives two lines, one Enter per
        // side.
        EXPECT_EQ(Take().size(), c.touch ? 2u : 0u) << c.a << " with " << c.b;
        // The matrix stores what is ignored, hence the negation.
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(a->layer(), b->layer()), !c.touch);
        DestroyImmediate(a);
        DestroyImmediate(b);
        // Destroying a touching pair writes exits, which would otherwise be counted in the next
        // case.
        Take();
    }
}

// Goes through five ways for a touching object to drop out. Some must report the exits inside the
// call itself, the others within the following steps, and in both cases one line per side is all
// that may come.
TEST_F(PhysicsTest, LeavingTouchGivesOneExitOnEachSide) {
    struct Case {
        const char* how;
        std::function<void(GameObject*)> leave;
        // True if the exits are in the journal as soon as leave returns, false if they come with a
        // later step.
        bool exitAtOnce;
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject* go) { go->GetComponent<Collider2D>()->setEnabled(false); },
         true},
        {"object parked", [](GameObject* go) { go->SetActive(false); }, true},
        {"destroyed at once", [](GameObject* go) { DestroyImmediate(go); }, true},
        {"destroyed at the end of the frame", [](GameObject* go) { Destroy(go); }, false},
        {"body no longer simulated",
         [](GameObject* go) { go->GetComponent<Rigidbody2D>()->setSimulated(false); }, false},
    };
    for (const auto& c : cases) {
        auto* stays = Circle("stays", {0, 0}, 0.5f);
        auto* leaves = Circle("leaves", {0.2f, 0}, 0.5f);
        leaves->AddComponent<Rigidbody2D>();
        // The first step brings the Enter and the second a Stay, so the contact is well
        // established. Both are then thrown away.
        FixedStep(2);
        Take();
        // Two of the cases destroy the object, after which the plain pointer must not be used. The
        // Ref tells at the end whether there is still something to clean up.
        Ref<GameObject> leavesRef(leaves);
        c.leave(leaves);
        if (c.exitAtOnce) {
            EXPECT_EQ(Take(), (std::vector<std::string>{"stays.Exit(leaves)", "leaves.Exit(stays)"}))
                << c.how;
        }
        // For exits already reported, these steps show that no second one follows. For the others,
        // they give the delayed exit time to arrive.
        FixedStep(3);
        auto after = Take();
        if (!c.exitAtOnce) {
            ASSERT_GE(after.size(), 2u) << c.how;
            // Stay lines may come before a delayed exit, and their number isn't the point here.
            // With them removed, exactly the two exits must be left.
            after.erase(
                std::remove_if(after.begin(), after.end(),
                               [](const std::string& s) { return s.find("Stay") != std::string::npos; }),
                after.end());
            EXPECT_EQ(after, (std::vector<std::string>{"stays.Exit(leaves)", "leaves.Exit(stays)"})) << c.how;
        } else {
            EXPECT_TRUE(after.empty()) << c.how;
        }
        DestroyImmediate(stays);
        // A disabled, parked or unsimulated object still exists and would overlap the objects of
        // the next case.
        if (leavesRef)
            DestroyImmediate(leavesRef.get());
        Take();
    }
}

// The bullet at 0 overlaps both enemies, whose centres are 0.3 away while the radii add up to 0.6.
// Both pairs are thus found in the same step, and the first one's callback decides whether the
// second is still reported.
TEST_F(PhysicsTest, ABulletUsedUpByTheFirstEnemyNeverReachesTheSecond) {
    auto* first = Circle("first", {-0.3f, 0}, 0.5f, "Enemy");
    Circle("second", {0.3f, 0}, 0.5f, "Enemy");
    Circle("bullet", {0, 0}, 0.1f, "PlayerBullet");
    // Parks the bullet in the middle of the contact step, before its own side has been told of the
    // Enter.
    first->GetComponent<Contacts>()->onEnter = [](Collider2D* other) {
        other->gameObject()->SetActive(false);
    };
    FixedStep();
    // The bullet writes nothing at all: it was not told of the Enter, so it gets no Exit either.
    // The first enemy was told and does get its Exit, and the second enemy hears nothing.
    EXPECT_EQ(Take(), (std::vector<std::string>{"first.Enter(bullet)", "first.Exit(bullet)"}));
    FixedStep(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, ParkingOneWithSeveralContactsEndsEachOnceInContactOrder) {
    // Made before and after the middle one, so it is the later side of one pair and the earlier of
    // the others.
    Circle("before", {-0.5f, 0}, 0.4f);
    // Only the middle one has contacts. Before and after are 1.0 apart with radii adding up to
    // 0.8, and above is about 0.71 from each of them with radii adding up to 0.6.
    auto* middle = Circle("middle", {0, 0}, 0.4f);
    Circle("after", {0.5f, 0}, 0.4f);
    Circle("above", {0, 0.5f}, 0.2f);
    FixedStep(2);
    Take();
    // The exits come during this call, without a step. In the first pair before was made earlier
    // and is told first; in the other two that is middle.
    middle->SetActive(false);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"before.Exit(middle)", "middle.Exit(before)", "middle.Exit(after)",
                                        "after.Exit(middle)", "middle.Exit(above)", "above.Exit(middle)"}));
    FixedStep();
    EXPECT_TRUE(Take().empty());
    middle->SetActive(true);
    FixedStep();
    // Back in its old place, the middle one enters all three contacts anew, with two lines for
    // each.
    EXPECT_EQ(Take().size(), 6u);
}

// The boss and its child hitBox overlap and share the body on the boss. Their layer is allowed to
// touch itself here, so the shared body is the only thing that keeps them apart.
TEST_F(PhysicsTest, CollidersOfOneBodyNeverTouchEachOther) {
    auto* boss = Circle("boss", {0, 0}, 1.f, "Enemy");
    boss->AddComponent<Rigidbody2D>();
    auto* hitBox = GameObject::Create("hitBox", boss->transform());
    hitBox->setLayer(LayerMask::NameToLayer("Enemy"));
    hitBox->AddComponent<BoxCollider2D>();
    // Lifts the ignore between Enemy and Enemy; otherwise the empty result for the pair would
    // prove nothing about bodies.
    Physics2D::IgnoreLayerCollision(hitBox->layer(), hitBox->layer(), false);
    Circle("other", {0.5f, 0}, 0.2f, "Enemy");
    FixedStep();
    auto contacts = Take();
    Physics2D::IgnoreLayerCollision(hitBox->layer(), hitBox->layer(), true);
    // The hitBox has no Contacts component, so its contact shows up only on the other side. A
    // contact inside the body would have added a line boss.Enter(hitBox).
    EXPECT_EQ(contacts,
              (std::vector<std::string>{"boss.Enter(other)", "other.Enter(boss)", "other.Enter(hitBox)"}));
}

// The contact step keeps each collider's layer, body and simulated flag apart from the objects: every
// change must reach it by the next step.
TEST_F(PhysicsTest, LayerAndSimulationChangedMidSceneAreSeenByTheNextStep) {
    // The two circles overlap from start to end and nothing moves. Every Enter and Exit below
    // therefore comes from a change of layer or of the simulated flag.
    Circle("enemy", {0, 0}, 0.5f, "Enemy");
    auto* shot = Circle("shot", {0.2f, 0}, 0.2f, "EnemyBullet");
    auto* body = shot->AddComponent<Rigidbody2D>();
    const std::vector<std::string> enter{"enemy.Enter(shot)", "shot.Enter(enemy)"};
    const std::vector<std::string> exit{"enemy.Exit(shot)", "shot.Exit(enemy)"};
    FixedStep();
    EXPECT_TRUE(Take().empty()) << "an enemy's bullet passes through enemies";
    shot->setLayer(LayerMask::NameToLayer("PlayerBullet"));
    FixedStep();
    EXPECT_EQ(Take(), enter);
    // Turning simulation off ends the contact in the next step, although the collider itself stays
    // enabled.
    body->setSimulated(false);
    FixedStep();
    EXPECT_EQ(Take(), exit);
    body->setSimulated(true);
    FixedStep();
    EXPECT_EQ(Take(), enter);
    shot->setLayer(LayerMask::NameToLayer("EnemyBullet"));
    FixedStep();
    EXPECT_EQ(Take(), exit);
}

// First shows that three colliders under one body don't touch, then removes the body and expects
// the two that are left to meet like unrelated objects.
TEST_F(PhysicsTest, CollidersOutliveTheirBodyAsIfItHadNeverBeen) {
    int enemy = LayerMask::NameToLayer("Enemy");
    Physics2D::IgnoreLayerCollision(enemy, enemy, false);
    auto* boss = Circle("boss", {0, 0}, 1.f, "Enemy");
    auto* hitBox = Circle("hitBox", {0.5f, 0}, 0.2f, "Enemy");
    // The boss stands unturned at the origin, so the child's position is the same in local and in
    // world terms. The hitBox is attached before the body exists, the wing after, so both orders
    // of finding it are covered.
    hitBox->transform()->SetParent(boss->transform());
    auto* body = boss->AddComponent<Rigidbody2D>();
    auto* wing = Circle("wing", {-0.5f, 0}, 0.2f, "Enemy");
    wing->transform()->SetParent(boss->transform());
    wing->SetActive(false);
    wing->SetActive(true); // finds the body when enabled again
    FixedStep();
    EXPECT_TRUE(Take().empty()) << "one body";
    EXPECT_EQ(wing->GetComponent<Collider2D>()->attachedRigidbody(), body);

    // A collider that goes first leaves the body's list: the body's later changes pass it by.
    DestroyImmediate(wing);
    body->setSimulated(false);
    body->setSimulated(true);
    // Removes the component only. The boss and the hitBox keep their colliders, and the reason for
    // not touching each other is gone.
    DestroyImmediate(body);
    FixedStep();
    auto contacts = Take();
    Physics2D::IgnoreLayerCollision(enemy, enemy, true);
    // An Enter and not a Stay: under the shared body the two never counted as being in contact.
    EXPECT_EQ(contacts, (std::vector<std::string>{"boss.Enter(hitBox)", "hitBox.Enter(boss)"}));
    EXPECT_EQ(boss->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(hitBox->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
}

// Changes one property at a time and expects the next step to use the new shape. The circle stays
// at the origin; the box is centred at x 1.2 and at first covers 1.1 to 1.3.
TEST_F(PhysicsTest, ShapesFollowRunTimeSizeOffsetScaleAndRotation) {
    auto* a = Circle("a", {0, 0}, 0.1f);
    auto* box = GameObject::Create("box");
    box->transform()->setPosition(Vector2{1.2f, 0});
    auto* shape = box->AddComponent<BoxCollider2D>();
    shape->setSize({0.2f, 2.f});
    box->AddComponent<Contacts>();
    FixedStep();
    EXPECT_TRUE(Take().empty());
    a->GetComponent<CircleCollider2D>()->setRadius(1.15f); // past the box's near edge at 1.1
    FixedStep();
    EXPECT_EQ(Take().size(), 2u);
    // From here on the circle reaches 0.5, and the box's near edge is compared with that.
    a->GetComponent<CircleCollider2D>()->setRadius(0.5f);
    FixedStep(); // apart again
    Take();
    // Half the long side is 1, so the turned box begins at 1.2 - 1 = 0.2.
    box->transform()->setRotationZ(90); // the long side now lies along x and reaches to 0.2
    FixedStep();
    EXPECT_EQ(Take().size(), 2u);
    box->transform()->setRotationZ(0);
    // Turning back and shifting happen before the same step. The box would be clear of the circle
    // after the turn alone, but no step sees that state, so the contact goes on without an Exit.
    // The new centre is 1.2 - 0.65 = 0.55.
    shape->setOffset({-0.65f, 0}); // 0.45 to 0.65
    FixedStep();                   // moved, still touching: a stay
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Stay(box)", "box.Stay(a)"}));
    shape->setOffset({0, 0});
    // The scale multiplies the collider's size: 0.2 times 8 is 1.6, and 1.2 - 0.8 = 0.4.
    box->transform()->setLocalScale({8, 1, 1}); // 1.6 wide: reaches 0.4
    FixedStep();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Stay(box)", "box.Stay(a)"}));
    // With a scale of 0 the box has no width left. This has to end the contact rather than leave
    // the last good shape in place.
    box->transform()->setLocalScale({0, 1, 1}); // no area: touches nothing
    FixedStep();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Exit(box)", "box.Exit(a)"}));
}

// Plays a crowded random scene twice with one seed and compares the journals line by line.
// Comparing run with run avoids a written-out list that would depend on the random sequence.
TEST_F(PhysicsTest, ARepeatRunGivesTheSameCallbacksInTheSameOrder) {
    auto run = [](uint32_t seed) {
        std::vector<std::string> out;
        // Points the journal at this run's own list, so the fixture's log stays out of the
        // comparison.
        physicsJournal = &out;
        {
            // The inner block destroys this host before the list is returned. The exits reported
            // during its teardown are still written and become part of what is compared.
            engine::testing::TestHost again(seed);
            again.LoadScene("Empty");
            for (int i = 0; i < 40; ++i) {
                bool player = i % 2 == 0;
                auto* go = Circle((player ? "p" : "e") + std::to_string(i),
                                  {Random::Range(-2.f, 2.f), Random::Range(-2.f, 2.f)},
                                  Random::Range(0.1f, 0.6f), player ? "PlayerBullet" : "Enemy");
                go->AddComponent<Mover>()->velocity = {Random::Range(-3.f, 3.f), Random::Range(-3.f, 3.f)};
                if (!player)
                    go->GetComponent<Contacts>()->onEnter = [](Collider2D* other) {
                        // Draws from the random sequence inside a callback. If two callbacks
                        // changed places, different objects would be parked and later draws would
                        // shift, so even a small difference in order spreads through the rest of
                        // the journal.
                        if (Random::value() < 0.3f)
                            other->gameObject()->SetActive(false);
                    };
            }
            again.Step(60, 0.02);
        }
        return out;
    };
    auto first = run(7);
    // Makes sure that the equality below isn't one between two nearly empty lists.
    EXPECT_GT(first.size(), 20u);
    EXPECT_EQ(first, run(7));
    // Another seed must change the outcome, which shows that the seed really reaches the scene.
    EXPECT_NE(first, run(8));
    // The list of the last run was local to the lambda and is gone, so the journal goes back to
    // the fixture's log.
    physicsJournal = &log;
}

// The grid pairs up only the layer groups of a cell that may touch, and keeps a parked collider's
// place for its return: whatever the scene does, it must find exactly the pairs that testing every
// pair finds.
TEST_F(PhysicsTest, TheGridFindsThePairsThatTestingEveryPairFinds) {
    const char* layers[] = {"Default",     "Ship", "PlayerBullet", "Enemy",
                            "EnemyBullet", "Item", "PlayerWeapon"};
    std::vector<GameObject*> objects;
    // Layers repeat every 7 objects and boxes come every 3. As these numbers share no factor, each
    // layer gets both boxes and circles.
    auto add = [&](int count) {
        for (int i = 0; i < count; ++i) {
            auto* go = GameObject::Create("o");
            go->setLayer(LayerMask::NameToLayer(layers[i % 7]));
            go->transform()->setPosition(Vector2{Random::Range(-8.f, 8.f), Random::Range(-8.f, 8.f)});
            go->transform()->setRotationZ(Random::Range(0.f, 90.f));
            if (i % 3 == 0)
                go->AddComponent<BoxCollider2D>()->setSize(
                    {Random::Range(0.1f, 3.f), Random::Range(0.1f, 1.f)});
            else // now and then one that spans many cells
                go->AddComponent<CircleCollider2D>()->setRadius(i % 50 == 0 ? 4.f
                                                                            : Random::Range(0.05f, 0.6f));
            objects.push_back(go);
        }
    };
    add(400);
    for (int round = 0; round < 5; ++round) {
        FixedStep();
        // Both counts are read after the same step with no change between them, so they describe
        // the same positions and the same active set.
        size_t grid = Physics2D::contactCount();
        EXPECT_GT(grid, 0u) << round;
        EXPECT_EQ(grid, Physics2D::CountPairsBruteForce()) << round;
        // Every collider in play took part, those brought back from the pool too.
        size_t placed = 0, active = 0;
        for (GameObject* go : objects) {
            active += go->activeInHierarchy();
            // The shapes here have no offset, so an object's own position lies inside its
            // collider. The point test must then succeed for the active ones and fail for the
            // parked ones, which makes the two sums equal.
            Vector3 at = go->transform()->position();
            placed += go->GetComponent<Collider2D>()->OverlapPoint({at.x, at.y});
        }
        EXPECT_EQ(placed, active) << round;
        if (round == 2) { // most colliders go for good, new ones come
            std::vector<GameObject*> kept;
            for (size_t i = 0; i < objects.size(); ++i) {
                // Keeps every fifth: 80 of the 400 stay and 320 are destroyed. With the 150 added
                // below, the later rounds run on 230 objects.
                if (i % 5 == 0)
                    kept.push_back(objects[i]);
                else
                    DestroyImmediate(objects[i]);
            }
            objects = kept;
            add(150);
        }
        for (GameObject* go : objects) {
            // Flips about a third of the objects each round, which parks some and brings others
            // back.
            if (Random::value() < 0.3f)
                go->SetActive(!go->activeSelf());
            // Parked objects are moved as well. One that comes back is then no longer where it was
            // when it left, and a place kept for it must be brought up to date.
            go->transform()->Translate(Vector3{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), 0});
        }
    }
}

// Builds one shape of each kind and asks about points just inside and just outside them. The
// expected answers follow from the distances given with the queries.
TEST_F(PhysicsTest, QueriesFindShapesByMaskAndDepth) {
    auto* enemy = Circle("enemy", {0, 0}, 0.5f, "Enemy");
    auto* item = Circle("item", {3, 0}, 0.25f, "Item");
    item->transform()->setPosition(Vector3{3, 0, 2}); // out of a -1..1 depth range
    auto* wall = GameObject::Create("wall");          // a thin wall turned by 45 degrees at (0, 3)
    wall->transform()->setPosition(Vector2{0, 3});
    wall->transform()->setRotationZ(45);
    wall->setLayer(LayerMask::NameToLayer("Enemy"));
    wall->AddComponent<BoxCollider2D>()->setSize({2, 0.2f});
    auto* tri = GameObject::Create("tri");
    tri->transform()->setPosition(Vector2{-3, 0});
    tri->AddComponent<PolygonCollider2D>()->setPoints({{0, 0}, {1, 0}, {0, 1}});
    // No step runs in this test, so the positions and turns set above are handed to the physics
    // here, before the first query.
    Physics2D::SyncTransforms();

    int enemies = LayerMask::GetMask({"Enemy"});
    int all = Physics2D::kAllLayers;
    // Turns a null result into "-", so that hits and misses can be compared as plain strings.
    auto name = [](Collider2D* c) { return c ? c->name() : std::string("-"); };
    struct Case {
        const char* what;
        std::function<Collider2D*()> query;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"circle overlapping the enemy's edge",
         [&] {
             // Reaches back to 0.7 - 0.25 = 0.45, inside the enemy's radius of 0.5. The next query
             // starts at 0.8 and stops at 0.55.
             return Physics2D::OverlapCircle({0.7f, 0}, 0.25f, enemies);
         },
         "enemy"},
        {"circle just short of it",
         [&] {
             return Physics2D::OverlapCircle({0.8f, 0}, 0.25f, enemies);
         },
         "-"},
        {"circle on the wrong mask",
         [&] {
             // Covers the enemy completely, but the only collider on the requested layer begins at
             // x 2.75.
             return Physics2D::OverlapCircle({0, 0}, 1, LayerMask::GetMask({"Item"}));
         },
         "-"},
        {"item inside its depth",
         [&] {
             // The item's z of 2 lies between the last two arguments.
             return Physics2D::OverlapCircle({3, 0}, 0.1f, all, 1.5f, 2.5f);
         },
         "item"},
        {"item outside the depth range",
         [&] {
             return Physics2D::OverlapCircle({3, 0}, 0.1f, all, -1, 1);
         },
         "-"},
        {"box turned onto the wall",
         [&] {
             // The wall runs diagonally and ends 1 from its centre. The box's nearest corner,
             // (0.8, 3.8), is about 1.13 along that diagonal and so just past the end.
             return Physics2D::OverlapBox({0.9f, 3.9f}, {0.2f, 0.2f}, 0, enemies);
         },
         "-"},
        {"box along the wall",
         [&] {
             // About 0.85 along the diagonal and turned like the wall, so it lies on it.
             return Physics2D::OverlapBox({0.6f, 3.6f}, {0.1f, 0.1f}, 45, enemies);
         },
         "wall"},
        {"wide box turned to reach the enemy",
         [&] {
             // Spans y 0.2 to 2.2 and dips below the enemy's top at 0.5. Turned by 90 degrees it
             // spans only 1.15 to 1.25.
             return Physics2D::OverlapBox({0, 1.2f}, {0.1f, 2}, 0, enemies);
         },
         "enemy"},
        {"same box turned away",
         [&] {
             return Physics2D::OverlapBox({0, 1.2f}, {0.1f, 2}, 90, enemies);
         },
         "-"},
        {"point in the triangle",
         [&] {
             // Local (0.2, 0.2): the slanted side runs where x + y = 1, and 0.4 is on the inner
             // side. The next point is local (0.6, 0.7), with a sum of 1.3.
             return Physics2D::OverlapPoint({-2.8f, 0.2f});
         },
         "tri"},
        {"point past its slanted side",
         [&] {
             return Physics2D::OverlapPoint({-2.4f, 0.7f});
         },
         "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(name(c.query()), c.expected) << c.what;

    // Without a depth range the item counts too, in spite of its z.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 10, all).size(), 4u);
    // Covers y -0.5 to 3.5, which takes in the enemy and the wall's centre.
    auto found = Physics2D::OverlapBoxAll({0, 1.5f}, {0.5f, 4}, 0, enemies);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], enemy->GetComponent<Collider2D>()) << "creation order";
    // The same box into a list that still holds an older query's results: they go first.
    std::vector<Collider2D*> reused = Physics2D::OverlapCircleAll({0, 0}, 10, all);
    Physics2D::OverlapBoxAll({0, 1.5f}, {0.5f, 4}, 0, reused, enemies);
    EXPECT_EQ(reused, found);
}

// With radius 0.5 the circles begin at x 1.5, 3.5 and 5.5 for a ray coming from the left, and the
// expected distances are measured from there.
TEST_F(PhysicsTest, RaysReportTheNearestHitAndAllHitsInOrder) {
    // A line of three on the x axis, created far to near so that creation order is not distance order.
    Circle("far", {6, 0}, 0.5f, "Enemy");
    Circle("mid", {4, 0}, 0.5f, "EnemyBullet");
    Circle("near", {2, 0}, 0.5f, "Enemy");
    Physics2D::SyncTransforms();
    int enemies = LayerMask::GetMask({"Enemy"});
    struct Case {
        const char* what;
        Vector2 origin, direction;
        float distance;
        int mask;
        std::string hit;
        float at;
    };
    // A direction needn't have length 1: (2, 0) still gives a distance of 1.5, not 0.75. A ray
    // that starts inside a circle hits it at distance 0, and one without a direction hits nothing.
    const Case cases[] = {
        {"first of the line", {0, 0}, {1, 0}, 10, Physics2D::kAllLayers, "near", 1.5f},
        {"mask skips the bullet", {3, 0}, {1, 0}, 10, LayerMask::GetMask({"Enemy"}), "far", 2.5f},
        {"too short", {0, 0}, {1, 0}, 1.4f, Physics2D::kAllLayers, "-", 0},
        {"endless ray", {0, 0}, {2, 0}, Physics2D::kInfinity, enemies, "near", 1.5f},
        {"pointing away", {0, 0}, {-1, 0}, 10, Physics2D::kAllLayers, "-", 0},
        {"starting inside", {4.2f, 0}, {0, 1}, 10, Physics2D::kAllLayers, "mid", 0},
        {"zero direction", {0, 0}, {0, 0}, 10, Physics2D::kAllLayers, "-", 0},
    };
    for (const auto& c : cases) {
        auto hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
        EXPECT_EQ(hit ? hit.collider->name() : "-", c.hit) << c.what;
        // The distance is compared only for a hit; the 0 in the rows that miss is a filler.
        if (hit) {
            EXPECT_NEAR(hit.distance, c.at, 1e-4f) << c.what;
        }
    }
    auto hit = Physics2D::Raycast({0, 0}, {1, 0});
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    // The normal points out of the circle, back towards the ray's origin.
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);

    auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 100);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->name(), "near");
    EXPECT_EQ(all[1].collider->name(), "mid");
    EXPECT_EQ(all[2].collider->name(), "far");
    // The mask drops the middle one, which is on EnemyBullet.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 100, enemies).size(), 2u);
}

TEST(LayerMatrixTest, TheGameMatrixNamesItsLayers) {
    engine::testing::TestHost host;
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 11);
    EXPECT_EQ(LayerMask::LayerToName(13), "Item");
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    // An unknown name adds no bit. Its layer number is -1, which must not be used as a shift
    // count.
    EXPECT_EQ(LayerMask::GetMask({"Enemy", "Item", "Nowhere"}), (1 << 11) | (1 << 13));
}

// Each text is well-formed JSON with one mistake in its content, so the error has to come from
// Parse and not from the JSON reader. Layer numbers end at 31, and duplicates are reported at the
// second entry.
TEST(LayerMatrixTest, DamagedMatricesNameTheFileAndKey) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"pairs": []})", "layers"},
        {R"({"layers": [{"layer": 32, "name": "Far"}], "pairs": []})", "layers[0].layer"},
        // 2^32 + 3 and -(2^32) + 3: narrowed to an int first, both would pass as layer 3.
        {R"({"layers": [{"layer": 4294967299, "name": "Far"}], "pairs": []})", "layers[0].layer"},
        {R"({"layers": [{"layer": -4294967293, "name": "Far"}], "pairs": []})", "layers[0].layer"},
        {R"({"layers": [{"layer": 1, "name": "A"}, {"layer": 1, "name": "B"}], "pairs": []})",
         "layers[1].layer"},
        {R"({"layers": [{"layer": 1, "name": "A"}, {"layer": 2, "name": "A"}], "pairs": []})",
         "layers[1].name"},
        {R"({"layers": [{"layer": 1, "name": "A"}], "pairs": [{"a": "A", "b": "B", "reason": "r"}]})",
         "pairs[0].b"},
        {R"({"layers": [{"layer": 1, "name": "A"}], "pairs": [{"a": "A", "b": "A"}]})",
         "pairs[0]: missing \"reason\""},
        {R"({"layers": [{"layer": 1, "name": "A"}], "pairs": [{"a": "A", "b": "A", "reason": "r"}],
             "apart": [{"a": "A", "b": "A", "reason": "r"}]})",
         "apart[0]"},
    };
    for (const auto& [text, key] : cases) {
        try {
            LayerMatrix::Parse(nlohmann::json::parse(text), "LayerMatrix.json");
            // Reached only if Parse accepted the text.
            ADD_FAILURE() << "accepted " << text;
        } catch (const ContentError& e) {
            // Looks for the file name and key inside the message, so the wording after them is
            // free to change.
            EXPECT_NE(std::string(e.what()).find(std::string("LayerMatrix.json: ") + key), std::string::npos)
                << e.what();
        }
    }
}

// The direct tests of circles and boxes must give Box2D's answer, at the edge as well as well inside.
TEST(ShapeTestsTest, CirclesAndBoxesAgreeWithBox2D) {
    struct Pair {
        const char* what;
        b2Vec2 at;                // the circle's centre
        float radius;             // and radius
        float angle;              // the box's turn, radians
        bool withCircle, withBox; // the answers against the unit circle and against the box
    };
    // For the box's corner at (1.2, 0.5), the centre (1.6, 1.0) is 0.64 away and misses with
    // radius 0.5, while (1.3, 0.8) is 0.32 away and touches. Turned by 45 degrees, the box's end
    // lies 1.2 along the diagonal: (1.2, 1.2) is 1.70 along it, a gap of 0.50 against a radius of
    // 0.4, and (1.1, 1.1) leaves only 0.36.
    const Pair pairs[] = {
        {"edges meet exactly", {1.5f, 0}, 0.5f, 0, true, true},
        {"a hair apart from the circle", {1.501f, 0}, 0.5f, 0, false, true},
        {"overlapping", {1.2f, 0.3f}, 0.5f, 0, true, true},
        {"contained", {0.1f, -0.2f}, 0.1f, 0, true, true},
        {"containing", {0, 0}, 5, 0, true, true},
        {"off the box's corner", {1.6f, 1.0f}, 0.5f, 0, false, false},
        {"on the box's corner", {1.3f, 0.8f}, 0.5f, 0, false, true},
        {"past a turned box's edge", {1.2f, 1.2f}, 0.4f, b2_pi / 4, false, false},
        {"over a turned box's edge", {1.1f, 1.1f}, 0.4f, b2_pi / 4, false, true},
        {"just off the box's side", {2.201f, 0}, 1, 0, false, false},
    };
    b2CircleShape unit; // radius 1 at the origin
    unit.m_radius = 1;
    b2PolygonShape box; // 2 by 1 with its centre offset, as a box collider builds it
    box.SetAsBox(1, 0.5f, b2Vec2(0.2f, 0), 0);
    // Box2D gives polygons a thin skin by default. Without it the edge is exact, and the gap of
    // 0.001 in the last pair counts as apart.
    box.m_radius = 0;
    b2Transform none(b2Vec2(0, 0), b2Rot(0));
    for (const Pair& p : pairs) {
        // Turns the box about the origin and not about its own centre, so the offset of 0.2 swings
        // round with it.
        b2Transform turned(b2Vec2(0, 0), b2Rot(p.angle));
        b2Transform at(p.at, b2Rot(0));
        b2CircleShape circle;
        circle.m_radius = p.radius;
        EXPECT_EQ(b2TestOverlap(&unit, 0, &circle, 0, none, at), p.withCircle) << p.what;
        EXPECT_EQ(ShapeTests::Overlap(unit, false, none, circle, false, at), p.withCircle) << p.what;
        EXPECT_EQ(b2TestOverlap(&box, 0, &circle, 0, turned, at), p.withBox) << p.what;
        EXPECT_EQ(ShapeTests::Overlap(box, true, turned, circle, false, at), p.withBox) << p.what;
        // The result must not depend on which shape is passed first.
        EXPECT_EQ(ShapeTests::Overlap(circle, false, at, box, true, turned), p.withBox)
            << p.what << ", swapped";
    }
}

namespace {
// The list the handler below writes to, null when no test is listening. The handler is a free
// function and can't capture a local list.
std::vector<std::string>* toldOut = nullptr;
// Notes each collider it is told of; one named "park" is taken out of play, as the game's rule does.
void NoteOutOfWorld(Collider2D* collider) {
    if (toldOut)
        toldOut->push_back(collider->name());
    if (collider->name() == "park")
        collider->gameObject()->SetActive(false);
}
} // namespace

// A sparse field's long walls cover many cells of the chosen size but few of the grid as placed, which
// stops at the world's edge: wherever the walls are kept, inside the edge or beyond it, the shots that
// meet them are the ones testing every pair finds, turned or not, and a query still finds each wall.
TEST_F(PhysicsTest, WallsAlongAndBeyondASparseFieldsEdgeMeetWhatTestingEveryPairFinds) {
    // The rectangle is given as corner and size: x -4 to 4 and y -6 to 6. Three walls lie just
    // beyond it, and the fourth lies inside along the right edge, with both ends sticking out.
    Physics2D::setWorldBounds({-4, -6, 8, 12});
    struct Wall {
        Vector2 at, size;
    };
    const Wall walls[] = {
        {{0, 6.5f}, {9, 0.4f}}, {{0, -6.5f}, {9, 0.4f}}, {{-4.5f, 0}, {0.4f, 14}}, {{3.8f, 0}, {0.4f, 14}}};
    for (const Wall& wall : walls) {
        auto* go = GameObject::Create("wall");
        go->transform()->setPosition(wall.at);
        go->setLayer(LayerMask::NameToLayer("Enemy"));
        go->AddComponent<BoxCollider2D>()->setSize(wall.size);
    }
    for (int i = 0; i < 16; ++i) {
        auto* shot = GameObject::Create("shot");
        shot->setLayer(LayerMask::NameToLayer("PlayerBullet"));
        shot->transform()->setPosition(Vector2{-3.5f + 0.45f * static_cast<float>(i), 5.f - 0.6f * i});
        // These indices are all odd, so the turned shots are boxes, for which a turn makes a
        // difference.
        if (i % 4 == 3)
            shot->transform()->setRotationZ(30);
        if (i % 2)
            shot->AddComponent<BoxCollider2D>()->setSize({0.2f, 0.5f});
        else
            shot->AddComponent<CircleCollider2D>()->setRadius(0.15f);
        // The signs send the shots out in four diagonal directions. In 120 steps of 0.02 s they
        // cover 7.2 across and 9.6 up or down, enough to cross the walls and leave the world.
        shot->AddComponent<Mover>()->velocity = {i % 3 ? 3.f : -3.f, i % 2 ? 4.f : -4.f};
    }
    size_t met = 0;
    for (int round = 0; round < 40; ++round) {
        FixedStep(3);
        met += Physics2D::contactCount();
        EXPECT_EQ(Physics2D::contactCount(), Physics2D::CountPairsBruteForce()) << round;
    }
    // Equal counts of zero would satisfy the loop as well, so at least one contact must have
    // occurred.
    EXPECT_GT(met, 0u);
    for (const Wall& wall : walls)
        EXPECT_TRUE(Physics2D::OverlapPoint(wall.at, LayerMask::GetMask({"Enemy"}))) << wall.at.x;
    // Empty bounds make the world unbounded again for whatever runs next.
    Physics2D::setWorldBounds({});
}

// Uses circles inside, across and beyond the edge at x and y of -5 to 5. Leaving the world only
// causes a report to the handler; contacts and rays go on working out there.
TEST_F(PhysicsTest, ABoundedWorldHandsOnWhatLeavesItAndStillPairsAndHitsWhatIsBeyondIt) {
    std::vector<std::string> out;
    toldOut = &out;
    Physics2D::setWorldBounds({-5, -5, 10, 10});
    Physics2D::setOutOfWorldHandler(NoteOutOfWorld);
    Circle("inside", {0, 3}, 0.5f, "Enemy");
    // Reaches back to x 4.7 and is therefore not reported, although its centre is outside.
    Circle("edge", {5.2f, 0}, 0.5f, "Enemy"); // its box still meets the world
    Circle("far", {40, 0}, 0.5f, "Enemy");
    // Overlaps far: 0.4 apart, with radii adding up to 0.6.
    Circle("shot", {40.4f, 0}, 0.1f, "PlayerBullet");
    Circle("park", {0, -30}, 0.5f, "Enemy");

    FixedStep();
    EXPECT_EQ(out, (std::vector<std::string>{"far", "shot", "park"})) << "outside only, in creation order";
    EXPECT_EQ(Take(), (std::vector<std::string>{"far.Enter(shot)", "shot.Enter(far)"}))
        << "two beyond the edge share its cells and still touch";
    // The mask leaves out far, which the ray would meet first.
    auto hit = Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::kInfinity, LayerMask::GetMask({"PlayerBullet"}));
    ASSERT_TRUE(hit) << "a ray reaches past the grid";
    EXPECT_EQ(hit.collider->name(), "shot");

    out.clear();
    FixedStep();
    EXPECT_EQ(out, (std::vector<std::string>{"far", "shot"}))
        << "every step while out; the parked one is gone";

    out.clear();
    Physics2D::setWorldBounds({});
    FixedStep();
    EXPECT_TRUE(out.empty()) << "an unbounded world hands on nothing";
    // The list is local, so the handler and the pointer to it are both cleared before it goes out
    // of scope.
    Physics2D::setOutOfWorldHandler(nullptr);
    toldOut = nullptr;
}
