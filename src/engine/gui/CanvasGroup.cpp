/*
 * Walks up from the object itself to decide whether its controls may react; the nearest enabled
 * group that is locked or ignores its parents settles it.
 */
#include "engine/gui/CanvasGroup.h"

#include "engine/object/GameObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const Transform* t = object->transform(); t; t = t->parent())
        if (auto* group = t->gameObject()->GetComponent<CanvasGroup>(); group && group->enabled()) {
            if (!group->interactable)
                return false;
            if (group->ignoreParentGroups)
                return true;
        }
    return true;
}

} // namespace engine
