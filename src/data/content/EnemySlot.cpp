/*
 * Converts a formation slot between its JSON node and an EnemySlot value. Reading accepts more
 * than writing produces: the placeholder may arrive as a number or as text but leaves as text, and
 * an empty entry id becomes "-1". The placeholder gets its own strict reader here, while the other
 * members go through the shared ContentJson readers.
 */
#include "data/content/EnemySlot.h"

#include "engine/formats/ParseNumber.h"
#include "engine/io/ContentError.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {
// Tries an integer, a whole real, then numeric text, so 3, 3.0 and "3" all give 3, while 2.5 or
// null falls through to the throw.
int ReadPlaceHolder(const ContentNode& node) {
    const auto& ph = ContentJson::Get(node, "ph");
    if (ph.is_number_integer())
        return ph.get<int>();
    if (ph.is_number_float()) {
        double value = ph.get<double>();
        // The range test must come before the cast, since converting a double that int cannot hold
        // is undefined behaviour.
        if (value == std::trunc(value) && engine::FitsInteger<int>(value))
            return static_cast<int>(value);
    }
    if (ph.is_string()) {
        if (auto value = engine::ParseNumber<int>(ph.get_ref<const std::string&>()))
            return *value;
    }
    throw engine::ContentError("key \"ph\": missing or not a whole number");
}
} // namespace

EnemySlot EnemySlot::JsonToEnemySlot(const ContentNode& node) {
    EnemySlot slot;
    slot.placeHolder = ReadPlaceHolder(node);
    slot.enemyPath = ContentJson::PointList(node, "ep");
    slot.spawnDelay = ContentJson::Float(node, "sd");
    slot.moveSpeed = ContentJson::Float(node, "ms");
    slot.pathType = ContentJson::Int(node, "pt");
    slot.slotId = ContentJson::Text(node, "si");
    slot.entryType = static_cast<EntryType>(ContentJson::Int(node, "et"));
    slot.entryId = ContentJson::Text(node, "ei");
    // Empty text is folded into the mark a fresh slot carries, so "none" has a single spelling.
    if (slot.entryId.empty())
        slot.entryId = "-1";
    slot.spawnCheckPointId = ContentJson::Int(node, "spi");
    slot.floatSpeed = ContentJson::Float(node, "fs");
    return slot;
}

ContentNode EnemySlot::GetJsonObject() const {
    ContentNode node = ContentNode::object();
    node["ph"] = std::to_string(placeHolder);
    ContentNode path = ContentNode::array();
    for (const auto& point : enemyPath)
        path.push_back(ContentJson::PointText(point, true));
    node["ep"] = std::move(path);
    node["sd"] = ContentJson::Real(spawnDelay);
    node["ms"] = ContentJson::Real(moveSpeed);
    node["pt"] = pathType;
    node["si"] = slotId;
    node["et"] = static_cast<int>(entryType);
    node["ei"] = entryId;
    node["spi"] = spawnCheckPointId;
    node["fs"] = ContentJson::Real(floatSpeed);
    return node;
}
