#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// One cell of the swipe carousel: the ship's preview and its name.
class ItemSelectShip : public engine::Component {
public:
    engine::Ref<engine::Image> imgShip;
    engine::Ref<engine::Text> nameShip;
    int idShip = 0;

    void SetContent(int shipId);
};
