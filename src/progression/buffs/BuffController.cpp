/*
 * Draws the three buff icons and opens a timed detail popup under the pressed one. Start registers
 * for the events, draws once and gives each icon a number; a press carries that number to
 * OpenDetailBuff, which places and fills the popup and starts its countdown. The popup closes when
 * the countdown ends, on NOTI_HIDE_TOOL_TIP, or when the bar is disabled.
 */
#include "progression/buffs/BuffController.h"

#include "core/EventDispatcher.h"
#include "data/GameData.h"
#include "progression/buffs/BuffTooltip.h"
#include "progression/buffs/PopupBuffDetail.h"

#include "engine/gui/Image.h"
#include "engine/gui/Slider.h"
#include "engine/object/GameObject.h"

using namespace engine;

namespace {
constexpr const char* kHeroGalaxyPack = "crystal_medium_dailybonus_10";

// The slider is expected on the icon's first child; an icon without children gives null.
Slider* SliderOf(const Ref<GameObject>& icon) {
    if (!icon || icon->transform()->childCount() == 0)
        return nullptr;
    return icon->transform()->GetChild(0)->gameObject()->GetComponent<Slider>();
}

} // namespace

void BuffController::Start() {
    EventDispatcher::Instance()->RegisterListener(
        EventID::UPDATE_BUFF, EventDispatcher::Callback(this, &BuffController::UpdateViewBuff));
    if (popupBuff)
        popupBuff->SetActive(false);
    // Draws the current state now, as the event only brings later changes.
    UpdateViewBuff({});
    Ref<BuffController> self = this;
    // Numbers follow the order of the list below: 1 gold boost, 2 hero galaxy, 3 brave pilot.
    // OpenDetailBuff relies on the same order, so both must change together.
    int id = 1;
    for (const Ref<GameObject>& icon : {buffGoldBoost, buffHeroGalaxy, buffBravePilot}) {
        if (icon)
            if (auto* press = icon->GetComponent<BuffTooltip>())
                press->SetDelegateEvent(
                    [self](int pressed) {
                        if (self)
                            self->OpenPopupDetailBuff(pressed);
                    },
                    nullptr, id);
        // Counted for a missing icon too, so the others keep their numbers.
        ++id;
    }
    EventDispatcher::Instance()->RegisterListener(
        EventID::NOTI_HIDE_TOOL_TIP, EventDispatcher::Callback(this, "hide", [self](const std::any&) {
            if (self)
                self->ClosePopupDetailBuff(0);
        }));
}

void BuffController::OnDisable() {
    ClosePopupDetailBuff(0);
}

void BuffController::UpdateViewBuff(const std::any&) {
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper)
        return;
    if (buffHeroGalaxy) {
        bool owned = keeper->IsProductPurchased(kHeroGalaxyPack);
        buffHeroGalaxy->SetActive(owned);
        // This buff comes from a purchase and no remaining share is read for it, so its slider is
        // hidden.
        if (Slider* slider = SliderOf(buffHeroGalaxy))
            slider->gameObject()->SetActive(false);
    }
    if (buffBravePilot) {
        float share = keeper->GetBuffRemainPercentage("BRAVE_PILOT");
        buffBravePilot->SetActive(share > 0);
        if (Slider* slider = SliderOf(buffBravePilot); slider && share > 0)
            slider->setValue(share);
    }
    if (buffGoldBoost) {
        float share = keeper->GetBuffRemainPercentage("GOLD_BOOST");
        // Unlike the other two, this icon is not hidden without the buff; only its sprite changes.
        if (auto* face = buffGoldBoost->GetComponent<Image>())
            face->setSprite(share > 0 ? spBuffGoldBoostActive : spBuffGoldBoostInActive);
        // Without time left the slider keeps the value it had.
        if (Slider* slider = SliderOf(buffGoldBoost); slider && share > 0)
            slider->setValue(share);
    }
}

void BuffController::OpenPopupDetailBuff(int id) {
    OpenDetailBuff(id);
}

void BuffController::OpenDetailBuff(int idBuff) {
    if (!popupBuff)
        return;
    popupBuff->SetActive(true);
    Vector3 at = popupBuff->transform()->localPosition();
    // Steps of 35 centred on the middle icon: 1 gives -35, 2 gives 0 and 3 gives 35.
    popupBuff->transform()->setLocalPosition({idBuff * 35.0f - 70, at.y, at.z});
    ITEM_NAME buff = idBuff == 1   ? ITEM_NAME::GOLD_BOOST
                     : idBuff == 2 ? ITEM_NAME::HERO_GALAXY
                                   : ITEM_NAME::BRAVE_PILOT;
    if (auto* detail = popupBuff->GetComponent<PopupBuffDetail>())
        detail->SetContentBuff(buff);
    // Ends the earlier countdown, which would otherwise close the new detail too soon: with
    // presses at 0 s and 3 s the popup closes at 8 s, not 5 s.
    StopRoutine(coroutToolTip);
    coroutToolTip = StartRoutine(DelayHideToolTip());
}

void BuffController::ClosePopupDetailBuff(int) {
    if (popupBuff)
        popupBuff->SetActive(false);
}

Routine BuffController::DelayHideToolTip() {
    co_await WaitForSeconds(kDetailShownSeconds);
    ClosePopupDetailBuff(0);
}
