#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>

namespace engine {
class InputField;
}

// The developer panel of the first scene that sets up the player's save before the game goes on:
// gold, crystals, campaign progress, owned ships, training cards and ship pieces. Shown by the start-up
// only while Static::inTesting is on.
class ConfigTestPanel : public engine::Component {
public:
    static constexpr int kMaxLevel = 96;

    engine::Ref<engine::InputField> goldIF, crystalIF, levelUnlockIF, shipUnlockIF, pilotCardIF, allPieceIF;
    std::function<void()> loadAction;

    void SetLoadCallBack(std::function<void()> action) { loadAction = std::move(action); }
    // Applies every field that is not empty, in field order, and empties each applied field. A field
    // that does not hold a whole number stays as typed and changes nothing.
    void ApplyButton();
    // Hides the panel and lets the start-up go on.
    void LoadButton();
    // The level entry becomes its whole number within 1 to 96 while it is typed.
    void OnLevelUnlockIFValueChange();
};
