/*
 * Toggles a ship cell's evolve pulse and its drawing order; calls do nothing when the reference
 * they need is unset.
 */
#include "economy/ItemUpgrade.h"

#include "core/ui/SortingUI.h"

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"

void ItemUpgrade::SetCanEvolve() {
    if (!aniCanEvolve)
        return;
    // Activated first, so the animator plays on a live object.
    aniCanEvolve->gameObject()->SetActive(true);
    aniCanEvolve->Play(kPulseState);
}

void ItemUpgrade::SetCanNotEvolve() {
    if (aniCanEvolve)
        aniCanEvolve->gameObject()->SetActive(false);
}

void ItemUpgrade::SetHeightestLayer() {
    if (sortUI)
        sortUI->SetHighestSorting();
}

void ItemUpgrade::SetNormalLayer() {
    if (sortUI)
        sortUI->SetNormal();
}
