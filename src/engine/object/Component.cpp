/*
 * Implements the part of a component that is shared by its subclasses: identity taken from the
 * owner, switching on and off, and routines and delayed calls. Name, tag and activity come from
 * the owning game object, activation goes through the World, and timed work is handed to
 * RoutineScheduler with this component as its key.
 */
#include "engine/object/Component.h"

#include "engine/io/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace engine {

Component::~Component() = default;

// Life-cycle flags, owner, routines and frame-loop slots keep their defaults, so the copy counts
// as neither awoken nor started.
Component::Component(const Component& other)
    : Object(), enabled_(other.enabled_), callbacks_(other.callbacks_), canvasRole_(other.canvasRole_),
      classIndex_(other.classIndex_) {}

uint16_t Component::NextClassIndex() {
    static uint16_t next = 1;
    // Hands out 1 to 1023, then 0 for good, as next stops at 1024 and cannot wrap round to a
    // number in use.
    return next < kClassIndices ? next++ : 0;
}

const std::string& Component::name() const {
    // Needs an owner, as do tag and CompareTag; isActiveAndEnabled works without one.
    return owner_->name();
}
const std::string& Component::tag() const {
    return owner_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return owner_->CompareTag(tag);
}
bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || !receivesCallbacks_)
        return;
    // Set before the calls below, so that whatever they run already sees the new state.
    enabled_ = enabled;
    if (canvasRole_ && owner_)
        transform_->NoteUiChange();
    // Comes before the activity check, so it is called even when the object is inactive or the
    // world is still building.
    if (enabled)
        MayHaveWoken();
    if (!owner_ || !owner_->activeInHierarchy() || World::Get().building())
        return;
    if (enabled)
        World::Get().ActivateComponent(this);
    else
        World::Get().DeactivateComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A routine lives only while its object is active, so an inactive object cannot start one.
    if (!owner_ || !owner_->activeInHierarchy()) {
        Log::Warning("routine not started: {} is inactive", owner_ ? owner_->name() : std::string("?"));
        return {};
    }
    return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    RoutineScheduler::Stop(handle);
}
void Component::StopAllRoutines() {
    RoutineScheduler::StopAllOf(this);
}

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
    // The 0 is the repeat rate, the only difference from InvokeRepeating.
    RoutineScheduler::Invoke(this, std::move(name), delay, 0, std::move(call));
}
void Component::InvokeRepeating(std::string name, float delay, float repeatRate, std::function<void()> call) {
    RoutineScheduler::Invoke(this, std::move(name), delay, repeatRate, std::move(call));
}
void Component::CancelInvoke(std::string_view name) {
    RoutineScheduler::CancelInvoke(this, name);
}
bool Component::IsInvoking(std::string_view name) const {
    return RoutineScheduler::IsInvoking(this, name);
}

} // namespace engine
