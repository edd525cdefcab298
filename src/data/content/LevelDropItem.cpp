/*
 * Reads and writes one level's drop row; the weight is stored even when useCustom is off, so
 * turning the flag back on restores it.
 */
#include "data/content/LevelDropItem.h"

#include <nlohmann/json.hpp>

LevelDropItem::LevelDropItem(const ContentNode& node)
    : itemId(ContentJson::Text(node, "id")), itemName(ContentJson::Text(node, "n")),
      dropRate(ContentJson::Float(node, "dr")), maxItemPerLevel(ContentJson::Int(node, "m")),
      useCustom(ContentJson::FlagN(node, "uc")) {}

ContentNode LevelDropItem::ToJsonNode() const {
    ContentNode node = ContentNode::object();
    node["id"] = itemId;
    node["n"] = itemName;
    node["dr"] = ContentJson::Real(dropRate);
    node["m"] = maxItemPerLevel;
    node["uc"] = ContentJson::FlagAsNumber(useCustom);
    return node;
}
