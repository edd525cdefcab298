/*
 * Builds the host object on demand and hands back the same component while the static reference
 * stays live.
 */
#include "core/CoroutineExecutor.h"

#include "engine/object/GameObject.h"

CoroutineExecutor* CoroutineExecutor::Instance() {
    if (!instance) {
        auto* host = engine::GameObject::Create("CoroutineExecutor");
        instance = host->AddComponent<CoroutineExecutor>();
        engine::DontDestroyOnLoad(host);
    }
    return instance.get();
}
