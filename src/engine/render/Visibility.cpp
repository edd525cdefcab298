#include "engine/render/Visibility.h"

#include "engine/loop/Application.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

#include <vector>

namespace engine {

namespace {
struct Change {
    ObjectId drawable;
    bool visible;
};

struct VisibilityState {
    std::vector<Change> changes;
    std::vector<ObjectId> receivers;
    bool hooked = false;
};

VisibilityState& TheVisibility() {
    static VisibilityState s;
    return s;
}
} // namespace

void Visibility::EnsureHooked() {
    if (TheVisibility().hooked)
        return;
    TheVisibility().hooked = true;
    Application::AddHook(FramePhase::Draw, [] { Visibility::Update(); });
}

void Visibility::Update() {
    auto& s = TheVisibility();
    Camera* camera = Camera::main();
    Rect view = camera ? camera->viewRect() : Rect{};
    // Changes are found first and told after: the notices may create, park or destroy drawables.
    s.changes.clear();
    const std::vector<Drawable*>& all = Drawable::All();
    LiveSet& watched = Drawable::Watched();
    watched.ForEach(all.size(), [&](size_t i) {
        Drawable* d = all[i];
        // A change that nobody on the object would hear of is not worked out: the drawable is let go
        // until a listener joins its object.
        if (!d->gameObject()->hasVisibilityListeners()) {
            d->visibilityStale = true;
            watched.Reset(i);
            return;
        }
        bool live = !d->screenSpace() && d->isActiveAndEnabled();
        bool visible = camera && live && view.Overlaps(d->worldBounds());
        if (d->visibilityStale) {
            d->isVisible = visible;
            d->visibilityStale = false;
        } else if (visible != d->isVisible) {
            d->isVisible = visible;
            s.changes.push_back({d->id(), visible});
        }
        // Switched off and out of view (its leaving just noted): nothing to watch until it wakes.
        if (!live)
            watched.Reset(i);
    });
    for (const Change& change : s.changes) {
        auto* d = static_cast<Drawable*>(Object::Resolve(change.drawable));
        if (!d)
            continue;
        s.receivers.clear();
        for (const auto& slot : d->gameObject()->slots())
            s.receivers.push_back(slot.component->id());
        for (ObjectId id : s.receivers) {
            auto* c = static_cast<Component*>(Object::Resolve(id));
            if (!c)
                continue;
            if (change.visible)
                c->OnBecameVisible();
            else
                c->OnBecameInvisible();
        }
    }
}

} // namespace engine
