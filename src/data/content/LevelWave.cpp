/*
 * Converts one wave of a level between its JSON node and a LevelWave. The enemy bindings, which
 * map placeholder numbers to names, travel as a list of pairs through ReadBinds and WriteBinds,
 * since a JSON object could hold such keys just as text. A placeholder bound twice rejects the
 * wave, so each one resolves to a single name.
 */
#include "data/content/LevelWave.h"

#include "engine/io/ContentError.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

LevelWave::LevelWave(const ContentNode& node) {
    formationName = ContentJson::Text(node, "fn");
    waveName = ContentJson::Text(node, "wn");
    powerUpName = ContentJson::Text(node, "pun");
    for (int behavior : ContentJson::IntList(node, "wb"))
        waveBehaviors.push_back(static_cast<BehaviorType>(behavior));
    behaviorScript = static_cast<BehaviorScript>(ContentJson::Int(node, "bs"));
    swap = ContentJson::FlagT(node, "sw");
    evolveEnemy = ContentJson::FlagT(node, "ee");
    dropPowerUp = ContentJson::FlagT(node, "dp");
    enemySetIndex = ContentJson::Int(node, "esi");
    waveType = static_cast<WaveType>(ContentJson::Int(node, "wt"));
    // Goes through FlagN here and FlagAsNumber when written, while the other flags use FlagT and
    // are written as plain booleans; the two halves must stay paired.
    timeLimiting = ContentJson::FlagN(node, "tl");
    enemyBinds = ReadBinds(ContentJson::List(node, "b"));
}

ContentDictionary<int, std::string> LevelWave::ReadBinds(const ContentNode& pairs) {
    ContentDictionary<int, std::string> binds;
    for (const auto& pair : pairs) {
        // A missing part falls back instead of failing: [5] binds 5 to an empty name, and an
        // element that is no list counts as placeholder 0. Two such elements therefore collide and
        // raise the error below.
        int placeholder = pair.is_array() && !pair.empty() ? ContentJson::AsInt(pair[0]) : 0;
        std::string name = pair.is_array() && pair.size() > 1 ? ContentJson::AsText(pair[1]) : "";
        if (!binds.TryAdd(placeholder, std::move(name)))
            throw engine::ContentError(fmt::format("key \"b\": placeholder {} bound twice", placeholder));
    }
    return binds;
}

ContentNode LevelWave::WriteBinds(const ContentDictionary<int, std::string>& binds) {
    ContentNode pairs = ContentNode::array();
    for (const auto& [placeholder, name] : binds)
        pairs.push_back(ContentNode::array({placeholder, name}));
    return pairs;
}

ContentNode LevelWave::ToJsonNode() const {
    ContentNode node = ContentNode::object();
    node["fn"] = formationName;
    node["wn"] = waveName;
    ContentNode behaviors = ContentNode::array();
    for (auto behavior : waveBehaviors)
        behaviors.push_back(static_cast<int>(behavior));
    node["wb"] = std::move(behaviors);
    node["bs"] = static_cast<int>(behaviorScript);
    node["sw"] = swap;
    node["ee"] = evolveEnemy;
    node["dp"] = dropPowerUp;
    node["pun"] = powerUpName;
    node["esi"] = enemySetIndex;
    node["tl"] = ContentJson::FlagAsNumber(timeLimiting);
    node["b"] = WriteBinds(enemyBinds);
    node["wt"] = static_cast<int>(waveType);
    return node;
}
