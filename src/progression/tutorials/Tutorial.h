#pragma once

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <any>

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

// The first-level tutorial of the campaign scene: once the ship has flown in, a pointer next to it
// starts the level at a tap; once the first enemies are in formation, a kill-all-enemies panel lets the
// wave loose at the next tap. It runs only while the match's tutorial flag is set.
class Tutorial : public engine::Component {
public:
    static constexpr engine::Vector2 kPointerOffset{0.8f, -0.4f};
    static constexpr float kFadeInPerSecond = 1;
    static constexpr float kFadeOutPerSecond = 2;

    engine::Ref<engine::GameObject> pointerPanel, pointer;
    engine::Ref<engine::CanvasGroup> pointerCanvas, killAllEnemy;
    bool showPointer = false;
    bool showKillEnemy = false;

    void Start() override;
    void OnDisable() override;
    void Update() override;

    void OnShipInPosition(const std::any& obj);
    void OnEnemyInFormation(const std::any& obj);
    engine::Routine ShowPointer();
    engine::Routine HidePointer();
    engine::Routine ShowKillEnemyPanel();
    engine::Routine HideKillEnemyPanel();

private:
    bool listening_ = false;
};
