/*
 * Runs a state machine that chooses an animation clip, moves time through it and fires the clip's
 * events. Restart, reached from a new controller or from OnEnable, resolves names to indices, sets
 * the parameters to their defaults and enters the default state. From then on Update calls
 * Advance, which takes at most one transition, then moves the time on and fires the events that
 * step crossed. Parameters of every type share one float list in the controller's order, and a
 * negative state index means that nothing plays.
 */
#include "engine/render/Animator.h"

#include "engine/io/Log.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

#include <cmath>
#include <optional>

namespace engine {

// One handler is kept per function name: registering a name again replaces its handler in place.
void AnimationEventReceiver::OnAnimationEvent(std::string function,
                                              std::function<void(const AnimationEvent&)> handler) {
    for (auto& [name, h] : handlers_)
        if (name == function) {
            h = std::move(handler);
            return;
        }
    handlers_.emplace_back(std::move(function), std::move(handler));
}

// The result tells FireEventsWith whether the event found a handler here; it warns when no
// receiver had one.
bool AnimationEventReceiver::ReceiveAnimationEvent(const AnimationEvent& event) const {
    for (auto& [name, h] : handlers_)
        if (name == event.function) {
            h(event);
            return true;
        }
    return false;
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Restart();
}

void Animator::setOverrides(std::shared_ptr<const AnimatorOverrides> overrides) {
    overrides_ = std::move(overrides);
    // clip_ points into the clips of the overrides or the controller, so it is looked up again at
    // once. The time in seconds is kept, so a clip of another length continues at a different
    // normalized time.
    if (state_ >= 0)
        clip_ = ClipInSlot(controller_->states[static_cast<size_t>(state_)].slot);
}

void Animator::Restart() {
    values_.clear();
    state_ = -1;
    clip_ = nullptr;
    resolvedFor_ = nullptr; // a new controller may have taken the old one's place
    if (!controller_)
        return;
    Resolve(); // now, as the object comes into play, rather than in a later frame
    for (auto& p : controller_->parameters)
        values_.push_back(p.defaultValue);
    // An empty name means the first state. An unknown name gives -1, and with no states index 0
    // fails the size check; either way nothing is entered and Advance does nothing until Play
    // succeeds.
    int first = controller_->defaultState.empty() ? 0 : StateIndex(controller_->defaultState);
    if (first >= 0 && first < static_cast<int>(controller_->states.size()))
        Enter(first, 0);
}

// Enabling the object again starts over: parameters return to their defaults and the default state
// is entered from time 0.
void Animator::OnEnable() {
    receivers_.reserve(gameObject()->slots().size()); // every receiver is one of the object's components
    Restart();
}

void Animator::Update() {
    Advance(Time::deltaTime());
}

int Animator::StateIndex(std::string_view name) const {
    if (!controller_)
        return -1;
    for (size_t i = 0; i < controller_->states.size(); ++i)
        if (controller_->states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// Without a type the name alone decides. The setters pass a type, so setting a parameter of
// another type does nothing, while the getters read whatever has the name.
int Animator::ParameterPlace(std::string_view name, std::optional<AnimatorParameterType> type) const {
    if (!controller_)
        return -1;
    for (size_t i = 0; i < controller_->parameters.size(); ++i)
        if (controller_->parameters[i].name == name && (!type || controller_->parameters[i].type == *type))
            return static_cast<int>(i);
    return -1;
}

float* Animator::Value(std::string_view name, AnimatorParameterType type) {
    int place = ParameterPlace(name, type);
    return ValueAt(place) ? &values_[static_cast<size_t>(place)] : nullptr;
}

const float* Animator::Value(std::string_view name) const {
    return ValueAt(ParameterPlace(name, std::nullopt));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (float* v = Value(name, AnimatorParameterType::Bool))
        *v = value ? 1.f : 0.f;
}
void Animator::SetInteger(std::string_view name, int value) {
    // Integers are exact as floats up to 16777216; 16777217 would already read back as 16777216.
    if (float* v = Value(name, AnimatorParameterType::Int))
        *v = static_cast<float>(value);
}
void Animator::SetFloat(std::string_view name, float value) {
    if (float* v = Value(name, AnimatorParameterType::Float))
        *v = value;
}
void Animator::SetTrigger(std::string_view name) {
    // The trigger stays set over any number of frames until a transition that reads it is taken,
    // or ResetTrigger or Restart clears it.
    if (float* v = Value(name, AnimatorParameterType::Trigger))
        *v = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (float* v = Value(name, AnimatorParameterType::Trigger))
        *v = 0;
}
bool Animator::GetBool(std::string_view name) const {
    const float* v = Value(name);
    return v && *v != 0;
}
int Animator::GetInteger(std::string_view name) const {
    const float* v = Value(name);
    return v ? static_cast<int>(std::lround(*v)) : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const float* v = Value(name);
    return v ? *v : 0.f;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    int i = StateIndex(state);
    if (i < 0) {
        Log::Warning("Animator on {}: no state \"{}\"", name(), std::string(state));
        return;
    }
    Enter(i, normalizedTime);
}

// Play and the transitions both come through here. Starting a 2 second clip at 0.5 puts the time
// at 1 second; without a clip it is 0. entered_ lets events lying exactly at the start fire in the
// next Advance.
void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    clip_ = ClipInSlot(controller_->states[static_cast<size_t>(state_)].slot);
    const AnimationClip* clip = clip_;
    stateTime_ = clip ? normalizedTime * clip->length : 0;
    entered_ = true;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return state_ >= 0 ? controller_->states[static_cast<size_t>(state_)].name : none;
}

const AnimationClip* Animator::ClipInSlot(std::string_view slot) const {
    // An override wins over the controller's clip for the same slot; slots without one fall back
    // to the controller.
    if (overrides_)
        if (auto it = overrides_->clips.find(slot); it != overrides_->clips.end())
            return &it->second;
    if (controller_)
        if (auto it = controller_->clips.find(slot); it != controller_->clips.end())
            return &it->second;
    return nullptr;
}

const AnimationClip* Animator::currentClip() const {
    return clip_;
}

float Animator::currentClipLength() const {
    const AnimationClip* clip = currentClip();
    return clip ? clip->length : 0.f;
}

float Animator::normalizedTime() const {
    float length = currentClipLength();
    // The time isn't wrapped, so a looping 2 second clip reads 2.5 after 5 seconds. A state
    // without a clip, or with one of no length, reads as finished, so an exit time up to 1 doesn't
    // hold it back.
    return length > 0 ? stateTime_ / length : 1.f;
}

const float* Animator::ValueAt(int place) const {
    return place >= 0 && static_cast<size_t>(place) < values_.size() ? &values_[static_cast<size_t>(place)]
                                                                     : nullptr;
}

bool Animator::Holds(const AnimatorCondition& c, int place) const {
    const float* v = ValueAt(place);
    // A condition on an unknown parameter fails in every mode, even IfNot and NotEqual.
    if (!v)
        return false;
    switch (c.mode) {
    case AnimatorCondition::Mode::If:
        return *v != 0;
    case AnimatorCondition::Mode::IfNot:
        return *v == 0;
    case AnimatorCondition::Mode::Greater:
        return *v > c.threshold;
    case AnimatorCondition::Mode::Less:
        return *v < c.threshold;
    case AnimatorCondition::Mode::Equals:
        return *v == c.threshold;
    case AnimatorCondition::Mode::NotEqual:
        return *v != c.threshold;
    }
    return false;
}

void Animator::Resolve() {
    resolvedFor_ = controller_.get();
    stateKeys_.clear();
    for (const AnimatorState& state : controller_->states)
        stateKeys_.push_back(StateIndex(state.name));
    transitions_.clear();
    conditionValues_.clear();
    conditionTriggers_.clear();
    for (const AnimatorTransition& t : controller_->transitions) {
        int from = t.from.empty() ? kAnyState : StateIndex(t.from);
        // Keeps an unknown source name apart from an empty one, which stands for any state.
        if (!t.from.empty() && from < 0)
            from = kNoState;
        // The conditions of all transitions lie in one flat list, and each transition notes where
        // its own begin: with 2 and then 3 conditions the starts are 0 and 2, and the last
        // condition is at 4.
        transitions_.push_back({from, StateIndex(t.to), conditionValues_.size()});
        for (const AnimatorCondition& condition : t.conditions) {
            conditionValues_.push_back(ParameterPlace(condition.parameter, std::nullopt));
            conditionTriggers_.push_back(ParameterPlace(condition.parameter, AnimatorParameterType::Trigger));
        }
    }
}

void Animator::TakeTransitions() {
    if (resolvedFor_ != controller_.get())
        Resolve();
    const int here = stateKeys_[static_cast<size_t>(state_)];
    // The controller's order is the priority: the first transition that passes is taken and the
    // rest wait for the next Advance.
    for (size_t k = 0; k < transitions_.size(); ++k) {
        const AnimatorTransition& t = controller_->transitions[k];
        const ResolvedTransition& r = transitions_[k];
        if (r.from != kAnyState && r.from != here)
            continue;
        // A transition from any state never re-enters the state it leads to.
        if (r.from == kAnyState && r.to == here)
            continue;
        if (t.hasExitTime && normalizedTime() < t.exitTime)
            continue;
        // All conditions must hold, so a transition without conditions depends on its exit time
        // alone, or passes at once if it has none.
        bool holds = true;
        for (size_t c = 0; c < t.conditions.size(); ++c)
            holds = holds && Holds(t.conditions[c], conditionValues_[r.firstCondition + c]);
        if (!holds)
            continue;
        // Skipping an unknown target before the triggers are cleared leaves them set for a later
        // transition.
        if (r.to < 0)
            continue;
        // The triggers the transition read are used up by it.
        for (size_t c = 0; c < t.conditions.size(); ++c)
            if (int place = conditionTriggers_[r.firstCondition + c]; ValueAt(place))
                values_[static_cast<size_t>(place)] = 0;
        Enter(r.to, 0);
        return;
    }
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    // Time running backwards, as with a negative speed, fires nothing.
    if (clip.events.empty() || to < from)
        return;
    // The list is moved out while handlers run, so a handler that leads back here works on a list
    // of its own instead of changing the one being walked. Moving it back keeps its capacity for
    // the next frame.
    std::vector<AnimationEventReceiver*> receivers = std::move(receivers_);
    receivers.clear();
    FireEventsWith(receivers, clip, from, to);
    receivers_ = std::move(receivers);
}

void Animator::FireEventsWith(std::vector<AnimationEventReceiver*>& receivers, const AnimationClip& clip,
                              float from, float to) {
    auto fire = [&](const AnimationEvent& e) {
        // The components are gathered only once an event is due, so frames without events skip the
        // search.
        if (receivers.empty())
            gameObject()->GetComponents(receivers);
        bool handled = false;
        // The call stands before the || so that every receiver gets the event, even after another
        // has handled it.
        for (AnimationEventReceiver* r : receivers)
            handled = r->ReceiveAnimationEvent(e) || handled;
        if (!handled)
            Log::Warning("Animator on {}: event \"{}\" of clip \"{}\" has no receiver", name(), e.function,
                         clip.name);
    };
    float length = clip.length;
    if (!clip.loop || length <= 0) {
        // The span excludes its start and includes its end, so an event at 0.1 fires in the step
        // from 0 to 0.1 and not again in the next. An event at time 0 would never pass that test,
        // hence the exception on entering.
        for (const AnimationEvent& e : clip.events)
            if ((e.time > from || (from <= 0 && e.time == 0 && entered_)) && e.time <= to)
                fire(e);
        return;
    }
    // A looping clip fires its events again on every lap that the frame passes through.
    float lap = std::floor(from / length);
    // With length 1, an event at 0.2 and a step from 0.9 to 2.3, lap 0 gives 0.2, already past;
    // laps 1 and 2 fire at 1.2 and 2.2; lap 3 starts beyond the step and ends the loop.
    for (; lap * length <= to; lap += 1)
        for (const AnimationEvent& e : clip.events) {
            float at = lap * length + e.time;
            if ((at > from || (at == from && entered_)) && at <= to)
                fire(e);
        }
}

void Animator::Advance(float seconds) {
    if (!controller_ || state_ < 0)
        return;
    // Transitions come first and see the time the previous step reached. A state entered here is
    // moved on by this same step, so its clip and time are read afterwards.
    TakeTransitions();
    const AnimationClip* clip = currentClip();
    float from = stateTime_;
    stateTime_ += seconds * speed * controller_->states[static_cast<size_t>(state_)].speed;
    int state = state_;
    if (clip)
        FireEvents(*clip, from, stateTime_);
    // A handler may have entered another state during FireEvents; its entered_ must then survive,
    // or events at that state's start would be missed.
    if (state == state_)
        entered_ = false;
}

} // namespace engine
