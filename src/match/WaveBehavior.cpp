/*
 * Runs a per-wave behaviour as a frame loop that lowers a positive cool-down and calls Action on
 * frames where none is left, so an Action that sets no new cool-down runs again next frame.
 */
#include "match/WaveBehavior.h"

#include "engine/loop/Time.h"

void WaveBehavior::StartWaveBehavior() {
    if (playingWaveBehavior)
        return;
    playingWaveBehavior = true;
    StartRoutine(ActionUpdate());
}

void WaveBehavior::StopWaveBehavior() {
    playingWaveBehavior = false;
    StopAllRoutines();
}

engine::Routine WaveBehavior::ActionUpdate() {
    while (playingWaveBehavior) {
        if (coolDown <= 0)
            Action();
        else
            coolDown -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}
