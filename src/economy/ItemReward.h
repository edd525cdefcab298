#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include "core/ItemName.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// The marks of a level's reward cell that the player has already received: a dark cover and a tick.
class ItemReward : public engine::Component {
public:
    engine::Ref<engine::Image> img_hover, img_stick;
    engine::Ref<engine::Text> lb_name;

    void SetStatus(bool isReceived);
    void ShowName(ITEM_NAME item);
};
