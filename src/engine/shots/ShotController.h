#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/shots/BaseShot.h"

#include <vector>

namespace engine {

// Fires a list of shots in order, waiting each entry's delay after firing it; with `loop` the list
// starts over when it ends. Runs as a step routine of this object.
class ShotController : public Component {
public:
    struct ShotInfo {
        Ref<BaseShot> shot;
        float afterDelay = 0;
    };
    std::vector<ShotInfo> shotList;
    bool loop = false;

    // Starts the list from its first entry (a list already running starts over).
    void StartShotRoutine();
    // Ends the list and every pattern its shots are firing.
    void StopShotRoutine();
    bool shooting() const { return handle_.running(); }

private:
    Routine RunList();
    RoutineHandle handle_;
};

} // namespace engine
