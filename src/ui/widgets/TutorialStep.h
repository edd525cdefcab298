#pragma once

#include "progression/tutorials/TutorialUnlock.h"

// Runs one step of the unlock-tutorial overlay, when the scene has one.
class TutorialStep {
public:
    static void Run(void (TutorialUnlock::*step)()) {
        if (TutorialUnlock* overlay = TutorialUnlock::Instance())
            (overlay->*step)();
    }
};
