#pragma once

#include "data/types/UIReward.h"

#include <functional>

namespace engine {
class GameObject;
}

// A reward cell of the box result popups. Children: 0 the background (its children the icon, the EPIC
// frame and the RARE frame), 1 the ship-piece marker, 2 the amount, 3 a marker kept hidden, 6 the EPIC
// glow, 7 the RARE glow, 8 the good's name.
class BoxRewardCell {
public:
    static constexpr int kChildren = 9;

    // Fills the cell, and has its press area report presses as `id` to `showTip`.
    static void Fill(engine::GameObject* cell, const UIReward& reward, engine::GameObject* pressArea, int id,
                     std::function<void(int)> showTip);
    static bool ShowsPieceMarker(ITEM_NAME item);
};
