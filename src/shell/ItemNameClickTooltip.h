#pragma once

#include "core/ItemName.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class Tooltip;

// An item icon that explains itself: pressing it shows the item's tooltip just below, which hides on
// the next touch anywhere or after a moment.
class ItemNameClickTooltip : public engine::Component {
public:
    static constexpr float kHideAfterSeconds = 1.5f;

    ITEM_NAME itemName = ITEM_NAME::VALIANT_PIECES;
    std::string tooltipTemplate = "UI/Tooltip/Tooltip";
    engine::Ref<engine::Transform> parentTooltip;
    engine::Ref<Tooltip> toolTip;

    void Start() override;
    void AddTooltip(engine::GameObject* pressed, int id);
};
