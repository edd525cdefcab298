#pragma once

#include "engine/object/Component.h"

// One quest row of the quest tab.
class ItemQuest : public engine::Component {};
