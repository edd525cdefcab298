#pragma once

#include "engine/object/Component.h"

// Marks the ship's shield object; it has no behaviour of its own.
class Shield : public engine::Component {};
