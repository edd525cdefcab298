#pragma once

#include "engine/object/Component.h"

// Reads the active scene's name on the back key; nothing more is done with it.
class BackController : public engine::Component {
public:
    void Update() override;
};
