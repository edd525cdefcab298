#pragma once

#include "data/config/ItemCrystalsPacksData.h"

#include "engine/gui/Text.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>

// The count-down label of a time-limited offer pack. While the pack's time lasts it shows what is
// left; once it is over it withdraws the offer in the save, hides the pack and has the shop screen
// redraw. Packs without a time limit are not counted down.
class CooldonwExistsTime : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    engine::Ref<ItemCrystalsPacksData> itemCrystalsPacksData;
    // The shop screen's redraw (ShopCrystalSupplyController::UpdateUI); may be left empty.
    std::function<void()> shopCrystalSupplyController;
    // The label; the object's own text when none is set.
    engine::Ref<engine::Text> text;
};
