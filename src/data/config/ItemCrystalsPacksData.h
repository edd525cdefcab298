#pragma once

#include "data/config/ItemCystalsPacksValue.h"
#include "data/types/ScreenOffer.h"
#include "data/types/TypeCrystalsPacks.h"

#include "engine/gui/Text.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

// An offer pack placed on a screen: the product it sells, what it grants, its labels, and the rules
// that decide when it is offered. The shop screens fill and show it; its count-down withdraws it.
class ItemCrystalsPacksData : public engine::Component {
public:
    std::string mProductId = "com.starlane.pack";
    std::vector<ItemCystalsPacksValue> mListItemReward;
    TypeCrystalsPacks typeCrystalsPacks = TypeCrystalsPacks::StarterPack;
    engine::Ref<engine::Text> salePercent;
    engine::Ref<engine::Text> Price;
    engine::Ref<engine::Text> oldPrice;
    int priority = 0;
    // Hours the offer stays on show from its stamp.
    int time_exists = 0;
    int cooldown = 0;
    int level_min = 0;
    int level_max = 1000;
    int sum_iap = 0;
    int sum_use_revive = 0;
    int sum_ship_parts = 0;
    int sum_offer = 0;
    std::vector<ScreenOffer> listScreenOffer;
};
