#pragma once

#include "core/ItemName.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <any>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

// The buff detail under the buff bar: the buff's name, description, icon and the time left.
class PopupBuffDetail : public engine::Component {
public:
    engine::Ref<engine::Text> lb_name, lb_desc, lb_left_time;
    engine::Ref<engine::Image> img_slot_buff, img_buff;
    ITEM_NAME buffName = ITEM_NAME::GOLD_BOOST;

    void Start() override;
    void SetContentBuff(ITEM_NAME buff);
    void UpdateContent(const std::any& obj);
    void Close_OnClick();

    // "[5h30m left]" for 5.5 hours; empty when less than a minute is left.
    static std::string LeftTime(float hours);
};
