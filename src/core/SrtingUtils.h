#pragma once

#include "engine/object/Component.h"

// Kept as a name only: a component whose steps do nothing.
class SrtingUtils : public engine::Component {};
