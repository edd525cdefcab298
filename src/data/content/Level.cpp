#include "data/content/Level.h"

#include "engine/io/ContentError.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace {
// The table is keyed by it, and the player's progress rows name it: a number mistyped into a text,
// null or a list would lose a level (and, with it, the rows the save keeps for it), so it is a
// content error rather than the lenient zero of other keys.
int LevelNumberOf(const ContentNode& node) {
    const ContentNode& value = ContentJson::Get(node, "ln");
    if (!value.is_number())
        throw engine::ContentError(fmt::format("key \"ln\": {} is not a level number", value.dump()));
    return ContentJson::Int(node, "ln");
}
} // namespace

Level::Level(const ContentNode& node) {
    levelNumber = LevelNumberOf(node);
    int index = 0;
    for (const auto& wave : ContentJson::List(node, "lw")) {
        try {
            levelWaves.emplace_back(wave);
        } catch (const engine::ContentError& e) {
            throw engine::ContentError(fmt::format("wave {}: {}", index, e.what()));
        }
        ++index;
    }
    for (const auto& item : ContentJson::List(node, "di"))
        levelDropItems.emplace_back(item);
    hoarderCount = ContentJson::Int(node, "hc");
    hoarderAppearRatePerWave = ContentJson::Int(node, "har");
    levelGold = ContentJson::Int(node, "lg");
    levelReward = ContentJson::Int(node, "lr");
}

ContentNode Level::ToJsonNode() const {
    ContentNode node = ContentNode::object();
    node["ln"] = levelNumber;
    ContentNode waves = ContentNode::array();
    for (const auto& wave : levelWaves)
        waves.push_back(wave.ToJsonNode());
    node["lw"] = std::move(waves);
    ContentNode items = ContentNode::array();
    for (const auto& item : levelDropItems)
        items.push_back(item.ToJsonNode());
    node["di"] = std::move(items);
    node["hc"] = hoarderCount;
    node["har"] = hoarderAppearRatePerWave;
    node["lg"] = levelGold;
    node["lr"] = levelReward;
    return node;
}
