#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <any>

class TestPanel;

// The developer panel's holder in a level scene (the object "TestController"). When the player's
// ship has flown in and the level starts (SHIP_IN), the panel shows while Static::inTesting is on.
class TestController : public engine::Component {
public:
    static TestController* Instance() { return instance.get(); }

    engine::Ref<TestPanel> testPanel;

    void Awake() override;
    void OnDestroy() override;
    void ShowTestPanel();

private:
    void OnShipIn(const std::any&);
    static inline engine::Ref<TestController> instance;
};
