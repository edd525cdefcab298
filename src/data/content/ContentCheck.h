#pragma once

class GameData;

// The cross-references of the content pack, checked once at load so that a fault is reported there,
// naming the file, the record and the key, instead of surfacing mid-level: every formation, enemy and
// drop item a level names exists, every placeholder of a wave's formation is bound, every evolve chain
// ends, slot and entry references are well formed, the levels and ships tables hold records, and the
// difficulty tables can be blended.
class ContentCheck {
public:
    // After the six content tables are loaded.
    static void CheckTables(const GameData& data);
    // After the balance asset and the boss scaling table are loaded.
    static void CheckBalance(const GameData& data);
};
