#pragma once

#include "engine/math/Vector.h"

#include <string>

namespace engine {

class GameObject;

// Where shots take their bullets from and where bullets go back to. The game's pool implements it;
// until one is set, bullets are built from the template of that name and destroyed on return.
class BulletPool {
public:
    virtual ~BulletPool() = default;

    // An active bullet at `position`, turned by `rotationZ` degrees; when there is none by that name,
    // null or an engine::ContentError naming it (which ends the shot's pattern).
    virtual GameObject* GetBullet(const std::string& bulletName, Vector3 position, float rotationZ) = 0;
    virtual void ReturnBullet(GameObject* bullet) = 0;

    // The pool in use; Set(nullptr) goes back to building and destroying.
    static BulletPool& Current();
    static void Set(BulletPool* pool);
};

} // namespace engine
