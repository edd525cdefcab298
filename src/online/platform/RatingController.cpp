/*
 * Takes one star rating per showing and swaps the rating panel for the thank-you panel. OnEnable
 * resets the popup, ChoiceRate accepts the first choice, and ShowPopupThank makes the swap after a
 * delay that leaves the lit stars visible.
 */
#include "online/platform/RatingController.h"

#include "core/ui/UIFader.h"
#include "data/GameData.h"
#include "data/save/DataKeeper.h"
#include "online/platform/StorePage.h"

#include "engine/object/GameObject.h"

using namespace engine;

void RatingController::OnEnable() {
    BaseLayer::OnEnable();
    selected = false;
    LightStars(0);
    // An earlier showing may have ended on the thank-you panel, so the first panel is switched
    // back on here.
    if (transform()->childCount() > 1) {
        transform()->GetChild(0)->gameObject()->SetActive(true);
        transform()->GetChild(1)->gameObject()->SetActive(false);
    }
}

// Lights the first `count` stars and darkens the rest: 3 lights indices 0 to 2, and 0 clears the
// row.
void RatingController::LightStars(int count) {
    if (!listSelectRate)
        return;
    for (int i = 0; i < listSelectRate->childCount(); ++i) {
        Transform* star = listSelectRate->GetChild(i);
        if (star->childCount() > 0)
            star->GetChild(0)->gameObject()->SetActive(i < count);
    }
}

void RatingController::ChoiceRate(int numberStar) {
    if (selected)
        return;
    // Set before anything else happens, so further clicks during the thank-you delay are ignored.
    selected = true;
    if (GameData* data = GameData::Instance(); data && data->dataKeeper)
        data->dataKeeper->SetGetLevelShowRating(kRatedMark);
    LightStars(numberStar);
    StartRoutine(ShowPopupThank());
    if (numberStar >= kStoreStars)
        StorePage::Open();
}

Routine RatingController::ShowPopupThank() {
    co_await WaitForSeconds(kThanksAfter);
    if (transform()->childCount() < 2)
        co_return;
    transform()->GetChild(0)->gameObject()->SetActive(false);
    if (auto* fader = transform()->GetChild(1)->gameObject()->GetComponent<UIFader>())
        fader->FadeIn();
}
