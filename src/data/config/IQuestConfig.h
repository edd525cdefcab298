#pragma once

#include "data/config/InventoryQuest.h"

// The quest-ladder asset as the hub hands it out; the quest system builds its lookups on it.
class IQuestConfig {
public:
    IQuestConfig() = default;
    explicit IQuestConfig(InventoryQuest asset) : _questConfig(std::move(asset)) {}

    InventoryQuest _questConfig;
};
