/*
 * Turns a redeemed code's content into item cells and adds the same items to the player. AddItem
 * parses the content, sizes the grid for the number of valid items, then builds a cell and grants
 * the reward item by item. The grant happens while the popup is being filled, so closing it by
 * button or key neither gives nor withholds anything.
 */
#include "online/giftcodes/PopupReceivedGiftCodeController.h"

#include "core/OutGameSound.h"
#include "core/Static.h"
#include "data/config/UIConfig.h"
#include "online/giftcodes/CreatePopupReceivedGiftCode.h"
#include "online/server/GameServerConfig.h"
#include "online/server/NetworkJson.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

#include <nlohmann/json.hpp>

#include <charconv>

using namespace engine;

namespace {
// A whole count from a number or a string of digits; none for anything else.
std::optional<int64_t> WholeCount(const nlohmann::json& value) {
    if (value.is_number_integer())
        return value.get<int64_t>();
    if (!value.is_string())
        return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    int64_t n = 0;
    // The parse must reach the end of the text: "12" gives 12, while "12a" stops at the 'a' and is
    // refused. A number too large for 64 bits comes back as an error.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return n;
}

struct GridRows {
    int rows;
    float offset;
};
// Picks the row count and the vertical offset for n items: 3 items fit one row, 4 need two, and 7
// or more get three. An empty list also gets one row.
GridRows RowsFor(size_t n) {
    if (n <= 3)
        return {1, -160};
    if (n <= 6)
        return {2, -80};
    return {3, -20};
}
} // namespace

// Walks the known item names rather than the keys of the JSON. Unknown keys are thus ignored, each
// item appears at most once, and the result follows the enum's order. Content that does not parse
// gives an empty list.
std::vector<ItemCystalsPacksValue> PopupReceivedGiftCodeController::ParseContent(const std::string& content,
                                                                                 int cap) {
    std::vector<ItemCystalsPacksValue> items;
    std::optional<nlohmann::json> parsed = NetworkJson::ParseObject(content);
    if (!parsed)
        return items;
    const nlohmann::json& node = *parsed;
    for (int i = 0; i < kItemNameCount; ++i) {
        auto item = static_cast<ITEM_NAME>(i);
        auto entry = node.find(ToString(item));
        if (entry == node.end())
            continue;
        std::optional<int64_t> count = WholeCount(*entry);
        // The range is checked in 64 bits before the cast, so a huge count cannot wrap into a
        // valid int. The cap is inclusive and does not clamp: with a cap of 10, 10 is kept and 11
        // is dropped.
        if (count && *count >= 1 && *count <= cap)
            items.push_back({item, static_cast<int>(*count)});
    }
    return items;
}

void PopupReceivedGiftCodeController::AddItem(const std::string& content) {
    listItemReceved = ParseContent(content, GameServerConfig::GiftCountCap());
    GridRows layout = RowsFor(listItemReceved.size());
    contentView->setOffsetMax({0, layout.offset});
    if (auto* grid = contentView->gameObject()->GetComponent<GridLayoutGroup>()) {
        grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
        grid->constraintCount = layout.rows;
    }
    ItemConfig& items = UIConfig::Instance().GetItemConfig();
    for (const ItemCystalsPacksValue& item : listItemReceved) {
        if (slotItem) {
            GameObject* cell = Instantiate(*slotItem, contentView.get());
            // The template needs at least three children in this order: icon, count, and an object
            // shown for ship parts.
            Transform* t = cell->transform();
            if (auto* bg = cell->GetComponent<Image>())
                bg->setSprite(items.GetSpriteBgItem(item.itemName));
            if (auto* icon = t->GetChild(0)->gameObject()->GetComponent<Image>())
                icon->setSprite(items.GetSpriteItemWithName(item.itemName));
            if (auto* count = t->GetChild(1)->gameObject()->GetComponent<Text>())
                count->setText(Static::GetNumberItemNameFormatString(item.itemName, item.sumItem));
            t->GetChild(2)->gameObject()->SetActive(
                Static::ItemNameIsShipParts(static_cast<int>(item.itemName)));
            cell->SetActive(true);
        }
        // Stands outside the template check, so the reward does not depend on a cell being drawn.
        if (UIPlayerInfor* player = UIPlayerInfor::Instance())
            player->AddReward(item.itemName, item.sumItem);
    }
}

void PopupReceivedGiftCodeController::OkButton() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
    CreatePopupReceivedGiftCode::Instance().Close();
}

void PopupReceivedGiftCodeController::Update() {
    // Closes through the same creator as OkButton, but without the click sound.
    if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back))
        CreatePopupReceivedGiftCode::Instance().Close();
}
