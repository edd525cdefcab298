#pragma once

#include <cstdint>

// How often a gift code may be redeemed: once in all, once per player, or while redemptions remain.
enum class GiftcodeType : int32_t { ONE_TIME = 0, MULTI_TIME = 1, LIMIT_AMOUNT = 2 };
