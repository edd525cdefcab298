#pragma once

#include "engine/math/Vector.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
struct MadeAhead;

// An object template ("Prefabs/Bullets/Bullet"): a function that builds the object tree and sets its
// components' fields. Awake and OnEnable run once the whole tree is built, so they see those fields.
struct Template {
    using TransformMaker = std::function<std::unique_ptr<Transform>()>;
    std::string path;
    std::string name; // the last part of the path; copies are named name + "(Clone)"
    std::function<void(GameObject& root)> build;
    TransformMaker rootTransform; // empty: a plain transform (UI templates give a rect transform)
};

class Templates {
public:
    static void Register(std::string path, std::function<void(GameObject& root)> build,
                         Template::TransformMaker rootTransform = {});
    // The template at that path, or null.
    static const Template* Load(std::string_view path);
    static bool Exists(std::string_view path) { return Load(path) != nullptr; }
    // Takes a template out again (one that stood in for another for a while); objects built from it
    // stay as they are.
    static void Unregister(std::string_view path);
};

GameObject* Instantiate(const Template& source, Vector3 position = {}, float rotationZ = 0,
                        Transform* parent = nullptr);
// Under a parent; the template's local placement is kept unless worldPositionStays.
GameObject* Instantiate(const Template& source, Transform* parent, bool worldPositionStays = false);
// Builds the template ahead of use, asleep under `parent` (which must be inactive) and out of the
// creation order (World::BeginAhead). Null, and the object destroyed, when its making could not be
// repeated exactly later.
GameObject* InstantiateAhead(const Template& source, Transform* parent, MadeAhead& made);
// Puts an object made ahead in play at the top of the scene: placed, taking its places in the creation
// order and woken, just as Instantiate would have made it at this moment.
GameObject* WakeAhead(const MadeAhead& made, Vector3 position, float rotationZ);
// A copy of a live object and its children. An object built from a template is built again from it
// and given the original's name, placement and active state; other objects are copied component by
// component (handles inside the copy still point at the originals' objects).
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

} // namespace engine
