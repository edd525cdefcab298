/*
 * Fills the gift view from one reward row and switches it on, taking the background, icon and
 * amount text from the row's item. Closing hides the view and then hands control to the callback
 * its owner stored.
 */
#include "progression/dailygift/PopupOpenDailyGift.h"

#include "core/OutGameSound.h"
#include "data/config/UIConfig.h"
#include "progression/dailygift/ItemGift.h"

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

void PopupOpenDailyGift::OpenGift(const DailyGiftCFG& gift) {
    gameObject()->SetActive(true);
    const ItemConfig& items = UIConfig::Instance().GetItemConfig();
    if (img_slotShip)
        img_slotShip->setSprite(items.GetSpriteBgItem(gift.nameReward));
    if (img_reward)
        img_reward->setSprite(items.GetSpriteItemWithName(gift.nameReward));
    if (img_timer)
        img_timer->gameObject()->SetActive(false);
    if (txt_sum)
        txt_sum->setText(ItemGift::AmountText(gift.nameReward, gift.sumReward));
}

void PopupOpenDailyGift::Close_OnClick() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
    // Hidden before the callback runs, because the callback may remove the layer around this view;
    // nothing here touches the object afterwards.
    gameObject()->SetActive(false);
    if (callBackClose)
        callBackClose();
}
