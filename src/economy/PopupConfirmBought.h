#pragma once

#include "shell/SingletonLayer.h"

#include "engine/object/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// The buy confirmation of the home screens: the item's name, its price in gold and its pictures, with
// Buy and Close. Either button runs its callback first and then removes the popup; the back key closes.
class PopupConfirmBought : public SingletonLayer<PopupConfirmBought> {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::Button> btn_close, btn_action;
    engine::Ref<engine::Text> txt_name_item, txt_price_item;
    engine::Ref<engine::Image> img_slot_item, img_item;
    Action callBack_Buy, callBack_CLose;

    void Update() override;

    // itemName is a language key; the price is shown without decimals.
    void ShowContent(const std::string& itemName, float priceGold, const std::string& spSlotItem,
                     const std::string& spItem);
    void SetCallBackBuyItem(Action action) { callBack_Buy = std::move(action); }
    void SetCallBackCloseItem(Action action) { callBack_CLose = std::move(action); }
    void Buy_OnClick();
    void Close_OnClick();

private:
    void RunThenClose(const Action& action);
};
