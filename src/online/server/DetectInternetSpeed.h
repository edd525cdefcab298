#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"

// The network-speed probe. Its two clock readings were never used, so it sends no request to an outside
// host: reading the clock is all there is to it.
class DetectInternetSpeed : public engine::Component {
public:
    void Start() override;
    engine::Routine CallWebPage();
};
