/*
 * Keeps a firing count for each child shot and fires the idle one with the lowest count, directly
 * or after a shrinking warning line. Start builds the list that Shoot picks from, so a Shoot
 * before it finds no candidate and does nothing. The child's busy flag links the methods: Shoot
 * sets it for a warned pick, the warning routine clears it when it ends, and isDoneShooting reads
 * it.
 */
#include "bosses/Golem/GroupShooter.h"

#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"

#include <algorithm>

namespace {
constexpr int kWarningOrder = 6;
// The line runs from the child to one unit beyond the bottom of the screen.
constexpr float kBelowScreen = 1;

engine::LineRenderer* WarningLineOf(const engine::BaseShot& child) {
    engine::Transform* at = child.transform();
    return at->childCount() > 0 ? at->GetChild(0)->GetComponent<engine::LineRenderer>() : nullptr;
}
} // namespace

void GroupShooter::Start() {
    BaseShot::Start();
    hellShooters.clear();
    Pooling* pool = Pooling::Instance();
    for (const engine::Ref<engine::BaseShot>& child : childsShooter) {
        // Empty entries are skipped, so an index into hellShooters need not match one into
        // childsShooter.
        if (!child)
            continue;
        engine::GameObject* warning = pool->SpawnObject("WarningLine", "Effects/");
        engine::Transform* line = warning->transform();
        line->SetParent(child->transform(), false);
        line->setLocalPosition({});
        // WarningLineOf looks at the first child alone, so the line has to come ahead of any
        // children the shot already has.
        line->SetAsFirstSibling();
        if (auto* renderer = warning->GetComponent<engine::LineRenderer>()) {
            renderer->setPositionCount(2);
            renderer->SetPosition(0, {});
            renderer->SetPosition(1, {});
            renderer->setWidth(warningWidth);
            renderer->sortingOrder = kWarningOrder;
        }
        warning->SetActive(false);
        hellShooters.push_back({child, 0});
    }
}

bool GroupShooter::isDoneShooting() const {
    return std::none_of(hellShooters.begin(), hellShooters.end(),
                        [](const HellShooter& hs) { return hs.shot && hs.shot->busy; });
}

void GroupShooter::Shoot(bool hasWarning) {
    // The least fired idle child; among equals the earliest in the list.
    size_t chosen = hellShooters.size();
    for (size_t i = 0; i < hellShooters.size(); ++i) {
        const HellShooter& hs = hellShooters[i];
        if (!hs.shot || hs.shot->busy)
            continue;
        // With counts 2, 1, 1 and the second child busy, the third is chosen.
        if (chosen == hellShooters.size() || hs.shotCount < hellShooters[chosen].shotCount)
            chosen = i;
    }
    // With no idle child the request is dropped, not queued, and no count changes.
    if (chosen == hellShooters.size())
        return;
    HellShooter& hs = hellShooters[chosen];
    if (hasWarning) {
        // Marked before the routine starts, so another Shoot during the warning picks a different
        // child.
        hs.shot->busy = true;
        StartRoutine(ShootWithWarning(chosen));
    } else {
        hs.shot->Shot();
    }
    ++hs.shotCount;
}

engine::Routine GroupShooter::ShootWithWarning(size_t index) {
    // The child is a candidate again once it has fired, or when the warning is cut short (the boss's
    // death stops it): otherwise it would be left out for good and the group never done.
    struct ClearBusy {
        engine::Ref<engine::BaseShot> shot;
        // A coroutine's locals die with its frame, so this runs at the normal end and also when
        // the routine is destroyed while waiting.
        ~ClearBusy() {
            if (shot)
                shot->busy = false;
        }
    } clear{hellShooters[index].shot};
    const engine::Ref<engine::LineRenderer> line = WarningLineOf(*clear.shot);
    if (line) {
        line->gameObject()->SetActive(true);
        // Read once, so the line stays where the warning began even if the child moves.
        const engine::Vector3 from = clear.shot->transform()->position();
        line->SetPosition(0, from);
        line->SetPosition(1, {from.x, -Static::MaxY() - kBelowScreen, 0});
        float width = warningWidth;
        while (width > 0 && line) {
            // A width of 0.35 shrinks by about 0.23 a second and is gone after 1.5 s. The line is
            // tested again after each wait because it may have been destroyed meanwhile.
            width -= warningWidth / kWarningTime * engine::Time::deltaTime();
            line->setWidth(width);
            co_await engine::NextFrame{};
        }
        if (line)
            line->gameObject()->SetActive(false);
    }
    // A child without a line skips the wait and fires straight away.
    if (clear.shot)
        clear.shot->Shot();
}
