#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// The revive offer that freezes the match after a death: 3.5 s of real time to revive for crystals,
// with a free-revive item, or (first offer only) for a rewarded video; otherwise the match is lost.
// btn_Revive's child 0 is the price group (its child 1 the price text), child 1 the mark of a waived
// revive, child 2 the mark of a revive paid with an item.
class PopupDieCountDown : public engine::Component {
public:
    engine::Ref<engine::Text> lb_countDown;
    engine::Ref<engine::Text> lb_price_revive;
    engine::Ref<engine::Button> btn_Revive;
    engine::Ref<engine::Button> btn_Surrender;
    engine::Ref<engine::Button> btn_ReviveAds;
    engine::Ref<engine::Text> txt_crystal;
    engine::Ref<engine::Text> txt_revive;
    float timeCountDown = 5;
    float priceRevive = 1;
    float realRevivePrice = 1;
    int numRevive = 0;
    bool useFreeRevive = false;

    static constexpr float kCountDownTime = 3.5f;

    void OnDisable() override;

    void ShowPopupDieCountDown(bool increasePrice);
    void Revive_OnClick();
    void ReviveAds();
    void Surrender_OnClick();
    void ShowPopupLose();
    void ReviveAdsSuccess();
    void ReviveAdsFail();

private:
    engine::Routine StartCownDownTime();
    void StopCountDown();
    void PriceOffer();
    void ShowPrice();
    void LoseRoute();
    void ReviveShip();
    engine::RoutineHandle countDown;
};
