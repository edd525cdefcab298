#pragma once

#include "engine/object/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named call at a set time of a clip, handled by the animated object's components.
struct AnimationEvent {
    float time = 0; // seconds into the clip
    std::string function;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

struct AnimationClip {
    std::string name;
    float length = 1; // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;
};

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from; // a state's name, or "" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the state's normalised time reaches it.
    bool hasExitTime = false;
    float exitTime = 1;
};

struct AnimatorState {
    std::string name;
    std::string slot; // the clip slot the state plays; override sets swap clips by slot name
    float speed = 1;
};

// The data of an animator, written by the object's template: the clip in each slot, the states, the
// parameters with their starting values, and the transitions, tried in order (the first that holds
// is taken; a transition is instant).
struct AnimatorController {
    std::map<std::string, AnimationClip, std::less<>> clips; // by slot name
    std::vector<AnimatorState> states;
    std::string defaultState; // the first state when empty
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Trigger;
        float defaultValue = 0;
    };
    std::vector<Parameter> parameters;
    std::vector<AnimatorTransition> transitions;
};

// Clips that replace a controller's clips by slot name, for objects that share a state machine.
struct AnimatorOverrides {
    std::map<std::string, AnimationClip, std::less<>> clips;
    std::string name; // what the set is known by, for logs and checks
};

// Mixed into a component that answers animation events: it registers a handler per event name.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    void OnAnimationEvent(std::string function, std::function<void(const AnimationEvent&)> handler);
    // True when this receiver had a handler for the event.
    bool ReceiveAnimationEvent(const AnimationEvent& event) const;

private:
    std::vector<std::pair<std::string, std::function<void(const AnimationEvent&)>>> handlers_;
};

// Runs a state machine over clip times in game time, firing clip events on the object's receivers.
// Re-activating the object starts it again from its default state with its parameters at their
// starting values.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller)
        : controller_(std::move(controller)) {}

    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    void setOverrides(std::shared_ptr<const AnimatorOverrides> overrides);
    const AnimatorOverrides* overrides() const { return overrides_.get(); }
    float speed = 1;

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Jumps to a state, at a normalised time of its clip.
    void Play(std::string_view state, float normalizedTime = 0);

    const std::string& currentState() const;
    bool IsInState(std::string_view state) const { return currentState() == state; }
    // Seconds in the current state, over the clip's length; it keeps growing on a looping clip.
    float normalizedTime() const;
    const AnimationClip* currentClip() const;
    float currentClipLength() const;
    // The clip a slot plays with the overrides applied, or null.
    const AnimationClip* ClipInSlot(std::string_view slot) const;

    // Moves the machine on by some seconds (the frame loop calls it through Update).
    void Advance(float seconds);

    void OnEnable() override;
    void Update() override;
    void MakeRoom() override { OnEnable(); }

private:
    void Restart();
    void Enter(int state, float normalizedTime);
    // The value a condition reads, at its place in values_ (-1: none).
    bool Holds(const AnimatorCondition& c, int place) const;
    const float* ValueAt(int place) const;
    // The controller's names as places, worked out once per controller: each frame's transitions
    // compare states and read parameters by place, not by name.
    void Resolve();
    void TakeTransitions();
    void FireEvents(const AnimationClip& clip, float from, float to);
    void FireEventsWith(std::vector<AnimationEventReceiver*>& receivers, const AnimationClip& clip,
                        float from, float to);
    int StateIndex(std::string_view name) const;
    // The first parameter of the name (and of the type, when one is given), or -1.
    int ParameterPlace(std::string_view name, std::optional<AnimatorParameterType> type) const;
    float* Value(std::string_view name, AnimatorParameterType type);
    const float* Value(std::string_view name) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimatorOverrides> overrides_;
    std::vector<float> values_; // one per controller parameter
    int state_ = -1;
    const AnimationClip* clip_ = nullptr; // the current state's, with the overrides applied
    const AnimatorController* resolvedFor_ = nullptr;
    std::vector<int> stateKeys_; // per state: the first state of the same name
    struct ResolvedTransition {
        int from; // the first state of its name, kAnyState, or kNoState when no state has it
        int to;   // the first state of its name, or -1
        size_t firstCondition;
    };
    static constexpr int kAnyState = -1, kNoState = -2;
    std::vector<ResolvedTransition> transitions_;
    // Per condition of every transition, in order: the first parameter of its name, and the first
    // trigger of its name (-1: none).
    std::vector<int> conditionValues_, conditionTriggers_;
    float stateTime_ = 0;
    bool entered_ = false; // events at time 0 of a freshly entered state are still owed
    // The receivers' list, kept so that an event allocates nothing; a receiver that makes this
    // animator fire again meanwhile finds it taken and uses a list of its own.
    std::vector<AnimationEventReceiver*> receivers_;
};

} // namespace engine
