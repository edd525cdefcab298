/*
 * Static shorthands for the shared LayerMatrix, whose first use may load the file and throw.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/LayerMatrix.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    return LayerMatrix::Get().NameToLayer(name);
}

const std::string& LayerMask::LayerToName(int layer) {
    return LayerMatrix::Get().LayerToName(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    // Layers 0 and 3 give 1 | 8 = 9; layer 31 sets the sign bit.
    for (auto name : names)
        if (int layer = NameToLayer(name); layer >= 0)
            mask |= 1u << layer;
    return static_cast<int>(mask);
}

} // namespace engine
