#pragma once

#include "data/types/TutorialData.h"

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <any>
#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// A focus point on one control: shows its pointer while the head of the tutorial queue is one of its
// tutorials and the saved step is its own. The control's handler calls ChangeTutorialStep every time
// it is used; that does nothing while the pointer is hidden.
class TutFocusController : public engine::Component {
public:
    // A focus point with its pointer, made from the template under the control.
    static TutFocusController* Create(engine::Transform* control, std::vector<TutorialData> condition,
                                      int stepCurrent, int stepNext, bool isFinalFocus);

    static constexpr float kAnimationRestartSeconds = 6;

    // Moves the pointer from its place below the control's right corner: its own point `pivot` (its
    // tip is the top-left corner) at the control's point `anchor` (both fractions of a rectangle) plus
    // an offset, turned by some degrees.
    void PlacePointer(engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 offset,
                      float degrees = 0);

    engine::Ref<engine::GameObject> focusObject;
    int stepCurrent = 0;
    int stepNext = 0;
    std::vector<TutorialData> condition;
    bool isFinalFocus = false;
    float timeResetAnimi = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ChangeTutorialStep();
    void UpdateState(const std::any& obj);
    void ResetStepCurrent();
    engine::Routine DelayAction(float dTime, std::function<void()> callback);
    bool IsShowing() const;
};
