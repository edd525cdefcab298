#include "economy/ItemReward.h"

#include "engine/gui/Image.h"
#include "engine/object/GameObject.h"

using namespace engine;

void ItemReward::SetStatus(bool isReceived) {
    if (img_hover) {
        if (isReceived)
            img_hover->color = Color{0, 0, 0, 0.58f};
        img_hover->gameObject()->SetActive(isReceived);
    }
    if (img_stick)
        img_stick->gameObject()->SetActive(isReceived);
}
