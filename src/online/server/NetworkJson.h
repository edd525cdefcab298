#pragma once

#include "engine/formats/ParseJson.h"
#include "engine/io/Files.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

// Every JSON document that comes from outside (a cloud backup and the save documents inside it, a
// gift code's content, a lookup service's answer) is read with the limits of the player's own files:
// no larger than a save file may be, and no deeper than any file of the game nests. A document past
// either would cost the memory of a huge file or, nested a hundred thousand levels deep, overflow the
// stack of the code that copies or compares it; any player can plant one in another's backup.
class NetworkJson {
public:
    // The document when it is a JSON object within the limits; none otherwise.
    static std::optional<nlohmann::json> ParseObject(std::string_view text) {
        if (text.size() > engine::kMaxPlayerFileBytes)
            return std::nullopt;
        try {
            nlohmann::json parsed = engine::ParseJson<nlohmann::json>(text);
            if (parsed.is_object())
                return parsed;
        } catch (const nlohmann::json::exception&) {
        }
        return std::nullopt;
    }
};
