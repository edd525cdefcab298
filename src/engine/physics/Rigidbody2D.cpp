#include "engine/physics/Rigidbody2D.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

void Rigidbody2D::Awake() {
    for (Collider2D* collider : gameObject()->GetComponentsInChildren<Collider2D>(true))
        collider->FindBody();
}

} // namespace engine
