/*
 * Checks which element a pointer event reaches, in what order events arrive, and when a canvas has
 * to rebuild its list of drawn elements. Recorders attached to elements append to one shared log,
 * so a single comparison covers both the receivers and the order across elements. The event system
 * remembers the hovered element between taps, so later expectations depend on where the pointer
 * was left before. The last test reads the canvas's rebuild counter and its entries along with
 * raycasts, and its steps build on one another.
 */
#include "gui_fixture.h"

#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/EventHandlers.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectMask2D.h"

#include <functional>

#include <string>
#include <vector>

using namespace engine;

namespace {
// Writes every pointer event it gets as "<name>:<event>".
class GuiEventsRecorder : public Component,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IPointerClickHandler,
                          public IPointerEnterHandler,
                          public IPointerExitHandler,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler,
                          public IPointerHoldHandler {
public:
    // The log is borrowed and has to outlive the component; the tests keep it as a local declared
    // before the elements.
    explicit GuiEventsRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnPointerHold(PointerEventData&) override { Note("hold"); }

private:
    // The name is read when the event arrives, so one class serves all elements and the log tells
    // them apart.
    void Note(const char* what) { log_->push_back(name() + ":" + what); }
    std::vector<std::string>* log_;
};

class GuiEvents : public GuiTest {
protected:
    // A button-sized element with an image that catches presses, centred at a canvas point.
    GameObject* Element(Transform* parent, const char* name, Vector2 center, Vector2 size = {200, 100}) {
        auto* rt = Box(parent, {0, 0}, center, size, name);
        // A press is caught by a graphic, so without the image the element could not be hit.
        rt->gameObject()->AddComponent<Image>();
        return rt->gameObject();
    }
};
} // namespace

TEST_F(GuiEvents, TheFrontMostElementTakesThePress) {
    std::vector<std::string> log;
    GameObject* back = Element(root, "back", {360, 640});
    GameObject* front = Element(root, "front", {400, 640});
    back->AddComponent<GuiEventsRecorder>(&log);
    front->AddComponent<GuiEventsRecorder>(&log);

    // A later sibling is drawn over an earlier one.
    host.Tap({400, 640});
    EXPECT_EQ(log, (std::vector<std::string>{"front:enter", "front:down", "front:up", "front:click"}));

    // A canvas of a higher order is over one made later with a lower order.
    RectTransform* overlay = RectTransform::CreateObject("Overlay");
    overlay->gameObject()->AddComponent<Canvas>()->sortingOrder = -1;
    Element(overlay, "low", {400, 640})->AddComponent<GuiEventsRecorder>(&log);
    canvas->sortingOrder = 0;
    log.clear();
    // x 270 is on "back", which begins at 260, and left of "front", which begins at 300. The
    // pointer was last over "front", hence its exit comes first.
    host.Tap({270, 640});
    EXPECT_EQ(log,
              (std::vector<std::string>{"front:exit", "back:enter", "back:down", "back:up", "back:click"}));
    // This puts the whole canvas below the overlay's order of -1, so the overlay's element wins at
    // a point where "front" lies as well.
    canvas->sortingOrder = -2;
    log.clear();
    host.Tap({400, 640});
    EXPECT_EQ(log, (std::vector<std::string>{"back:exit", "low:enter", "low:down", "low:up", "low:click"}));
}

TEST_F(GuiEvents, GroupsAndRaycastTargetsDecideWhatCatchesPresses) {
    std::vector<std::string> log;
    GameObject* back = Element(root, "back", {360, 640});
    back->AddComponent<GuiEventsRecorder>(&log);
    Button* backButton = back->AddComponent<Button>();
    int backClicks = 0;
    backButton->onClick.AddListener([&] { ++backClicks; });
    GameObject* panel = Element(root, "panel", {360, 640}, {400, 300});
    auto* group = panel->AddComponent<CanvasGroup>();
    // Positions count from the parent's lower left corner, so {200, 150} is the middle of the 400
    // by 300 panel. That places the button at {360, 640}, directly over "back".
    GameObject* front = Element(panel->transform(), "front", {200, 150});
    Button* frontButton = front->AddComponent<Button>();
    int frontClicks = 0;
    frontButton->onClick.AddListener([&] { ++frontClicks; });

    host.Tap({360, 640});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    // Not interactable: the group still catches the press, and nothing reacts.
    group->interactable = false;
    host.Tap({360, 640});
    EXPECT_EQ(frontClicks, 1);
    // The count stays at zero because a group that is not interactable still stops the press from
    // reaching what is behind it.
    EXPECT_EQ(backClicks, 0);

    // Not blocking: the press goes through the whole group to what lies behind.
    group->interactable = true;
    group->blocksRaycasts = false;
    host.Tap({360, 640});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);

    // An image that does not catch presses is passed through too; so is a hidden element.
    group->blocksRaycasts = true;
    // Both things in front of "back" are taken out at once, in different ways: the panel stays
    // visible but lets presses through, and the button is inactive.
    panel->GetComponent<Image>()->raycastTarget = false;
    front->SetActive(false);
    host.Tap({360, 640});
    EXPECT_EQ(backClicks, 2);
    // No element covers the corner, and the result is then null.
    EXPECT_EQ(EventSystem::Raycast({0, 0}), nullptr);
}

TEST_F(GuiEvents, AClickNeedsTheReleaseOverTheSameElement) {
    std::vector<std::string> log;
    GameObject* a = Element(root, "a", {200, 640});
    GameObject* b = Element(root, "b", {500, 640});
    a->AddComponent<GuiEventsRecorder>(&log);
    b->AddComponent<GuiEventsRecorder>(&log);
    // The threshold is static and shared by all tests, so it is put back to 10 at the end. Raised
    // this far, the 300 unit move below remains a press.
    EventSystem::dragThreshold = 1e6f; // keep this a press, not a drag

    host.PointerDown({200, 640});
    host.Step();
    host.PointerMove({500, 640});
    // Move and release fall in the same frame, yet the hover change is handled first. The release
    // still goes to the element that was pressed, which is why "a:up" follows "b:enter".
    host.PointerUp({500, 640});
    host.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:exit", "b:enter", "a:up"}))
        << "released over another element: no click for either";

    log.clear();
    // The pointer was left over "b", so the log begins with leaving it.
    host.PointerDown({200, 640});
    host.Step();
    host.PointerMove({500, 640});
    host.Step();
    // Leaving the element does not cancel the press: coming back before the release still makes a
    // click. The point {210, 650} differs from the press point but lies on the same element.
    host.PointerMove({210, 650});
    host.PointerUp({210, 650});
    host.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b:exit", "a:enter", "a:down", "a:exit", "b:enter", "b:exit",
                                             "a:enter", "a:up", "a:click"}));
    EventSystem::dragThreshold = 10;
}

TEST_F(GuiEvents, DragsAndHoldsGoToTheirHandlers) {
    std::vector<std::string> log;
    GameObject* pad = Element(root, "pad", {360, 640}, {600, 600});
    pad->AddComponent<GuiEventsRecorder>(&log);

    host.PointerDown({360, 640});
    host.Step();
    // The hold comes while the button is still down and the pointer has not moved, so it precedes
    // the drag in the log.
    host.StepSeconds(0.6);
    // 20 units from the press point is beyond the threshold of 10. The frame that starts the drag
    // also delivers its first move, so "begin" and "drag" both come from this step.
    host.PointerMove({380, 640});
    host.Step();
    host.PointerMove({400, 640});
    host.Step();
    host.PointerUp({400, 640});
    host.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"pad:enter", "pad:down", "pad:hold", "pad:begin", "pad:drag",
                                             "pad:drag", "pad:up", "pad:end"}))
        << "a drag on the pressed element itself still ends with its release, and no click";

    log.clear();
    host.PointerDown({360, 640});
    // There is no "enter" this time, because the pointer stayed over the pad after the earlier
    // release.
    host.Step();
    host.StepSeconds(0.3);
    host.PointerUp({360, 640});
    host.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"pad:down", "pad:up", "pad:click"})) << "too short for a hold";
    // Letting go does not clear the hover, so the pointer still counts as being over the pad.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
}

// A still screen is not walked again every frame; a change of its tree is seen in the next frame, and
// what may change every frame without one (a fade, a lock, a mask that moves) is still seen at once.
TEST_F(GuiEvents, TheCanvasIsRebuiltOnlyWhenItsTreeChanges) {
    GameObject* panel = Element(root, "panel", {360, 640}, {400, 300});
    GameObject* button = Element(panel->transform(), "button", {200, 150});
    // Building the elements causes rebuilds of its own, so these frames let the count come to rest
    // before it is read.
    host.Step(2);
    const int still = canvas->rebuildCount();
    host.Step(30);
    EXPECT_EQ(canvas->rebuildCount(), still) << "a still screen";

    const Vector2 centre{360, 640};
    GameObject* late = nullptr;
    struct Change {
        const char* what;
        std::function<void()> apply;
        // A function and not a plain pointer, because the element called "late" does not exist
        // when the table is written and is found through the captured variable when the row is
        // checked.
        std::function<GameObject*()> hit; // what the centre then hits
    };
    // The rows run in order and each starts from the state the one before it left. The shrunken 10
    // by 10 button is still centred, for example, so it is hit again once the new element is put
    // behind the panel.
    const Change changes[] = {
        {"hidden", [&] { button->SetActive(false); }, [&] { return panel; }},
        {"shown", [&] { button->SetActive(true); }, [&] { return button; }},
        {"image off", [&] { button->GetComponent<Image>()->setEnabled(false); }, [&] { return panel; }},
        {"image on", [&] { button->GetComponent<Image>()->setEnabled(true); }, [&] { return button; }},
        {"shrunk",
         [&] {
             static_cast<RectTransform*>(button->transform())->setSizeDelta({10, 10});
         },
         [&] { return button; }},
        {"a new element over it",
         [&] {
             late = Element(root, "late", centre, {50, 50});
         },
         [&] { return late; }},
        {"put behind", [&] { late->transform()->SetAsFirstSibling(); }, [&] { return button; }},
        {"image gone", [&] { DestroyImmediate(button->GetComponent<Image>()); }, [&] { return panel; }},
        {"moved under another object",
         [&] {
             // The element keeps its local values under the new parent, so its position is set
             // again to the panel's middle, which is the same point on the screen.
             late->transform()->SetParent(panel->transform(), false);
             static_cast<RectTransform*>(late->transform())->setAnchoredPosition({200, 150});
         },
         [&] { return late; }},
    };
    for (const Change& change : changes) {
        const int before = canvas->rebuildCount();
        change.apply();
        // A change is picked up by the canvas in the next frame, so both the count and the raycast
        // are read after it.
        host.Step();
        EXPECT_GT(canvas->rebuildCount(), before) << change.what;
        EXPECT_EQ(EventSystem::Raycast(centre), change.hit()) << change.what;
    }

    host.Step(2);
    const int settled = canvas->rebuildCount();
    auto* group = panel->AddComponent<CanvasGroup>();
    panel->AddComponent<RectMask2D>();
    host.Step();
    EXPECT_GT(canvas->rebuildCount(), settled) << "a group and a mask added";
    const int built = canvas->rebuildCount();
    group->alpha = 0.25f;
    host.Step();
    // The group's alpha reaches the entries of all graphics below it. Those left are the panel and
    // "late", since the button has lost its image.
    for (const Canvas::Entry& e : canvas->entries())
        EXPECT_FLOAT_EQ(e.alpha, 0.25f) << e.graphic->name();
    group->blocksRaycasts = false;
    host.Step();
    EXPECT_EQ(EventSystem::Raycast(centre), nullptr) << "presses let through";
    group->blocksRaycasts = true;
    // The mask slides up (as a tween moves it), and with it what is inside; below it, the element is
    // clipped and not hit.
    const int moved = canvas->rebuildCount();
    // The panel spanned y 490 to 790 and now spans 790 to 1090, which leaves the centre at y 640
    // uncovered.
    panel->transform()->setLocalPosition(panel->transform()->localPosition() + Vector3{0, 300, 0});
    host.Step();
    EXPECT_EQ(EventSystem::Raycast(centre + Vector2{0, 300}), late);
    EXPECT_EQ(EventSystem::Raycast(centre), nullptr);
    // 150 below the panel's lower edge at 790 is y 640, so the element is back at the centre while
    // its mask is not. The check that it contains the point rules out a plain miss.
    static_cast<RectTransform*>(late->transform())->setAnchoredPosition({200, -150});
    host.Step();
    EXPECT_TRUE(static_cast<RectTransform*>(late->transform())->ContainsScreenPoint(centre));
    EXPECT_EQ(EventSystem::Raycast(centre), nullptr) << "outside the moved mask";
    // The raycasts above already saw the new positions, so places and clipping are worked out
    // without building the list anew.
    EXPECT_EQ(canvas->rebuildCount(), moved) << "moves need no rebuild";
    EXPECT_EQ(moved, built) << "nor do fades and locks";

    // A nested canvas that starts sorting on its own leaves the tree above it.
    auto* nested = panel->AddComponent<Canvas>();
    // Until it sorts on its own, the nested canvas is given a frame as part of the outer one, so
    // the flag set next is a change to a canvas already in place.
    host.Step();
    nested->overrideSorting = true;
    host.Step();
    for (const Canvas::Entry& e : canvas->entries())
        EXPECT_FALSE(e.graphic->transform()->IsChildOf(panel->transform())) << e.graphic->name();
    // The two entries are the images of the panel and of "late", which have moved over from the
    // outer canvas.
    EXPECT_EQ(nested->entries().size(), 2u);
}
