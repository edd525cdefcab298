// The Angel and its swords: a hand's aim, a blade drawn, undrawn and impaled across the screen on a
// sword of its own, and the fight: the shuffled slashes and spread shot of the first phase, the
// transformation, the impale and the dive, a phase ending mid-attack, clips that raise no events,
// and the whole fight to a won level.
#include "bosses/Angel/AngelSword.h"
#include "bosses/Angel/AngelSwordPiece.h"
#include "bosses/Angel/AngelTemplate.h"
#include "bosses/Angel/BossAngelBehavior.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"

#include "engine/io/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/shots/BaseShot.h"
#include "engine/testing/TestHost.h"

#include "support/BossFight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
constexpr float kSpacing = 0.55f;
constexpr double kFrame = 1.0 / 120;

engine::Vector2 Turned(engine::Vector2 v, float degrees) {
    return Static::VectorByRotateAngle(degrees, v);
}

BossAngelBehavior* Angel(testsupport::BossFight& fight) {
    return dynamic_cast<BossAngelBehavior*>(fight.boss());
}

bool Shown(const AngelSwordPiece* piece) {
    return piece->gameObject()->activeSelf();
}

float Local(const AngelSwordPiece* piece) {
    return piece->transform()->localPosition().y;
}

// One sword on its own in an empty scene, hanging point down at (0, 2).
struct SwordBench : ::testing::Test {
    engine::testing::TestHost host{41};
    AngelSword* sword = nullptr;

    SwordBench() {
        engine::SceneManager::Register("Empty", [] {});
        host.LoadScene("Empty");
        RegisterAngelTemplate();
        engine::GameObject* object = engine::GameObject::Create("Sword");
        object->transform()->setPosition({0, 2, 0});
        sword = object->AddComponent<AngelSword>();
        sword->swordPieceTemplate = engine::Templates::Load("Prefabs/Bullets/BossBullet/AngelSwordPiece");
        host.Step();
    }

    AngelSwordPiece* piece(int i) const { return sword->pieces[static_cast<size_t>(i)]; }
    AngelSwordPiece* tip() const { return sword->pieces.back(); }
    // Draws 12 pieces and undraws to the stub of two, as a single slash does.
    void SlashAndUndraw() {
        sword->DrawSword(0.2f, 12, kSpacing);
        ASSERT_TRUE(host.StepUntil([this] { return !sword->attacking; }, 1, kFrame));
        sword->UndrawSword(0.2f, 1, kSpacing);
        host.StepSeconds(0.3, kFrame);
    }
};
} // namespace

// Every frame a hand turns towards the ship by at most its limit, and may reach only 10 degrees past
// its parent's down direction on its outer side (counter-clockwise for the right hand, clockwise for
// the left); towards the inside it turns freely.
TEST(AngelAim, TurnsAtMostItsLimitAndStaysWithinTenDegreesOutward) {
    const engine::Vector2 down{0, -1};
    struct Case {
        const char* what;
        float aim, target, limit; // degrees from down, counter-clockwise positive
        bool right;
        float expected;
    };
    const Case cases[] = {
        {"reaches a target within its limit", 0, 4, 5, true, 4},
        {"turns clockwise by its limit", 0, -30, 5, true, -5},
        {"turns counter-clockwise by its limit", -20, 30, 5, true, -15},
        {"right hand held at 10 degrees counter-clockwise", 8, 40, 5, true, 10},
        {"right hand free clockwise", -30, -60, 5, true, -35},
        {"left hand held at 10 degrees clockwise", -8, -40, 5, false, -10},
        {"left hand free counter-clockwise", 30, 60, 5, false, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Vector2 aim =
            BossAngelBehavior::AimStep(Turned(down, c.aim), Turned(down, c.target), down, c.limit, c.right);
        EXPECT_NEAR(engine::Vector2::SignedAngle(down, aim), c.expected, 1e-3f);
        EXPECT_NEAR(aim.magnitude(), 1, 1e-4f);
    }
}

// A sword makes 21 pieces. A draw of 12 at spacing 0.55 in 0.2 s uses the last 13: the tip goes out
// first at 33 units a second and ends 6.6 from the hilt; the undraw to one leaves pieces 19 and 20
// at 0 and 0.55 and hides the rest.
TEST_F(SwordBench, DrawsWithItsTipMostPiecesAndUndrawsToAStub) {
    ASSERT_EQ(sword->pieces.size(), 21u);
    sword->DrawSword(0.2f, 12, kSpacing);
    EXPECT_TRUE(sword->attacking);
    host.Step(3, kFrame);
    const float early = Local(tip());
    host.Step(12, kFrame);
    EXPECT_NEAR((early - Local(tip())) / (12 * kFrame), 33, 0.5) << "the tip's speed";
    ASSERT_TRUE(host.StepUntil([this] { return !sword->attacking; }, 1, kFrame));
    EXPECT_EQ(sword->activePieceCount, 13);
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shown(piece(i)), i >= 8);
        if (i >= 8) {
            EXPECT_NEAR(Local(piece(i)), -kSpacing * static_cast<float>(i - 8), 1e-3f);
        }
    }
    EXPECT_NEAR(Local(tip()), -6.6f, 1e-3f);

    sword->UndrawSword(0.2f, 1, kSpacing);
    host.StepSeconds(0.1, kFrame);
    EXPECT_TRUE(Shown(piece(18))) << "still on its way in";
    host.StepSeconds(0.15, kFrame);
    EXPECT_EQ(sword->activePieceCount, 2);
    for (int i = 0; i < 19; ++i)
        EXPECT_FALSE(Shown(piece(i))) << i;
    EXPECT_NEAR(Local(piece(19)), 0, 1e-3f);
    EXPECT_NEAR(Local(piece(20)), -kSpacing, 1e-3f);
}

// Drawing over the stub moves the two visible pieces at once and brings the hidden ones out of the
// hilt one step delay (spacing over speed) apart.
TEST_F(SwordBench, ADrawOverAPartlyDrawnBladeShowsTheHiddenPiecesOneByOne) {
    SlashAndUndraw();
    sword->DrawSword(0.2f, 12, kSpacing);
    EXPECT_TRUE(piece(20)->isMoving());
    EXPECT_TRUE(piece(19)->isMoving());
    EXPECT_FALSE(Shown(piece(18)));
    std::vector<double> shownAt(21, -1);
    double t = 0;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            t += kFrame;
            for (int i = 8; i < 19; ++i)
                if (shownAt[static_cast<size_t>(i)] < 0 && Shown(piece(i)))
                    shownAt[static_cast<size_t>(i)] = t;
            return !sword->attacking;
        },
        1, kFrame));
    const double stepDelay = kSpacing / 33.0;
    for (int i = 17; i >= 8; --i)
        EXPECT_NEAR(shownAt[static_cast<size_t>(i)] - shownAt[static_cast<size_t>(i + 1)], stepDelay, kFrame)
            << i;
    EXPECT_NEAR(Local(tip()), -6.6f, 1e-3f);
}

// The impale runs straight down out of the screen, adding a piece for every step inside the band,
// then comes back in half a spacing beyond the bottom, left or right edge, aimed at the target,
// until its length is used; then every piece goes back and the stub stands at the hilt again.
TEST_F(SwordBench, ImpalesAcrossTheScreenComesBackAtTheTargetAndRetreats) {
    SlashAndUndraw();
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->setPosition({1, -3, 0});
    const float minX = Static::MinX() - AngelSword::kBandMargin;
    const float minY = Static::MinY() - AngelSword::kBandMargin;
    const float outside = kSpacing / 2;
    int bottom = 0, sides = 0;
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        sword->Impale(18, target->transform(), kSpacing);
        EXPECT_TRUE(sword->attacking);
        ASSERT_TRUE(host.StepUntil([this] { return !sword->attacking; }, 10));
        const std::vector<AngelSword::SwordSegment>& segments = sword->segments();
        ASSERT_GE(segments.size(), 2u);
        // Down from the hilt until the first step below the band.
        const int steps = static_cast<int>(std::ceil((2 - minY) / kSpacing));
        EXPECT_EQ(segments[0].segmentPieceCount, steps);
        EXPECT_NEAR(segments[0].endPoint.y, 2 - kSpacing * static_cast<float>(steps), 1e-3f);
        EXPECT_NEAR(segments[0].segmentLength, kSpacing * static_cast<float>(steps), 1e-3f);
        const AngelSword::SwordSegment& back = segments[1];
        if (std::abs(back.startPoint.y - (minY - outside)) < 1e-3f) {
            ++bottom;
            EXPECT_NEAR(back.startPoint.x, 1, 1e-3f) << "under the target";
        } else {
            ++sides;
            EXPECT_NEAR(std::abs(back.startPoint.x), -(minX - outside), 1e-3f);
            EXPECT_NEAR(back.startPoint.y, -3, 1e-3f) << "level with the target";
        }
        const engine::Vector3 toTarget = engine::Vector3{1, -3, 0} - back.startPoint;
        EXPECT_NEAR(back.direction.x * toTarget.y - back.direction.y * toTarget.x, 0, 1e-3f) << "aimed";
        float length = 0;
        for (const auto& segment : segments)
            length += segment.segmentLength;
        EXPECT_GE(length, kSpacing * 19 - 1e-3f) << "the chain's length is used up";
        for (int i = 0; i < 19; ++i)
            EXPECT_FALSE(Shown(piece(i))) << i;
        EXPECT_TRUE(Shown(piece(19)));
        EXPECT_TRUE(Shown(piece(20)));
        EXPECT_NEAR(Local(piece(19)), 0, 1e-3f);
        EXPECT_NEAR(Local(piece(20)), -kSpacing, 1e-3f);
    }
    EXPECT_GT(bottom, 0);
    EXPECT_GT(sides, 0);
}

// Breaking the pieces during an impale hides them all at the hilt, but the impale itself goes on.
TEST_F(SwordBench, BreakingThePiecesMidImpaleHidesThemWhileTheImpaleGoesOn) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->setPosition({0, -3, 0});
    sword->Impale(18, target->transform(), kSpacing);
    host.StepSeconds(0.2);
    ASSERT_TRUE(Shown(tip()));
    sword->BrokeAllPieces();
    EXPECT_FALSE(sword->attacking);
    for (AngelSwordPiece* p : sword->pieces) {
        EXPECT_FALSE(Shown(p));
        EXPECT_FALSE(p->isMoving());
        EXPECT_NEAR(p->transform()->localPosition().magnitude(), 0, 1e-4f);
    }
    EXPECT_TRUE(host.StepUntil([this] { return Shown(tip()); }, 2)) << "the next segment brings it out";
}

namespace {
// Which sword attack each entry into an attack state starts: the single slash (1) plays Attack2 or
// Attack3, the cross slash (2) Attack1, the impale and each stab Attack4 or Attack5.
struct AttackWatch {
    engine::Animator* animator;
    std::string last;
    std::vector<int> attacks;
    void Look() {
        const std::string& state = animator->currentState();
        if (state != last) {
            if (state == "Attack1")
                attacks.push_back(2);
            else if (state == "Attack2" || state == "Attack3")
                attacks.push_back(1);
            else if (state == "Attack4" || state == "Attack5")
                attacks.push_back(3);
        }
        last = state;
    }
};
} // namespace

// The first phase: the spread shot fires and the two slashes alternate in an order shuffled every two.
// Its end mid-attack takes the blades back and clears the flags, and the stun holds the swing; the
// second phase transforms (its own idle clip), never shoots the spread again and adds the impale;
// the third dives under the ship. Then the fight is won and paid.
TEST(AngelFight, ShufflesItsSlashesTransformsImpalesDivesAndIsWon) {
    engine::testing::TestHost host{43};
    testsupport::BossFight fight(host, "Angel");
    ASSERT_TRUE(fight.Start());
    BossAngelBehavior* angel = Angel(fight);
    ASSERT_NE(angel, nullptr);
    fight.HoldFire(true);
    AttackWatch watch{angel->animator.get(), {}, {}};
    bool spread = false;
    host.StepUntil(
        [&] {
            watch.Look();
            spread = spread || angel->spreadShot->shooting();
            return watch.attacks.size() >= 6;
        },
        60);
    ASSERT_EQ(watch.attacks.size(), 6u);
    EXPECT_TRUE(spread) << "the spread shot fires in the first phase";
    for (size_t i = 0; i < 6; i += 2)
        EXPECT_EQ(watch.attacks[i] + watch.attacks[i + 1], 3) << "one of each in every two, from " << i;
    EXPECT_GT(fight.ColourAtBody("angel.png", 0xff, 0xb3, 0x00, 1.6f), 300)
        << "the amber body, unlike the player's pale blues";

    // The first phase ends while a blade is out.
    ASSERT_TRUE(host.StepUntil(
        [&] {
            return angel->swording &&
                   (Shown(angel->leftSword->pieces[10]) || Shown(angel->rightSword->pieces[10]));
        },
        20));
    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(5000) > 0 && fight.phaseIndex() == 1; }, 5));
    EXPECT_FALSE(angel->swording || angel->waitForSingleSlash || angel->waitForCrossSlash);
    for (AngelSword* sword : {angel->leftSword.get(), angel->rightSword.get()})
        for (AngelSwordPiece* piece : sword->pieces)
            EXPECT_FALSE(Shown(piece));
    engine::Transform* body = fight.body()->transform();
    const float x = body->position().x;
    host.StepSeconds(0.5);
    EXPECT_NEAR(body->position().x, x, 1e-3f) << "no swing in the stun";

    // The transformation ends with the second idle clip and frees the phase's hit boxes.
    ASSERT_TRUE(host.StepUntil([&] { return fight.HitCurrentPhase(1) > 0; }, 15));
    EXPECT_FLOAT_EQ(angel->animator->ClipInSlot("Idle")->length, angel->idle2.length);
    watch.attacks.clear();
    spread = false;
    host.StepUntil(
        [&] {
            watch.Look();
            spread = spread || angel->spreadShot->shooting();
            return std::find(watch.attacks.begin(), watch.attacks.end(), 3) != watch.attacks.end();
        },
        60);
    EXPECT_NE(std::find(watch.attacks.begin(), watch.attacks.end(), 3), watch.attacks.end()) << "an impale";
    EXPECT_FALSE(spread) << "the spread shot is the first phase's only";

    // The third phase dives under the ship, never further out than 2, down to -1.5.
    ASSERT_TRUE(
        host.StepUntil([&] { return fight.HitCurrentPhase(5000) > 0 && fight.phaseIndex() == 2; }, 10));
    ASSERT_TRUE(host.StepUntil([&] { return std::abs(body->position().y + 1.5f) < 1e-3f; }, 90)) << "a dive";
    EXPECT_LE(std::abs(body->position().x), 2 + 1e-3f);

    EXPECT_EQ(fight.FightToDeath(500), (std::vector<int>{2}));
    testsupport::ExpectWonAndPaid(fight);
}

namespace {
// The warnings logged while it lives.
struct Warnings {
    std::vector<std::string> lines;
    Warnings() {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Warning)
                lines.emplace_back(message);
        });
    }
    ~Warnings() { engine::Log::SetSink({}); }
    bool Mentions(const char* text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [text](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};
} // namespace

// Clips that raise none of their events: every wait on one gives up after the clip's time, so the
// transformation, the slashes, the stabs and the pull-backs still go on, and the fight can be won.
TEST(AngelFight, WithoutItsClipEventsItStillFightsThroughEveryPhase) {
    engine::testing::TestHost host{44};
    Warnings log;
    testsupport::BossFight fight(host, "Angel");
    ASSERT_TRUE(fight.Start());
    BossAngelBehavior* angel = Angel(fight);
    ASSERT_NE(angel, nullptr);
    for (engine::AnimationClip& clip : angel->defaultAnims)
        clip.events.clear();
    angel->SetPhase1Animation();
    fight.HoldFire(true);
    AttackWatch watch{angel->animator.get(), {}, {}};
    for (int phase = 0; phase < 3; ++phase) {
        SCOPED_TRACE(phase);
        // Four attack clips start in each phase (in the last, perhaps the stabs of one dive), so
        // every wait of the attacks before them has ended.
        watch.attacks.clear();
        ASSERT_TRUE(host.StepUntil(
            [&] {
                watch.Look();
                return watch.attacks.size() >= 4;
            },
            90));
        if (phase < 2) {
            ASSERT_TRUE(host.StepUntil(
                [&] { return fight.HitCurrentPhase(5000) > 0 && fight.phaseIndex() == phase + 1; }, 10));
        }
        ASSERT_TRUE(host.StepUntil([&] { return fight.HitCurrentPhase(1) > 0; }, 20)) << "the phase is armed";
    }
    EXPECT_EQ(fight.FightToDeath(500), (std::vector<int>{2}));
    testsupport::ExpectWonAndPaid(fight);
    for (const char* event :
         {"ChangePhase", "EndOfStab", "EndOfPullBack", "DrawSingleSlash", "BatCheoPhongKiem"})
        EXPECT_TRUE(log.Mentions(event)) << "each wait names its event once it gives up: " << event;
}
