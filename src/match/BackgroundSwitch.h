#pragma once

#include "engine/object/Component.h"

// The band that sweeps the endless backdrop from top to bottom while its map changes. Each switching
// on starts the sweep afresh; at the bottom it switches itself off, so it never rests on the field.
class BackgroundSwitch : public engine::Component {
public:
    float sweepSeconds = 2;

    void OnEnable() override;
    void OnDisable() override;
};
