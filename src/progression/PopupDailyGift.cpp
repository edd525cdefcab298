/*
 * Passes OnDisable and Update on to BaseLayer, while GenRandomPeice returns VALIANT_PIECES on
 * every call.
 */
#include "progression/PopupDailyGift.h"

void PopupDailyGift::Start() {}
void PopupDailyGift::OnDisable() {
    BaseLayer::OnDisable();
}
void PopupDailyGift::Update() {
    BaseLayer::Update();
}
void PopupDailyGift::LoadContent() {}
void PopupDailyGift::Claim_OnClick() {}
void PopupDailyGift::Close_OnClick() {}
ITEM_NAME PopupDailyGift::GenRandomPeice() {
    return ITEM_NAME::VALIANT_PIECES;
}
