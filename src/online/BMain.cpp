/*
 * Settles at Awake which copy stays: the first claims the static reference, and a later one
 * destroys its whole game object.
 */
#include "online/BMain.h"

#include "engine/object/GameObject.h"

void BMain::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}
