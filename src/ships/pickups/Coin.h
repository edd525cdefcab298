#pragma once

#include "ships/pickups/Item.h"

#include "engine/object/Ref.h"

namespace engine {
class Animator;
}

// A coin: adds its value to the level's gold when it reaches the ship.
class Coin : public Item {
public:
    void Awake() override;
    void OnEnable() override;
    void ItemEffect() override;

    int coinValue = 0;
    engine::Ref<engine::Animator> animator;
};
