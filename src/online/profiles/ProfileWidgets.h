#pragma once

namespace engine {
class GameObject;
}

// What the player's own profile and another player's profile draw alike. A skill widget's child 1
// holds three pips; a ship entry's child 0 is the picture (its child 0 the level label, its child 1
// the evolve stars, each star's child 0 its lit state) and its child 1 the cover over ships not owned.
class ProfileWidgets {
public:
    // Lights the pips from the last toward the first: pip 2 for level 1, pips 2 and 1 for level 2.
    static void ShowSkill(engine::GameObject* widget, int level);
    // Shows one owned ship; stars 0 to evolve inclusive are lit.
    static void ShowShip(engine::GameObject* entry, int shipId, int level, int evolve, bool showLevel,
                         bool showStars);
};
