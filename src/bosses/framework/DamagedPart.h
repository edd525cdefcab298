#pragma once

#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The damage decorations of a boss part: shown when the part breaks.
struct DamagedPart {
    engine::Ref<engine::Transform> damagedParent;
    std::vector<engine::Ref<engine::GameObject>> damaged;

    void Show() const;
    void Hide() const;
};
