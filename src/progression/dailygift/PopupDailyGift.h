#pragma once

#include "core/ItemName.h"
#include "shell/SingletonLayer.h"

#include "engine/object/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine
class ItemGift;
class PopupOpenDailyGift;

// The daily-gift calendar: fifteen day cells, the day to take now, the claim button and the gift view.
// Opened with LayerManager::CreateLayer<PopupDailyGift>() and shown as POPUP (the home arrival) or
// OVERLAY_NAVIGATOR (the quest row); closing it or pressing claim sets Static::indexShowPopupOnHome to 1.
class PopupDailyGift : public SingletonLayer<PopupDailyGift> {
public:
    engine::Ref<engine::GameObject> gColunmGift;
    engine::Ref<engine::Button> btnClaim;
    engine::Ref<PopupOpenDailyGift> popupOpenGift;
    // Set by the opener to be told of a claim; when empty the claim ends the day's LOGIN quest.
    std::function<void()> actCallBackClaimed;
    std::vector<engine::Ref<ItemGift>> listDailyGift;
    bool hasClaim = false;
    int curDay = 0;

    void Start() override;
    void OnDisable() override;
    void Update() override;

    void LoadContent();
    void Claim_OnClick();
    void Close_OnClick();
    ITEM_NAME GenRandomPeice();
};
