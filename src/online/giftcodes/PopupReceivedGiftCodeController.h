#pragma once

#include "data/config/ItemCystalsPacksValue.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace engine {
class RectTransform;
struct Template;
} // namespace engine

// The result popup of a redeemed gift code: one cell per granted item, in the item list's order. The
// items are granted while the popup is built.
class PopupReceivedGiftCodeController : public engine::Component {
public:
    engine::Ref<engine::RectTransform> contentView;
    const engine::Template* slotItem = nullptr;
    std::vector<ItemCystalsPacksValue> listItemReceved;

    // The items of a content text: keys that are item names, with whole counts from 1 to cap; any
    // other key or count is left out, so a code can never grant a negative or absurd amount.
    static std::vector<ItemCystalsPacksValue> ParseContent(const std::string& content, int cap);
    void AddItem(const std::string& content);
    void OkButton();
    void Update() override;
};
