#pragma once

// Where earned crystals came from, as the analytics report it.
enum class Earn_crystal {
    purchase = 0,
    subscription = 1,
    campaign = 2,
    endless = 3,
    dailygift = 4,
    dailyquest = 5,
    achievement = 6,
    viewads = 7,
    gacha = 8
};
