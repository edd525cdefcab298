/*
 * Fills the buff detail from the config tables and the player's remaining buff time.
 * SetContentBuff remembers the buff it shows, so that UpdateContent can redraw the same one when
 * UPDATE_BUFF arrives.
 */
#include "progression/buffs/PopupBuffDetail.h"

#include "core/EventDispatcher.h"
#include "core/UILocalization.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine;

namespace {
// The buff table holds language keys; a text that is no key is shown as it stands.
std::string Shown(const std::string& text) {
    UILocalization* words = UILocalization::Instance();
    std::string localized = words ? words->GetLocalizedValue(text) : "";
    return localized.empty() ? text : localized;
}
} // namespace

// Both parts are rounded down: 2.25 hours gives 2 and 0.25 * 60 = 15, so "[2h15m left]", while
// 0.01 hours is 0.6 minutes and gives an empty text.
std::string PopupBuffDetail::LeftTime(float hours) {
    int h = static_cast<int>(std::floor(hours));
    int m = static_cast<int>(std::floor((hours - h) * 60));
    if (h == 0 && m == 0)
        return "";
    return fmt::format("[{}h{}m left]", h, m);
}

void PopupBuffDetail::Start() {
    EventDispatcher::Instance()->RegisterListener(
        EventID::UPDATE_BUFF, EventDispatcher::Callback(this, &PopupBuffDetail::UpdateContent));
}

void PopupBuffDetail::SetContentBuff(ITEM_NAME buff) {
    buffName = buff;
    gameObject()->SetActive(true);
    if (const BuffItem* item = UIConfig::Instance().GetBuffConfig().GetConfig(buff)) {
        if (lb_name)
            lb_name->setText(Shown(item->name));
        if (lb_desc)
            lb_desc->setText(Shown(item->desc));
    }
    if (const ItemOutGame* record = UIConfig::Instance().GetItemConfig().GetConfig(buff)) {
        if (img_slot_buff)
            img_slot_buff->setSprite(record->spriteBgItem);
        if (img_buff)
            img_buff->setSprite(record->spriteItem);
    }
    GameData* data = GameData::Instance();
    // Without player data the time counts as 0, which hides the label below.
    float hours = data && data->dataKeeper ? data->dataKeeper->GetBuffRemainHour(ToString(buff)) : 0;
    if (lb_left_time) {
        std::string left = LeftTime(hours);
        lb_left_time->setText(left);
        lb_left_time->gameObject()->SetActive(!left.empty());
    }
}

void PopupBuffDetail::UpdateContent(const std::any&) {
    // SetContentBuff activates the object, so without this test a buff event would reopen a closed
    // popup.
    if (gameObject()->activeInHierarchy())
        SetContentBuff(buffName);
}

void PopupBuffDetail::Close_OnClick() {
    gameObject()->SetActive(false);
}
