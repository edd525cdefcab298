/*
 * Walks the shot list in a coroutine, whose handle lets a restart or a stop end the walk. An entry
 * whose shot is gone fires nothing but still waits its delay.
 */
#include "engine/shots/ShotController.h"

namespace engine {

void ShotController::StartShotRoutine() {
    StopRoutine(handle_);
    handle_ = StartRoutine(RunList());
}

void ShotController::StopShotRoutine() {
    StopRoutine(handle_);
    for (auto& info : shotList)
        if (BaseShot* shot = info.shot.get())
            shot->StopShot();
}

Routine ShotController::RunList() {
    do {
        bool waited = false;
        // An index stays usable if the list is changed during a wait, where an iterator could
        // dangle.
        for (size_t i = 0; i < shotList.size(); ++i) {
            if (BaseShot* shot = shotList[i].shot.get())
                shot->Shot();
            if (shotList[i].afterDelay > 0) {
                co_await WaitForSeconds(shotList[i].afterDelay);
                waited = true;
            }
        }
        // A looping list without delays fires once a frame rather than spinning inside one.
        if (loop && !waited)
            co_await NextFrame();
    } while (loop);
}

} // namespace engine
