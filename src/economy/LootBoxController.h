#pragma once

#include "shell/SingletonLayer.h"

// The gacha tab's layer: the loot boxes. Placeholder until the loot-box subsystem: its title only.
class LootBoxController : public SingletonLayer<LootBoxController> {};
