/*
 * Reads a ship's balance row into typed fields and writes it back under the same keys, with the
 * evolve stages as the list "sd".
 */
#include "data/content/ShipData.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

ShipData::ShipData(const ContentNode& node) {
    shipId = ContentJson::Text(node, "id");
    shipName = ContentJson::Text(node, "sn");
    const auto& stages = ContentJson::List(node, "sd");
    // Stops at the shorter side: two stored stages leave the last two at zero, and a fifth is
    // ignored.
    for (size_t i = 0; i < shipBaseDamages.size() && i < stages.size(); ++i)
        shipBaseDamages[i] = ShipBaseDamage(stages[i]);
    mainGunUpDamage = ContentJson::FlagT(node, "mup");
    turretGunUpDamage = ContentJson::FlagT(node, "tup");
    subTurretGunUpDamage = ContentJson::FlagT(node, "stup");
    // A row without "rm" gets 1, the same as the member's default.
    rarityMod = ContentJson::Has(node, "rm") ? ContentJson::Float(node, "rm") : 1.f;
}

ContentNode ShipData::ToJsonNode(bool) const {
    ContentNode node = ContentNode::object();
    node["id"] = shipId;
    node["sn"] = shipName;
    ContentNode stages = ContentNode::array();
    for (const auto& stage : shipBaseDamages)
        stages.push_back(stage.ToJsonNode());
    node["sd"] = std::move(stages);
    node["mup"] = mainGunUpDamage;
    node["tup"] = turretGunUpDamage;
    node["stup"] = subTurretGunUpDamage;
    node["rm"] = ContentJson::Real(rarityMod);
    return node;
}

// Two digits is a minimum width: index 8 gives "Ship09" and index 99 gives "Ship100".
std::string ShipData::IdOf(int shipIndex) {
    return fmt::format("Ship{:02}", shipIndex + 1);
}
