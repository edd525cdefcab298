#pragma once

#include "data/save/SaveJson.h"

#include <string>

// How often one quest of one quest mode was finished.
struct QuestCount {
    std::string questMode;
    std::string quest;
    int count = 0;

    bool operator==(const QuestCount&) const = default;
};

void to_json(SaveJson::Json& json, const QuestCount& record);
void from_json(const SaveJson::Json& json, QuestCount& record);
