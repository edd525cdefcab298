/*
 * Listens for SHIP_IN from Awake on and shows the test panel when the developer switch is on.
 */
#include "devtools/TestController.h"

#include "core/EventDispatcher.h"
#include "core/Static.h"
#include "devtools/TestPanel.h"

#include "engine/object/GameObject.h"

void TestController::Awake() {
    instance = this;
    EventDispatcher::Instance()->RegisterListener(EventID::SHIP_IN, {this, &TestController::OnShipIn});
}

void TestController::OnDestroy() {
    // Clears the shared instance only if it is still this one, so a controller that woke later
    // stays registered.
    if (instance.get() == this)
        instance.reset();
}

void TestController::OnShipIn(const std::any&) {
    if (Static::inTesting && gameObject()->name() == "TestController")
        ShowTestPanel();
}

void TestController::ShowTestPanel() {
    if (!testPanel)
        return;
    testPanel->gameObject()->SetActive(Static::inTesting);
    if (Static::inTesting)
        testPanel->Init();
}
