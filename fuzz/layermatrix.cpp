// The physics layer matrix, a file a designer edits: a fault is a content error, nothing else.
#include "FuzzInput.h"

#include "engine/formats/ParseJson.h"
#include "engine/io/ContentError.h"
#include "engine/physics/LayerMatrix.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Read as the game reads its assets, with the nesting limit.
    nlohmann::json document;
    try {
        document = engine::ParseJson<nlohmann::json>(fuzz::Text(data, size));
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    try {
        engine::LayerMatrix matrix = engine::LayerMatrix::Parse(document, "physics/LayerMatrix.json");
        for (int layer = 0; layer < engine::LayerMatrix::kLayerCount; ++layer)
            matrix.NameToLayer(matrix.LayerToName(layer));
    } catch (const engine::ContentError&) {
    }
    return 0;
}
