#pragma once

// The kind of a wave, stored as its number in the level and formation tables.
enum class WaveType {
    Formation = 0,
    Free = 1,
    Boss = 2,
    MiniBoss = 3,
    Elite = 4,
    Meteor = 5,
    Stalk = 6,
    Floating = 7,
    Sequence = 8
};
