#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
}

// The marks of a level's reward cell that the player has already received: a dark cover and a tick.
class ItemReward : public engine::Component {
public:
    engine::Ref<engine::Image> img_hover, img_stick;

    void SetStatus(bool isReceived);
};
