#include "data/content/Level.h"

#include "engine/io/ContentError.h"

#include <fmt/format.h>

Level::Level(const ContentNode& node) {
    levelNumber = ContentJson::Int(node, "ln");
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
