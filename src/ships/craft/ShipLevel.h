#pragma once

#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// One evolve stage of a ship type: its model, its gun mounts and the length of its entry clip.
struct ShipLevel {
    engine::Ref<engine::GameObject> ship;
    std::vector<engine::Ref<engine::Transform>> mainGuns;
    std::vector<engine::Ref<engine::Transform>> turret;
    std::vector<engine::Ref<engine::Transform>> subTurrets;
    // The entry clip's slot on the model's animator; its length is how long the entry lasts.
    std::string flyInAnimation = "In";
};
