// The sprite catalogue file "Render/sprites.json": a damaged entry is a content error, nothing else.
#include "FuzzInput.h"

#include "engine/formats/ParseJson.h"
#include "engine/io/ContentError.h"
#include "engine/render/SpriteCatalogue.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Read as the game reads its assets, with the nesting limit.
    nlohmann::json document;
    try {
        document = engine::ParseJson<nlohmann::json>(fuzz::Text(data, size));
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    if (!document.is_object())
        return 0;
    for (auto& [name, entry] : document.items()) {
        try {
            engine::SpriteCatalogue::Parse(name, entry);
        } catch (const engine::ContentError&) {
        }
    }
    return 0;
}
