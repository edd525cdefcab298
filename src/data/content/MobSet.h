#pragma once

#include "data/content/ContentDictionary.h"
#include "data/content/ContentJson.h"

#include <string>

// A named set of placeholder bindings for the wave editor ("mobsets.txt"); the game never reads it.
class MobSet {
public:
    std::string setName;
    ContentDictionary<int, std::string> enemyBinds;

    // The editor's starting set.
    MobSet();
    explicit MobSet(const ContentNode& node);
    // The other set's name and bindings, in a dictionary of its own.
    static MobSet Clone(const MobSet& mobSet) { return mobSet; }
    ContentNode ToJsonNode() const;
};
