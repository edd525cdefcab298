#pragma once

namespace engine {

// Tells objects when one of their drawables comes into or leaves the main camera's view. Once a
// frame, after LateUpdate, each drawable's world bounds are checked against the view; on a change
// every component of its object gets OnBecameVisible or OnBecameInvisible, once per change. A
// drawable that is switched off or parked while in view counts as leaving it (its object hears of it
// though inactive); with no camera nothing is in view. A drawable whose object has no component that
// listens is not checked: nothing would hear of it.
class Visibility {
public:
    // Hooked into the frame loop by the first drawable; callable by hand to check at once.
    static void Update();
    static void EnsureHooked();
};

} // namespace engine
