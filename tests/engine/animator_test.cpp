/*
 * Plays a small animation state machine frame by frame and checks which state it is in, when its
 * clip events reach a listener, and how clip overrides replace what a state plays. The fixture
 * builds a ship from a template with an animator and a listener. A test then sets parameters or
 * calls Play, advances time in fixed frames, and reads back the state and the recorded events.
 * Parameter changes show in the state after frames have run, while Play and setOverrides show at
 * once.
 */
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
// An eighth of a second is exact in binary, and the event times 0.25 and 0.75 are whole multiples
// of it. That lets the tests compare recorded float times for equality.
constexpr double kFrame = 0.125;

// Stands for a ship's exit hooks: it notes when each event reaches it.
struct ExitHooks : Component, AnimationEventReceiver {
    std::vector<std::pair<std::string, float>> heard;
    void Awake() override {
        OnAnimationEvent("EngineCharge",
                         [this](const AnimationEvent& e) { heard.emplace_back(e.function, Clock()); });
        OnAnimationEvent("FlyOut", [this](const AnimationEvent& e) {
            heard.emplace_back(e.function + ":" + e.stringParameter, Clock());
        });
    }
    // Subtracted from the game time, so a test that sets it just before a trigger reads event
    // times relative to that trigger.
    float start = 0;
    float Clock() const { return Time::time() - start; }
};

// Clips are filed under slot names and states refer to the slot, so replacing the clip in "out"
// changes what the state "Out" plays without touching the states or transitions.
std::shared_ptr<AnimatorController> ShipController() {
    auto c = std::make_shared<AnimatorController>();
    c->clips["idle"] = {"ShipIdle", 0.5f, true, {}};
    c->clips["out"] = {"ShipOut", 1.0f, false, {{0.25f, "EngineCharge", ""}, {0.75f, "FlyOut", "warp"}}};
    c->clips["hover"] = {"ShipHover", 0.5f, true, {{0, "EngineCharge", ""}}};
    c->states = {{"Idle", "idle"}, {"Out", "out"}, {"Gone", "idle"}, {"Hover", "hover"}, {"Fast", "idle"}};
    using T = AnimatorParameterType;
    c->parameters = {{"Out", T::Trigger}, {"Hover", T::Bool}, {"Phase", T::Int, 0}, {"Speed", T::Float, 0}};
    using M = AnimatorCondition::Mode;
    // An empty source name matches whatever state is current, which is how "Out" can start from
    // both "Idle" and "Fast". The step from "Out" to "Gone" has no condition and waits for
    // normalized time 1, the end of the 1 second clip. Where two conditions are listed, both are
    // needed.
    c->transitions = {
        {"Nowhere", "Idle", {}}, // from a state the machine does not have: never taken
        {"", "Out", {{"Out", M::If}}},
        {"Out", "Gone", {}, true, 1},
        {"Idle", "Hover", {{"Hover", M::If}, {"Phase", M::Equals, 2}}},
        {"Hover", "Idle", {{"Hover", M::IfNot}}},
        {"Idle", "Fast", {{"Speed", M::Greater, 3}}},
    };
    return c;
}

struct AnimatorTest : ::testing::Test {
    engine::testing::TestHost host;
    GameObject* ship = nullptr;
    Animator* animator = nullptr;
    ExitHooks* hooks = nullptr;
    AnimatorTest() {
        SceneManager::Register("Empty", [] {});
        host.LoadScene("Empty");
        Templates::Register("Prefabs/TestShip", [](GameObject& root) {
            root.AddComponent<Animator>(ShipController());
            root.AddComponent<ExitHooks>();
        });
        // The three pointers are borrowed from the ship in the scene; the fixture does not delete
        // them.
        ship = Instantiate(*Templates::Load("Prefabs/TestShip"));
        animator = ship->GetComponent<Animator>();
        hooks = ship->GetComponent<ExitHooks>();
    }
    // Adding 0.5 rounds to the nearest frame count instead of cutting down, so 1.5 seconds is 12
    // frames even if the division lands slightly below 12.
    void Seconds(double s) { host.Step(static_cast<int>(s / kFrame + 0.5), kFrame); }
};
} // namespace

TEST_F(AnimatorTest, EventsFireAtTheirTimesAndAgainAfterReactivation) {
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(animator->currentState(), "Idle") << "round " << round;
        hooks->heard.clear();
        hooks->start = Time::time();
        animator->SetTrigger("Out");
        // Longer than the 1 second clip, so both events and the exit to "Gone" fall inside the
        // wait.
        Seconds(1.5);
        std::vector<std::pair<std::string, float>> expected = {{"EngineCharge", 0.25f},
                                                               {"FlyOut:warp", 0.75f}};
        EXPECT_EQ(hooks->heard, expected) << "round " << round;
        EXPECT_EQ(animator->currentState(), "Gone") << "round " << round;
        // Switching the ship off and on puts the machine back in "Idle" for the second round. The
        // exact event list there also shows that each handler is still registered once, since a
        // second registration would double the entries.
        ship->SetActive(false);
        ship->SetActive(true);
    }
}

TEST_F(AnimatorTest, TransitionsFollowTheParameters) {
    animator->SetBool("Hover", true);
    Seconds(0.25);
    EXPECT_EQ(animator->currentState(), "Idle") << "both conditions must hold";
    animator->SetInteger("Phase", 2);
    Seconds(0.25);
    EXPECT_EQ(animator->currentState(), "Hover");
    animator->SetBool("Hover", false);
    Seconds(0.25);
    EXPECT_EQ(animator->currentState(), "Idle");
    // Greater is strict: a speed of exactly 3 leaves the state alone, and 3.5 passes.
    animator->SetFloat("Speed", 3);
    Seconds(0.25);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->SetFloat("Speed", 3.5f);
    Seconds(0.25);
    EXPECT_EQ(animator->currentState(), "Fast");

    // A trigger is used up by the transition it fires.
    animator->SetTrigger("Out");
    Seconds(0.25);
    EXPECT_EQ(animator->currentState(), "Out");
    EXPECT_FALSE(animator->GetBool("Out"));
    // The two frames since the trigger both count towards the new state: 0.25 seconds of a 1
    // second clip is 0.25.
    EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-5);
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventEveryLapAndOverridesSwapClips) {
    hooks->heard.clear();
    animator->SetBool("Hover", true); // else the machine leaves the state at once
    animator->Play("Hover");
    Seconds(1.25); // laps start at 0, 0.5 and 1.0
    // The next lap would start at 1.5, after the wait has ended.
    EXPECT_EQ(hooks->heard.size(), 3u);

    auto overrides = std::make_shared<AnimatorOverrides>();
    overrides->clips["out"] = {"CorvusOut", 2.0f, false, {}};
    animator->setOverrides(overrides);
    // The second argument is a normalized time, so 0.5 starts 1 second into the 2 second override
    // clip. No frame needs to run before the values can be read.
    animator->Play("Out", 0.5f);
    EXPECT_EQ(animator->currentClip()->name, "CorvusOut");
    EXPECT_FLOAT_EQ(animator->currentClipLength(), 2);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    // A slot without an override falls back to the controller's own clip.
    EXPECT_FLOAT_EQ(animator->ClipInSlot("idle")->length, 0.5f);
    // Taking the overrides away gives the state its own clip back at once.
    animator->setOverrides(nullptr);
    EXPECT_EQ(animator->currentClip()->name, "ShipOut");
}
