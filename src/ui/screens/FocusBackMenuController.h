#pragma once

#include "engine/object/Component.h"

// A decoration of the home scene: its animation plays again every timeResetAnimi seconds.
class FocusBackMenuController : public engine::Component {
public:
    float timeResetAnimi = 6;

    void Start() override { timer_ = 0; }
    void Update() override;

private:
    float timer_ = 0;
};
