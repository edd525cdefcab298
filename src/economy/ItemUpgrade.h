#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Animator;
}
class SortingUI;

// One ship cell of the upgrade grid: its ship, and the pulse shown while that ship can be evolved or
// unlocked.
class ItemUpgrade : public engine::Component {
public:
    static constexpr const char* kPulseState = "Pulse";

    // On its own child object.
    engine::Ref<engine::Animator> aniCanEvolve;
    engine::Ref<SortingUI> sortUI;

    int idShip() const { return idShip_; }
    void idShip(int id) { idShip_ = id; }

    void SetCanEvolve();
    void SetCanNotEvolve();
    void SetHeightestLayer();
    void SetNormalLayer();

private:
    int idShip_ = 0;
};
