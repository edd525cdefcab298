#pragma once

#include "engine/gui/CanvasElement.h"
#include "engine/object/Component.h"

namespace engine {

// Fades, locks or lets presses through a whole subtree of UI at once.
class CanvasGroup : public Component {
public:
    CanvasGroup() { setCanvasRole(RoleByte(CanvasRole::Group)); }
    float alpha = 1;
    bool interactable = true;   // off: buttons and fields below ignore presses, still catching them
    bool blocksRaycasts = true; // off: presses pass through to what lies behind
    bool ignoreParentGroups = false;

    // Whether the controls of an object may react, given every group above it.
    static bool AllowsInteraction(const GameObject* object);
};

} // namespace engine
