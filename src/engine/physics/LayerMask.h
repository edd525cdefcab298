#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Layer numbers by name and masks of layers (one bit per layer), as queries take them.
class LayerMask {
public:
    static constexpr int kEverything = -1;

    // -1 for a name the layer matrix does not know.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

} // namespace engine
