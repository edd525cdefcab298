#pragma once

// The kinds of offer pack shown on screens.
enum class TypeCrystalsPacks {
    StarterPack = 0,
    ReinforcementPack = 1,
    SubscriptionPack = 2,
    Crystal = 3,
    SurvivalKit = 4,
    EnhancementPack = 5,
    BravePack = 6,
    EvolvePackRareShip = 7,
    EvolvePackEpicShip = 8,
    None = 9
};
