/*
 * Builds a whole formation from one JSON node and writes it back, leaving slots, carrier entries
 * and obstacle groups to their own types and keeping each list in stored order. The formation type
 * decides, in both directions, whether check point delays exist at all. A content error from a
 * nested record escapes the constructor, so no half-read Formation results.
 */
#include "data/content/Formation.h"

#include "engine/io/ContentError.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

Formation::Formation(const ContentNode& node) {
    int index = 0;
    for (const auto& slot : ContentJson::List(node, "el")) {
        try {
            enemyList.push_back(EnemySlot::JsonToEnemySlot(slot));
        } catch (const engine::ContentError& e) {
            // Rethrown with the zero-based slot position, because the slot's own message names
            // just the key; a bad third slot is reported as "slot 2".
            throw engine::ContentError(fmt::format("slot {}: {}", index, e.what()));
        }
        ++index;
    }
    formationSpeed = ContentJson::Float(node, "fs");
    looping = ContentJson::FlagN(node, "lo");
    formationName = ContentJson::Text(node, "n");
    waveType = static_cast<WaveType>(ContentJson::Int(node, "wt"));
    columnCount = ContentJson::Int(node, "cc");
    rowCount = ContentJson::Int(node, "rc");
    fMovement = static_cast<FormationMovement>(ContentJson::Int(node, "fm"));
    matrix = ContentJson::NamedPoints(node, "mt");
    spacingX = ContentJson::Float(node, "sx");
    inTesting = ContentJson::FlagT(node, "it");
    for (const auto& entry : ContentJson::List(node, "ea"))
        carrierEntries.emplace_back(entry);
    formationType = static_cast<FormationType>(ContentJson::Int(node, "ft"));
    // formationType must be set before this test, or its default would hide a Floating formation's
    // delays. Other types ignore a stored "sp" and keep the list empty.
    if (formationType == FormationType::Floating)
        for (const auto& delay : ContentJson::List(node, "sp"))
            spawnCheckPoints.push_back(ContentJson::AsFloat(delay));
    for (const auto& group : ContentJson::List(node, "oa"))
        obstacleObjects.emplace_back(group);
}

ContentNode Formation::ToJsonNode() const {
    ContentNode node = ContentNode::object();
    ContentNode slots = ContentNode::array();
    for (const auto& slot : enemyList)
        slots.push_back(slot.GetJsonObject());
    node["el"] = std::move(slots);
    node["fs"] = ContentJson::Real(formationSpeed);
    node["lo"] = ContentJson::FlagAsNumber(looping);
    node["cc"] = columnCount;
    node["rc"] = rowCount;
    node["n"] = formationName;
    node["wt"] = static_cast<int>(waveType);
    node["fm"] = static_cast<int>(fMovement);
    node["mt"] = ContentJson::NamedPointsNode(matrix, true);
    node["sx"] = ContentJson::Real(spacingX);
    node["it"] = inTesting;
    ContentNode entries = ContentNode::array();
    for (const auto& entry : carrierEntries)
        entries.push_back(entry.ToJsonNode());
    node["ea"] = std::move(entries);
    node["ft"] = static_cast<int>(formationType);
    // Mirrors the constructor: a formation changed away from Floating is written without its
    // delays, and they are gone on the next load.
    if (formationType == FormationType::Floating) {
        ContentNode delays = ContentNode::array();
        for (float delay : spawnCheckPoints)
            delays.push_back(ContentJson::Real(delay));
        node["sp"] = std::move(delays);
    }
    ContentNode groups = ContentNode::array();
    for (const auto& group : obstacleObjects)
        groups.push_back(group.ToJsonNode());
    node["oa"] = std::move(groups);
    return node;
}
