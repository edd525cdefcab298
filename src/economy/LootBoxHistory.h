#pragma once

// The storage key of an older box history that nothing reads or writes.
class LootBoxHistory {
public:
    static inline const char* KEY_STORE_LOOT_BOX = "key_store_loot_box";
};
