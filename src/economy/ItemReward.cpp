/*
 * Marks a reward cell as received or not and writes its item name, skipping any part that is not
 * set.
 */
#include "economy/ItemReward.h"

#include "shell/widgets/UIKit.h"

#include "engine/gui/Image.h"
#include "engine/object/GameObject.h"

using namespace engine;

void ItemReward::SetStatus(bool isReceived) {
    if (img_hover) {
        // The dark tint matters only while the overlay is shown, so it is left alone otherwise.
        if (isReceived)
            img_hover->color = Color{0, 0, 0, 0.58f};
        img_hover->gameObject()->SetActive(isReceived);
    }
    if (img_stick)
        img_stick->gameObject()->SetActive(isReceived);
}

void ItemReward::ShowName(ITEM_NAME item) {
    if (lb_name)
        UIKit::ShowItemName(lb_name.get(), item);
}
