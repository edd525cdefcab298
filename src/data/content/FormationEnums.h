#pragma once

// The vocabularies stored, as numbers, in the formation table.

enum class FormationType { Formation = 0, Free = 1, Floating = 2 };

enum class FormationMovement { Idle = 0, Swing = 1, Swap = 2, Circle = 3 };

// How a slot's enemy enters: along its path, by a leap, from a carrier, or through a loop.
enum class EntryType { None = 0, LeapEntry = 1, CarrierEntry = 2, InLoopEntry = 3 };

enum class EntryLocation {
    TopRight = 0,
    TopCenter = 1,
    TopLeft = 2,
    BotRight = 3,
    BotCenter = 4,
    BotLeft = 5,
    RightCenter = 6,
    LeftCenter = 7,
};

enum class CarrierEntry { Portal = 0, WormHole = 1, Carrier = 2 };

enum class ObstacleType { Barrier = 0, Meteor = 1 };
