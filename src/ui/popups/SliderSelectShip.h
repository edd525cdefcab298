#pragma once

#include "engine/gui/EventHandlers.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <any>
#include <string>
#include <vector>

// A swipe carousel of the owned ships: the cells stand in a row behind the first one; a drag moves the
// row, and on release it snaps to the nearest cell (within the row) and chooses that cell's ship.
class SliderSelectShip : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    std::string cellTemplate; // carries ItemSelectShip
    std::vector<engine::Ref<engine::GameObject>> listItemSlider;
    float posXTouchDown = 0;
    float widthItem = 0;
    bool isTouch = false, isContentLoaded = false;
    float deltaX = 0;
    static constexpr float kSnapTime = 0.5f;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;

    void UpdateUI(const std::any& = {});
    void UpdateCurSelectShip();
    void AutoSelectShip();
    // The cell a release with the first cell at local x lands on: 0 right of the start, else the
    // nearest cell (halves to even), never past the last.
    static int SnapIndex(float firstX, float widthItem, int cells);

private:
    void LineUp();
    engine::GameObject* MakeCell(int shipId, float x);
    float FirstX() const;
    void MoveFirstTo(float x, bool animate);
};
