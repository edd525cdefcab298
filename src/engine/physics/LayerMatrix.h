#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The names of the 32 physics layers and which pairs of layers touch. Loaded on first use from
// assets/physics/LayerMatrix.json, a file a designer edits: every pair that touches is listed there
// with the reason why; pairs that are not listed never touch.
class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::string_view kAsset = "physics/LayerMatrix";

    // The game's matrix, loaded on first use; throws ContentError when the file is missing or damaged.
    static LayerMatrix& Get();

    // Reads a matrix document; `file` names it in errors. Throws ContentError.
    static LayerMatrix Parse(const nlohmann::json& document, const std::string& file);

    // -1 for an unknown name.
    int NameToLayer(std::string_view name) const;
    // Empty for a layer without a name.
    const std::string& LayerToName(int layer) const;

    bool Collides(int a, int b) const;
    void SetCollides(int a, int b, bool collides);
    // The layers that touch `layer`, one bit each; 0 for a number outside 0..31.
    uint32_t MaskOf(int layer) const {
        return layer >= 0 && layer < kLayerCount ? masks_[static_cast<size_t>(layer)] : 0u;
    }

private:
    std::array<std::string, kLayerCount> names_;
    std::array<uint32_t, kLayerCount> masks_{};
};

} // namespace engine
