/*
 * Looks for pick-ups around the ship at a steady pace and starts the pull on newly found ones.
 * CheckItem starts the Scan loop, which calls ScanOnce for as long as checking is set.
 * itemsInRange remembers the colliders already dealt with, so ItemPull is not repeated on every
 * pass; RemoveItem takes one out of that memory, after which it can be found afresh.
 */
#include "ships/pickups/Magnet.h"

#include "ships/craft/ShipController.h"
#include "ships/pickups/Item.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>

namespace {
constexpr float kScanPeriod = 0.1f;
constexpr float kMaxRange = 10;
// Room for the items of a busy moment, so that a scan that finds more than ever before allocates nothing.
constexpr size_t kItemsKept = 64;
} // namespace

void Magnet::Awake() {
    mytransform = transform();
    found_.reserve(kItemsKept);
    itemsInRange.reserve(kItemsKept);
}

void Magnet::Start() {
    itemLayer = engine::LayerMask::GetMask({"Item"});
    shipController = GetComponent<ShipController>();
}

float Magnet::Radius() const {
    return useMaxRange ? kMaxRange : magnetRange;
}

void Magnet::CheckItem() {
    checking = true;
    // One scan at a time: every revive asks again.
    if (!scan_.running())
        scan_ = StartRoutine(Scan());
}

// The loop does not stop at once: Scan sees the flag at its next wake-up. A CheckItem that comes
// before then keeps the same loop going, with an empty list.
void Magnet::CancelCheck() {
    checking = false;
    itemsInRange.clear();
}

void Magnet::RemoveItem(Item* item) {
    if (!item)
        return;
    auto it = std::find(itemsInRange.begin(), itemsInRange.end(),
                        engine::Ref<engine::Collider2D>(item->collider()));
    if (it != itemsInRange.end())
        itemsInRange.erase(it);
}

engine::Routine Magnet::Scan() {
    while (checking) {
        ScanOnce();
        co_await engine::WaitForSecondsRealtime(kScanPeriod);
    }
}

void Magnet::ScanOnce() {
    const engine::Vector3 p = mytransform->position();
    engine::Physics2D::OverlapCircleAll({p.x, p.y}, Radius(), found_, itemLayer, -1, 1);
    for (engine::Collider2D* collider : found_) {
        const engine::Ref<engine::Collider2D> ref(collider);
        if (std::find(itemsInRange.begin(), itemsInRange.end(), ref) != itemsInRange.end())
            continue;
        // Remembered even when it carries no Item, which saves asking it again on each pass.
        itemsInRange.push_back(ref);
        if (auto* item = collider->GetComponent<Item>())
            item->ItemPull(this, shipController);
    }
}
