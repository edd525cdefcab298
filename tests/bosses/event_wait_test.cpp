/*
 * Drives clips through a real animator on a stepped test host and checks what their events set
 * off. An attack routine arms a gate, plays its clip and waits; the clip's event, or a time-out
 * when none comes, runs the armed action. A second set-up puts a relay on a child object and
 * checks that clip events reach the attacker on the parent and the callbacks registered on the
 * relay. Captured log warnings show which events or waits went unanswered.
 */
#include "arena/EventAniCatcher.h"
#include "bosses/Golem/GolemAttacker.h"
#include "core/AnimationEventWait.h"

#include "engine/io/Log.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::AnimationClip;
using engine::AnimationEvent;
using engine::AnimationEventReceiver;
using engine::AnimatorController;
using engine::Component;
using engine::GameObject;
using engine::Log;
using engine::LogLevel;
using engine::Routine;
using engine::SceneManager;
using engine::Time;

namespace {
// Length of the attack clip in seconds; the expected time-out is worked out from it.
constexpr float kClip = 1.0f;

AnimationEvent At(float time, const char* function) {
    AnimationEvent event;
    event.time = time;
    event.function = function;
    return event;
}

// An attack clip that raises "Fire" half-way when asked to, and the relay's events at set times.
std::shared_ptr<AnimatorController> AttackAnimator(bool withFire) {
    auto c = std::make_shared<AnimatorController>();
    c->clips["Idle"] = {"Idle", 1, true, {}};
    AnimationClip attack{"Attack1", kClip, false, {}};
    if (withFire)
        attack.events.push_back(At(0.5f, "Fire"));
    c->clips["Attack1"] = attack;
    c->clips["Golem"] = {"Golem", 1, false, {}};
    // Events fall 0.1 s apart, from LeftHandAttack at 0.1 to EndAni at 0.8, so they all fit inside
    // the one-second clip.
    float at = 0.1f;
    for (const char* name : {"LeftHandAttack", "RightHandAttack", "StartClapAttack", "StartMiddleAttack",
                             "StartLeftAttack", "Action1", "Action2", "EndAni"}) {
        c->clips["Golem"].events.push_back(At(at, name));
        at += 0.1f;
    }
    c->states = {{"Idle", "Idle"}, {"Attack1", "Attack1"}, {"Golem", "Golem"}};
    return c;
}

// The part of a behaviour that plays a clip and waits for its event through the gate.
struct Shooter : Component, AnimationEventReceiver {
    AnimationEventWait gate{"Fire"};
    int shots = 0;
    // Stays at -1 until the action runs, then holds the game time of the latest shot.
    float shotAt = -1;
    bool done = false;
    void Awake() override {
        OnAnimationEvent("Fire", [this](const AnimationEvent&) { gate.Raise(); });
    }
    Routine Attack() {
        // Armed before the clip starts, so the event cannot come while there is no action to run.
        gate.Arm([this] {
            ++shots;
            shotAt = Time::time();
        });
        GetComponent<engine::Animator>()->Play("Attack1");
        // The time-out is taken from the clip's own length, so a clip without the event still ends
        // the wait and fires the shot.
        co_await gate.Wait(AnimationEventWait::TimeoutFor(GetComponent<engine::Animator>(), "Attack1"));
        done = true;
    }
};

// Records the attacks in the order they arrive, so a test can compare the whole sequence.
struct Golem : Component, GolemAttacker {
    std::vector<GOLEM_ATTACK_TYPE> attacks;
    void DoActionAttacker(GOLEM_ATTACK_TYPE type) override { attacks.push_back(type); }
};

struct EventWaitTest : ::testing::Test {
    engine::testing::TestHost host;
    std::vector<std::string> warnings;
    EventWaitTest() {
        SceneManager::Register("Empty", [] {});
        host.LoadScene("Empty");
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning)
                warnings.emplace_back(line);
        });
    }
    // The sink captures this fixture, and warnings is destroyed before host, so the sink has to go
    // first or a late log line would write into a dead vector.
    ~EventWaitTest() override { Log::SetSink({}); }
    Shooter* MakeShooter(bool withFire) {
        GameObject* o = GameObject::Create("Shooter");
        o->AddComponent<engine::Animator>(AttackAnimator(withFire));
        return o->AddComponent<Shooter>();
    }
};
} // namespace

// Each pass builds a new shooter, and so a new gate with its own one-time warning. The three
// seconds stepped outlast both the event at 0.5 s and the time-out.
TEST_F(EventWaitTest, TheEventRunsTheActionOnceAndALateOneDoesNothing) {
    for (bool withFire : {true, false}) {
        warnings.clear();
        Shooter* shooter = MakeShooter(withFire);
        float start = Time::time();
        shooter->StartRoutine(shooter->Attack());
        host.StepSeconds(3);
        EXPECT_TRUE(shooter->done) << withFire;
        EXPECT_EQ(shooter->shots, 1) << withFire;
        // On time: at the event; without it: the clip's length plus the margin, logged once.
        float expectedAt = withFire ? 0.5f : kClip + AnimationEventWait::kMargin;
        EXPECT_NEAR(shooter->shotAt - start, expectedAt, 0.05f) << withFire;
        EXPECT_EQ(warnings.size(), withFire ? 0u : 1u) << withFire;
        // An event after the wait is over finds nothing armed.
        EXPECT_FALSE(shooter->gate.Raise());
        EXPECT_EQ(shooter->shots, 1);
    }
}

// Stopping the routine at 0.2 s must disarm the gate: two more seconds pass the point of the
// time-out with no shot and no warning. The same gate then times out three times, giving three
// shots but a single warning.
TEST_F(EventWaitTest, StoppedWaitsDisarmAndTheTimeOutLogsOncePerGate) {
    Shooter* shooter = MakeShooter(false);
    auto handle = shooter->StartRoutine(shooter->Attack());
    host.StepSeconds(0.2);
    shooter->StopRoutine(handle);
    EXPECT_FALSE(shooter->gate.waiting());
    EXPECT_FALSE(shooter->gate.Raise());
    host.StepSeconds(2);
    EXPECT_EQ(shooter->shots, 0);
    EXPECT_TRUE(warnings.empty());

    for (int round = 0; round < 3; ++round) {
        shooter->StartRoutine(shooter->Attack());
        host.StepSeconds(2);
    }
    EXPECT_EQ(shooter->shots, 3);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(EventWaitTest, RelayCallsItsCallbacksAndTheGolemOnItsParent) {
    GameObject* boss = GameObject::Create("Boss");
    Golem* golem = boss->AddComponent<Golem>();
    GameObject* model = GameObject::Create("Model", boss->transform());
    auto* animator = model->AddComponent<engine::Animator>(AttackAnimator(false));
    auto* relay = model->AddComponent<EventAniCatcher>();
    host.Step();
    // Without callbacks the events do nothing (and are heard: no warning).
    animator->Play("Golem");
    // Long enough for the last event at 0.8 s and the end of the clip.
    host.StepSeconds(1.2);
    EXPECT_TRUE(warnings.empty());
    // Five of the clip's events are named for attacks, but StartLeftAttack adds no entry here, so
    // four are expected.
    std::vector<GOLEM_ATTACK_TYPE> expected = {
        GOLEM_ATTACK_TYPE::LEFT_HAND_ATTACK, GOLEM_ATTACK_TYPE::RIGHT_HAND_ATTACK,
        GOLEM_ATTACK_TYPE::CLAP_ATTACK, GOLEM_ATTACK_TYPE::MIDDLE_ATTACK};
    EXPECT_EQ(golem->attacks, expected);

    // The same clip played again now reports its last three events, in clip order, through the
    // callbacks.
    std::vector<std::string> heard;
    relay->CallBackDoAction1([&] { heard.push_back("Action1"); });
    relay->CallBackDoAction2([&] { heard.push_back("Action2"); });
    relay->CallBackEndAni([&] { heard.push_back("EndAni"); });
    animator->Play("Golem");
    host.StepSeconds(1.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"Action1", "Action2", "EndAni"}));
}
