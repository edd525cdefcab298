/*
 * Ties two animation events to their sounds in Awake; the event's string is passed along but
 * ignored, and with no InGameSound instance the handlers do nothing.
 */
#include "ships/craft/ShipOutAnimationEvent.h"

#include "core/InGameSound.h"

void ShipOutAnimationEvent::Awake() {
    OnAnimationEvent("EngineCharge",
                     [this](const engine::AnimationEvent& e) { EngineCharge(e.stringParameter); });
    OnAnimationEvent("FlyOut", [this](const engine::AnimationEvent& e) { FlyOut(e.stringParameter); });
}

void ShipOutAnimationEvent::EngineCharge(const std::string& /*unused*/) {
    if (InGameSound* sound = InGameSound::Instance())
        sound->ShipEngineWarp();
}

void ShipOutAnimationEvent::FlyOut(const std::string& /*unused*/) {
    if (InGameSound* sound = InGameSound::Instance())
        sound->ShipWarpFlight();
}
