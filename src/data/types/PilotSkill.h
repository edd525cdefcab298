#pragma once

// The older pilot skills of the upgrade table.
enum class PILOT_SKILL { GUNNERY = 0, MISSILE = 1, OVERLOAD = 2, SHIELD = 3, MAGNET = 4 };
