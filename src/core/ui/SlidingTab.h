#pragma once

#include "engine/object/Component.h"

// Marks a tab strip that slides; the behaviour lives in the tab bar.
class SlidingTab : public engine::Component {};
