/*
 * Start and RemovePopup both launch the same delayed routine, so every removal leads to another
 * attempt to open.
 */
#include "devtools/TestAdLeaderboardPopup.h"

#include "core/ui/CreateInstance.h"

#include "engine/io/Log.h"
#include "engine/object/Template.h"

using namespace engine;

void TestAdLeaderboardPopup::Start() {
    StartRoutine(OpenLater());
}

Routine TestAdLeaderboardPopup::OpenLater() {
    co_await WaitForSeconds(kDelay);
    // Checked after the wait, so a template registered during those two seconds still counts.
    if (!Templates::Exists(kTemplate)) {
        Log::Info("TestAdLeaderboardPopup: {} is not in the game yet", kTemplate);
        co_return;
    }
    CreateInstanceSlots::Open(kTemplate, popup, popupTransform);
}

void TestAdLeaderboardPopup::RemovePopup() {
    CreateInstanceSlots::Close(popup);
    StartRoutine(OpenLater());
}
