/*
 * Converts a carrier entry between its JSON node and an Entry. Each release group is stored as a
 * two-number list, the group delay first and the delay between enemies second, so the order inside
 * the pair carries the meaning. The preset location and the custom position are both read and
 * written whatever the custom flag says, so switching the flag loses neither.
 */
#include "data/content/Entry.h"

#include <nlohmann/json.hpp>

Entry::Entry(const ContentNode& node) {
    carrierEntryType = static_cast<CarrierEntry>(ContentJson::Int(node, "cet"));
    spawnLocationEnum = static_cast<EntryLocation>(ContentJson::Int(node, "sle"));
    startPosition = ContentJson::Point(node, "stp");
    spawnPosition = ContentJson::Point(node, "spp");
    useCustomPosition = ContentJson::FlagN(node, "ucp");
    spawnDelay = ContentJson::Float(node, "sd");
    flySpeed = ContentJson::Float(node, "fs");
    spawnCheckPointId = ContentJson::Text(node, "sid");
    for (const auto& pair : ContentJson::List(node, "eg")) {
        EntryGroup group;
        // A short or malformed pair still adds a group, with zero for what it lacks: [2] gives
        // delays 2 and 0. Skipping it would shift the position of later groups in the list.
        if (pair.is_array() && pair.size() > 0)
            group.groupDelay = ContentJson::AsFloat(pair[0]);
        if (pair.is_array() && pair.size() > 1)
            group.enemySpawnDelay = ContentJson::AsFloat(pair[1]);
        entryGroups.push_back(group);
    }
}

ContentNode Entry::ToJsonNode() const {
    ContentNode node = ContentNode::object();
    node["cet"] = static_cast<int>(carrierEntryType);
    node["sle"] = static_cast<int>(spawnLocationEnum);
    node["stp"] = ContentJson::PointText(startPosition, true);
    node["spp"] = ContentJson::PointText(spawnPosition, true);
    node["ucp"] = ContentJson::FlagAsNumber(useCustomPosition);
    node["sd"] = ContentJson::Real(spawnDelay);
    node["fs"] = ContentJson::Real(flySpeed);
    node["sid"] = spawnCheckPointId;
    ContentNode groups = ContentNode::array();
    for (const auto& group : entryGroups)
        groups.push_back(ContentNode::array(
            {ContentJson::Real(group.groupDelay), ContentJson::Real(group.enemySpawnDelay)}));
    node["eg"] = std::move(groups);
    return node;
}
