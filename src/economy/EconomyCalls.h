#pragma once

#include "core/OutGameSound.h"

#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <string>

struct UIReward;

// The small steps the shop, loot-box and upgrade screens take on their parts, each doing nothing for a
// part the screen's template does not have.
namespace EconomyCalls {

// The home screens' button click.
inline void Click() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
}

inline void SetShown(engine::GameObject* go, bool shown) {
    if (go)
        go->SetActive(shown);
}

template <typename T> void SetShown(const engine::Ref<T>& part, bool shown) {
    if (part)
        part->gameObject()->SetActive(shown);
}

inline void SetText(engine::Text* text, const std::string& value) {
    if (text)
        text->setText(value);
}

// What a box's reward grants: its amount, or for a buff its boosts in hours (the player state grants a
// buff in hours).
int GrantedAmount(const UIReward& reward);

} // namespace EconomyCalls
