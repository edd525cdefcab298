#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>

namespace engine {
class Image;
class Text;
} // namespace engine
struct DailyGiftCFG;

// The gift view of the daily-gift calendar: the reward just taken. Closing it runs its close callback
// (the calendar closes with it).
class PopupOpenDailyGift : public engine::Component {
public:
    engine::Ref<engine::Image> img_reward, img_slotShip, img_timer;
    engine::Ref<engine::Text> txt_sum;

    std::function<void()>& CallBackClose() { return callBackClose; }
    void OpenGift(const DailyGiftCFG& gift);
    void Close_OnClick();

private:
    std::function<void()> callBackClose;
};
