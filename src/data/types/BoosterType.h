#pragma once

// The boosters a player can switch on before a level.
enum class BOOSTER_TYPE { SHIELD = 0, OVERLOAD = 1, GUN = 2 };
