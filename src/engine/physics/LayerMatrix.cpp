/*
 * Loads the layer names and the touching pairs from JSON and answers lookups on them. Parse reads
 * all names first, since pairs refer to layers by name, then "pairs", then "apart", which is
 * checked against the pairs already set. The first fault throws a ContentError naming the file and
 * the entry. Each layer's row is a 32-bit mask, and physics copies the rows at every build, so a
 * change made during play counts from the next one.
 */
#include "engine/physics/LayerMatrix.h"

#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
bool ValidLayer(int layer) {
    return layer >= 0 && layer < LayerMatrix::kLayerCount;
}

[[noreturn]] void Fail(const std::string& file, const std::string& key, const std::string& what) {
    throw ContentError(file + ": " + key + ": " + what);
}

const nlohmann::json& Member(const nlohmann::json& object, const char* name, const std::string& file,
                             const std::string& key) {
    // The const operator[] used below has undefined behaviour for a missing key, so presence is
    // checked first. The result refers into the document and lasts no longer than it does.
    if (!object.is_object() || !object.contains(name))
        Fail(file, key, std::string("missing \"") + name + "\"");
    return object[name];
}

std::string Text(const nlohmann::json& object, const char* name, const std::string& file,
                 const std::string& key) {
    const auto& value = Member(object, name, file, key);
    // An empty name marks an unnamed layer in names_, so content may not supply one.
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        Fail(file, key + "." + name, "must be a non-empty text");
    return value.get<std::string>();
}
} // namespace

LayerMatrix& LayerMatrix::Get() {
    // If loading throws, the static stays uninitialised and the next call tries again.
    static LayerMatrix matrix = [] {
        return Parse(Resources::RequireJson(kAsset), Resources::PathOf(kAsset, ".json").string());
    }();
    return matrix;
}

LayerMatrix LayerMatrix::Parse(const nlohmann::json& document, const std::string& file) {
    LayerMatrix matrix;
    const auto& layers = Member(document, "layers", file, "layers");
    if (!layers.is_array())
        Fail(file, "layers", "must be a list");
    for (size_t i = 0; i < layers.size(); ++i) {
        std::string key = "layers[" + std::to_string(i) + "]";
        const auto& number = Member(layers[i], "layer", file, key);
        // Read at full width: narrowed first, 4294967299 would pass as layer 3 and index far past 31.
        const int64_t layer = number.is_number_integer() ? number.get<int64_t>() : -1;
        if (layer < 0 || layer >= kLayerCount)
            Fail(file, key + ".layer", "must be a whole number from 0 to 31");
        std::string name = Text(layers[i], "name", file, key);
        auto& slot = matrix.names_[static_cast<size_t>(layer)];
        if (!slot.empty())
            Fail(file, key + ".layer", "layer " + std::to_string(layer) + " named twice");
        // Checked before the name is stored, or the lookup would find this very entry.
        if (matrix.NameToLayer(name) >= 0)
            Fail(file, key + ".name", "\"" + name + "\" names two layers");
        slot = name;
    }
    // "pairs" touch; "apart" (optional) only records why notable pairs do not. The reason is what
    // keeps the matrix reviewable, so an entry without one is a content fault.
    for (const char* list : {"pairs", "apart"}) {
        if (std::string_view(list) == "apart" && !document.contains(list))
            continue;
        const auto& entries = Member(document, list, file, list);
        if (!entries.is_array())
            Fail(file, list, "must be a list");
        for (size_t i = 0; i < entries.size(); ++i) {
            std::string key = std::string(list) + "[" + std::to_string(i) + "]";
            int ends[2];
            const char* fields[2] = {"a", "b"};
            for (int e = 0; e < 2; ++e) {
                std::string name = Text(entries[i], fields[e], file, key);
                ends[e] = matrix.NameToLayer(name);
                if (ends[e] < 0)
                    Fail(file, key + "." + fields[e], "unknown layer \"" + name + "\"");
            }
            // Called only for its check; the text itself is dropped.
            Text(entries[i], "reason", file, key);
            // A pair listed twice under "pairs" just sets the same bits again. Under "apart" the
            // order of a and b does not matter, because the masks are symmetric.
            if (std::string_view(list) == "pairs")
                matrix.SetCollides(ends[0], ends[1], true);
            else if (matrix.Collides(ends[0], ends[1]))
                Fail(file, key, "the pair is also listed as touching");
        }
    }
    return matrix;
}

int LayerMatrix::NameToLayer(std::string_view name) const {
    // Without this, an empty name would match the first unnamed layer.
    if (name.empty())
        return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[static_cast<size_t>(i)] == name)
            return i;
    return -1;
}

const std::string& LayerMatrix::LayerToName(int layer) const {
    static const std::string none;
    return ValidLayer(layer) ? names_[static_cast<size_t>(layer)] : none;
}

bool LayerMatrix::Collides(int a, int b) const {
    // MaskOf gives 0 for a bad a, but b must be checked here: shifting by a negative count or by
    // 32 or more is undefined.
    return ValidLayer(b) && (MaskOf(a) >> b & 1u);
}

void LayerMatrix::SetCollides(int a, int b, bool collides) {
    if (!ValidLayer(a) || !ValidLayer(b))
        return;
    auto bit = [collides](uint32_t& mask, int layer) {
        mask = collides ? mask | (1u << layer) : mask & ~(1u << layer);
    };
    // Both rows change together, because the pair search tests only one side's mask. Layers 2 and
    // 5 set bit 5 in row 2 and bit 2 in row 5; a layer paired with itself sets one bit twice.
    bit(masks_[static_cast<size_t>(a)], b);
    bit(masks_[static_cast<size_t>(b)], a);
}

} // namespace engine
