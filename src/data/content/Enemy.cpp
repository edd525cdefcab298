/*
 * Converts an enemy record between its JSON node and the Enemy members; the constructor and
 * ToJsonNode must use the same keys, or a saved record loads back with values missing.
 */
#include "data/content/Enemy.h"

#include <nlohmann/json.hpp>

Enemy::Enemy(const ContentNode& node) {
    baseHP = ContentJson::Float(node, "hp");
    enemyName = ContentJson::Text(node, "n");
    for (int behavior : ContentJson::IntList(node, "bh"))
        behaviors.push_back(static_cast<BehaviorType>(behavior));
    // The enum's underlying type is int, so a number without an enumerator survives the cast and
    // is written back unchanged.
    enemyType = static_cast<EnemyType>(ContentJson::Int(node, "et"));
    difficultPoint = ContentJson::Int(node, "dp");
    evolveTo = ContentJson::Text(node, "e");
    developing = ContentJson::FlagT(node, "dev");
}

ContentNode Enemy::ToJsonNode() const {
    ContentNode node = ContentNode::object();
    node["hp"] = ContentJson::Real(baseHP);
    node["n"] = enemyName;
    ContentNode list = ContentNode::array();
    for (auto behavior : behaviors)
        list.push_back(static_cast<int>(behavior));
    node["bh"] = std::move(list);
    node["et"] = static_cast<int>(enemyType);
    node["dp"] = difficultPoint;
    node["e"] = evolveTo;
    node["dev"] = developing;
    return node;
}
