#pragma once

#include "engine/object/Component.h"

// Runs the app platform's dependency check at start-up; an answer other than success is logged. Nothing
// else depends on the answer.
class FirebaseManager : public engine::Component {
public:
    void Start() override;
};
