/*
 * Reads one pick-up record into a DropItem and writes it back under the same three keys, which
 * both directions must keep in step.
 */
#include "data/content/DropItem.h"

#include <nlohmann/json.hpp>

DropItem::DropItem(const ContentNode& node)
    : itemId(ContentJson::Text(node, "id")), itemName(ContentJson::Text(node, "n")),
      itemDropRate(ContentJson::Float(node, "dr")) {}

ContentNode DropItem::ToJsonNode() const {
    ContentNode node = ContentNode::object();
    node["id"] = itemId;
    node["n"] = itemName;
    node["dr"] = ContentJson::Real(itemDropRate);
    return node;
}
