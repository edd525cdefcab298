#pragma once

#include "engine/object/Component.h"

// Clock-based integer ids: they repeat every 11.6 days, and two calls in one millisecond agree.
class IDGenerator : public engine::Component {
public:
    // The local clock in milliseconds, modulo 1,000,000,000.
    static int IntIdGenerator();
};
