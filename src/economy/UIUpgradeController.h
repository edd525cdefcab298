#pragma once

#include "shell/SingletonLayer.h"

// The upgrade tab's layer: ships upgraded, evolved and unlocked. Placeholder until the shop and upgrade
// subsystem: its title only.
class UIUpgradeController : public SingletonLayer<UIUpgradeController> {};
