#pragma once

// The supply-shop group a good is drawn from.
enum class ItemSupplyType {
    BoostersX5 = 0,
    Gold = 1,
    Buff = 2,
    ShipParts = 3,
    PilotTrainingCard = 4,
    BoostersX10 = 5,
    ClassicBox = 6,
    FreeRevive = 7,
    GoldAds = 8
};
