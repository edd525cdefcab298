/*
 * Passes the animation event "DropBlade" on to the behaviour, which then releases the blade; the
 * event's string is ignored.
 */
#include "bosses/Vision/VisionAnimEvent.h"

#include "bosses/Vision/VisionBehavior.h"

void VisionAnimEvent::Awake() {
    OnAnimationEvent("DropBlade",
                     [this](const engine::AnimationEvent& event) { DropBlade(event.stringParameter); });
}

void VisionAnimEvent::DropBlade(const std::string& /*a*/) {
    if (visionBehavior)
        visionBehavior->DropBlade();
}
