/*
 * Lists the toggles that belong together and switches the rest off when one comes on. Toggles add
 * and remove themselves, and ask here whether another is on before they switch off. A reference
 * may have gone empty, so the queries test each before using it.
 */
#include "engine/gui/ToggleGroup.h"

#include "engine/gui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end())
        toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase(toggles_, Ref<Toggle>(toggle));
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // Empty references go first, since the loop below uses each one untested.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    for (auto& t : toggles_)
        if (t.get() != toggle && t->isOn())
            t->setIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

bool ToggleGroup::AnyTogglesOnBesides(const Toggle* toggle) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [toggle](const Ref<Toggle>& t) { return t && t.get() != toggle && t->isOn(); });
}

} // namespace engine
