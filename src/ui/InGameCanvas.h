#pragma once

class GameController;

// The in-game canvas of the game scenes: the HUD, the cool-down dials, the popup controller with its
// popups (pause, boss warning, revive, defeat, endless game over, victory, quest notice, try-ship end)
// and the power bar, and the layer stack for the level confirmation and the ship selection.
class InGameCanvas {
public:
    // What the canvas holds; the numbers the layout leaves open.
    static constexpr int kItemTexts = 6;
    static constexpr int kPowerSlots = 5; // the ships' MaxPowerUp

    static void Build(GameController& match);
};
