/*
 * Lays the owned ships out as a row that a finger can drag, and snaps to the nearest one on
 * release. The first cell's x serves as the scroll position: dragging, snapping and jumping move
 * that cell alone, and LineUp places the others from it. Snapping also writes the ship at the new
 * index to the player state. A cell can be null, and its index still counts as a place in the row.
 */
#include "ui/popups/SliderSelectShip.h"

#include "core/EventDispatcher.h"
#include "data/save/DataKeeper.h"
#include "state/UIPlayerInfor.h"
#include "ui/popups/ItemSelectShip.h"
#include "ui/widgets/UiCalls.h"

#include "engine/gui/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/object/Template.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

using namespace engine;

// Turns the first cell's x into the index of the nearest cell. With width 300, -400 gives 1, while
// the halfway points -450 and -750 both give 2. The guard leaves at least one cell, so the clamp's
// bounds are in order; with three cells, -1200 gives 4, clamped to 2.
int SliderSelectShip::SnapIndex(float firstX, float width, int cells) {
    if (firstX > 0 || width <= 0 || cells <= 0)
        return 0;
    auto k = static_cast<int>(std::nearbyint(firstX / width)); // the default rounding: halves to even
    return std::clamp(-k, 0, cells - 1);
}

void SliderSelectShip::Start() {
    EventDispatcher::Instance()->RegisterListener(EventID::UpdateUI, {this, &SliderSelectShip::UpdateUI});
    if (const Template* source = Templates::Load(cellTemplate)) {
        // A throwaway cell is measured because the real ones need the width for their positions.
        // Without a RectTransform the width is 0 and SnapIndex answers 0.
        GameObject* probe = Instantiate(*source, transform());
        auto* rect = dynamic_cast<RectTransform*>(probe->transform());
        widthItem = rect ? rect->rect().width : 0;
        Destroy(probe);
    }
    auto& owned = UiCalls::Keeper().GetListShips();
    for (size_t i = 0; i < owned.size(); ++i)
        listItemSlider.emplace_back(MakeCell(owned[i].shipId, widthItem * static_cast<float>(i)));
    isContentLoaded = true;
    AutoSelectShip();
    UpdateCurSelectShip();
}

void SliderSelectShip::OnEnable() {
    // Before Start has filled the row there is no cell to move to.
    if (isContentLoaded)
        UpdateCurSelectShip();
}

void SliderSelectShip::OnDestroy() {
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance()->RemoveListener(EventID::UpdateUI, {this, &SliderSelectShip::UpdateUI});
}

GameObject* SliderSelectShip::MakeCell(int shipId, float x) {
    const Template* source = Templates::Load(cellTemplate);
    if (!source)
        return nullptr;
    GameObject* cell = Instantiate(*source, transform());
    cell->transform()->setLocalPosition({x, 0, 0});
    if (auto* item = cell->GetComponent<ItemSelectShip>())
        item->SetContent(shipId);
    return cell;
}

float SliderSelectShip::FirstX() const {
    return !listItemSlider.empty() && listItemSlider[0] ? listItemSlider[0]->transform()->localPosition().x
                                                        : 0;
}

void SliderSelectShip::MoveFirstTo(float x, bool animate) {
    if (listItemSlider.empty() || !listItemSlider[0])
        return;
    Transform* first = listItemSlider[0]->transform();
    // Only the first cell is tweened; the others follow because Update calls LineUp on each frame.
    if (animate)
        Tweens::LocalMove(first, {x, 0, 0}, kSnapTime);
    else
        first->setLocalPosition({x, 0, 0});
}

void SliderSelectShip::LineUp() {
    if (listItemSlider.empty() || !listItemSlider[0])
        return;
    Vector3 first = listItemSlider[0]->transform()->localPosition();
    for (size_t i = 1; i < listItemSlider.size(); ++i)
        if (listItemSlider[i])
            listItemSlider[i]->transform()->setLocalPosition(
                {first.x + widthItem * static_cast<float>(i), first.y, first.z});
}

void SliderSelectShip::Update() {
    LineUp();
    // isTouch is set by a press on this row, so touches that began elsewhere do not drag it.
    // LineUp has already run by then, as a snap goes on after the release.
    if (!isTouch || Input::touchCount() == 0)
        return;
    Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began)
        deltaX = 0;
    if (touch.phase == TouchPhase::Moved) {
        deltaX = touch.deltaPosition.x;
        // The row follows the finger so a drag can be seen and released over another ship.
        MoveFirstTo(FirstX() + deltaX, false);
    }
    if (touch.phase == TouchPhase::Ended) {
        posXTouchDown = 0;
        AutoSelectShip();
        isTouch = false;
    }
    LineUp();
}

void SliderSelectShip::OnPointerDown(PointerEventData&) {
    isTouch = true;
}

void SliderSelectShip::OnPointerUp(PointerEventData&) {
    // The release is handled with the touch's end; a mouse release without touches snaps here.
    if (isTouch && Input::touchCount() == 0) {
        AutoSelectShip();
        isTouch = false;
    }
}

void SliderSelectShip::UpdateCurSelectShip() {
    UIPlayerInfor* play = UiCalls::Play();
    if (!play)
        return;
    for (size_t i = 0; i < listItemSlider.size(); ++i) {
        auto* item = listItemSlider[i] ? listItemSlider[i]->GetComponent<ItemSelectShip>() : nullptr;
        // The reverse of SnapIndex: for the third ship at width 300 the first cell goes to -600.
        if (item && item->idShip == play->CurrentChosenShip().shipId)
            MoveFirstTo(-widthItem * static_cast<float>(i), false);
    }
}

void SliderSelectShip::AutoSelectShip() {
    int cells = static_cast<int>(listItemSlider.size());
    int index = SnapIndex(FirstX(), widthItem, cells);
    MoveFirstTo(-widthItem * static_cast<float>(index), true);
    // An empty row gives index 0 with 0 cells, so the bound is tested before the list is read, and
    // ship 0 is passed on.
    auto* item = index < cells && listItemSlider[static_cast<size_t>(index)]
                     ? listItemSlider[static_cast<size_t>(index)]->GetComponent<ItemSelectShip>()
                     : nullptr;
    if (UIPlayerInfor* play = UiCalls::Play())
        play->SetCurrentShip(item ? item->idShip : 0);
}

void SliderSelectShip::UpdateUI(const std::any&) {
    auto& owned = UiCalls::Keeper().GetListShips();
    // Only ships beyond the present cells are added: three cells and four owned ships make one
    // cell at FirstX() + 900 for width 300, and equal counts add nothing.
    for (size_t i = listItemSlider.size(); i < owned.size(); ++i)
        listItemSlider.emplace_back(MakeCell(owned[i].shipId, FirstX() + widthItem * static_cast<float>(i)));
}
