#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {

class Toggle;

// At most one of its toggles is on; unless switching off is allowed, exactly one stays on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn() const;
    bool AnyTogglesOnBesides(const Toggle* toggle) const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine
