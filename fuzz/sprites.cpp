// The sprite catalogue file "Render/sprites.json": a damaged entry is a content error, nothing else.
#include "FuzzInput.h"

#include "engine/io/ContentError.h"
#include "engine/render/SpriteCatalogue.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json document = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return 0;
    for (auto& [name, entry] : document.items()) {
        try {
            engine::SpriteCatalogue::Parse(name, entry);
        } catch (const engine::ContentError&) {
        }
    }
    return 0;
}
