#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

class Item;
class ShipController;

namespace engine {
class Collider2D;
}

// The ship's pick-up magnet: every 0.1 s of real time it takes the pick-ups within its radius.
class Magnet : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    // Starts the scan; a scan already running goes on as it is.
    void CheckItem();
    void CancelCheck();
    void RemoveItem(Item* item);
    // The radius now: 10 at the end of a level, else magnetRange.
    float Radius() const;

    float magnetRange = 1.2f;
    bool useMaxRange = false;
    int itemLayer = 0;
    bool checking = false;
    std::vector<engine::Ref<engine::Collider2D>> itemsInRange;

private:
    engine::Routine Scan();
    void ScanOnce();

    engine::Transform* mytransform = nullptr;
    engine::Ref<ShipController> shipController;
    engine::RoutineHandle scan_;
    std::vector<engine::Collider2D*> found_;
};
