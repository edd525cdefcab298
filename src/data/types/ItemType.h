#pragma once

// The rarity class of a reward cell.
enum class ITEM_TYPE { COMMON = 0, RARE = 1, EPIC = 2, OTHER = 3 };
