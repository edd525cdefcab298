/*
 * Builds a set of placeholder bindings, either from the built-in starting list or from a JSON
 * record, and turns it back into a record. The pair format is left to LevelWave, so sets and waves
 * store their bindings alike.
 */
#include "data/content/MobSet.h"

#include "data/content/LevelWave.h"

#include <nlohmann/json.hpp>

// Fills only the bindings; setName stays empty until the caller sets it. The numbers have gaps (0
// to 6, 11 to 13, 35 to 37), so code using the set cannot count on a contiguous range.
MobSet::MobSet() {
    for (auto [placeholder, name] : std::initializer_list<std::pair<int, const char*>>{{0, "Worker1"},
                                                                                       {1, "Worker1"},
                                                                                       {2, "Worker2"},
                                                                                       {3, "Worker3"},
                                                                                       {4, "Tanker"},
                                                                                       {5, "Shooter"},
                                                                                       {6, "Diver"},
                                                                                       {11, "MeteorL"},
                                                                                       {12, "MeteorM1"},
                                                                                       {13, "MeteorS1"},
                                                                                       {35, "Stalker"},
                                                                                       {36, "Stalker"},
                                                                                       {37, "Stalker"}})
        enemyBinds.TryAdd(placeholder, name);
}

// Does not go through the default constructor, so a record whose "b" list is empty gives a set
// without bindings, not the starting set.
MobSet::MobSet(const ContentNode& node)
    : setName(ContentJson::Text(node, "n")), enemyBinds(LevelWave::ReadBinds(ContentJson::List(node, "b"))) {}

ContentNode MobSet::ToJsonNode() const {
    ContentNode node = ContentNode::object();
    node["n"] = setName;
    node["b"] = LevelWave::WriteBinds(enemyBinds);
    return node;
}
