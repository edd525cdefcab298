#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
}

// One cell of the ship selection's list: the ship on its rarity's background, a border while in focus,
// and the new-ship effect while the ship is marked new.
class ItemSelectShipInMap : public engine::Component {
public:
    engine::Ref<engine::Image> img_border_chooce, imge_bg_ship, img_ship;
    engine::Ref<engine::GameObject> fxNewShip;

    void SetContent(int shipId);
    void SetSelected();
    void SetUnSelected();
};
