/*
 * Keeps the boost state in one object that outlives scene changes. Instance creates it on first
 * use, and again after it was destroyed, so callers get an object without placing one in a scene.
 */
#include "progression/buffs/ShortTermBuff.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

using namespace engine;

namespace {
Ref<ShortTermBuff> shortTermBuffInstance;
}

ShortTermBuff* ShortTermBuff::Instance() {
    if (!shortTermBuffInstance) {
        GameObject* go = GameObject::Create("ShortTermBuff");
        DontDestroyOnLoad(go);
        shortTermBuffInstance = go->AddComponent<ShortTermBuff>();
    }
    return shortTermBuffInstance.get();
}

void ShortTermBuff::OnDestroy() {
    // Only the registered object clears the reference, so destroying another one leaves it valid.
    if (shortTermBuffInstance.get() == this)
        shortTermBuffInstance.reset();
}

void ShortTermBuff::OnApplicationPause(bool paused) {
    if (paused)
        StopAllRoutines();
}

bool ShortTermBuff::ShieldBoosting() {
    if (!isShieldBoosting)
        return false;
    isShieldBoosting = false;
    return true;
}

void ShortTermBuff::ActiveDamageBoost() {
    // Refills a used-up time only; a boost with time left is not extended.
    if (boostDamageTime <= 0)
        boostDamageTime = 3600;
}

Routine ShortTermBuff::DamageBoostCountDown() {
    co_await NextFrame();
}

Routine ShortTermBuff::ShieldBoostCountDown() {
    co_await NextFrame();
}

Routine ShortTermBuff::GoldBoostCountDown() {
    co_await NextFrame();
}
