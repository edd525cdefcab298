/*
 * Checks where rectangles land on the screen, first from anchors, pivots and offsets alone, then
 * under vertical, horizontal and grid layout groups. The tests lay things out in canvas units,
 * step the host so that the canvas and the groups catch up, and compare screen rectangles, which
 * are canvas units times the scale factor. As y grows upwards, distances down a list or grid are
 * subtracted from its top edge.
 */
#include "gui_fixture.h"

#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/gui/Text.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {
struct ScreenCase {
    Vector2Int screen;
    float match;
    float scale;
    Vector2 canvasSize;
};

class GuiAnchors : public GuiTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // The base class has built the canvas by now; the match set here shows in the scale after the
    // test's first Step.
    GuiAnchors() : GuiTest(GetParam().screen) { canvas->matchWidthOrHeight = GetParam().match; }
};
} // namespace

TEST_P(GuiAnchors, RectanglesFollowAnchorsPivotAndOffsetsAtEveryScreenSize) {
    const ScreenCase& c = GetParam();
    host.Step();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
    EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 0.01);
    EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 0.01);
    const float s = c.scale, W = c.canvasSize.x, H = c.canvasSize.y;
    ExpectRect(root->screenRect(), {0, 0, static_cast<float>(c.screen.x), static_cast<float>(c.screen.y)},
               "canvas");

    RectTransform* panel = RectTransform::CreateObject("Panel", root);
    panel->StretchToParent(20, 30, 20, 40);
    ExpectRect(panel->screenRect(), {20 * s, 30 * s, (W - 40) * s, (H - 70) * s}, "stretched panel");
    // Offsets run along the axes from the parent's corners, so the insets of 20 on the right and
    // 40 at the top come back negative.
    EXPECT_EQ(panel->offsetMin(), (Vector2{20, 30}));
    EXPECT_EQ(panel->offsetMax(), (Vector2{-20, -40}));

    // The panel's top right is (W - 20, H - 40). Going 60 left and 35 down gives the box's centre,
    // and half of 100 by 50 off that its lower left, (W - 130, H - 100).
    RectTransform* corner = Box(panel, {1, 1}, {-60, -35}, {100, 50});
    ExpectRect(corner->screenRect(), {(W - 20 - 60 - 50) * s, (H - 40 - 35 - 25) * s, 100 * s, 50 * s},
               "top-right corner, centred pivot");

    RectTransform* hanging = Box(corner, {0, 0}, {0, 0}, {40, 20});
    hanging->setPivot({0, 1});
    ExpectRect(hanging->screenRect(), {(W - 130) * s, (H - 120) * s, 40 * s, 20 * s},
               "pivot at its top left on the parent's bottom left");
    // Measured from the pivot: with that at the top left, the box reaches from y -20 up to 0.
    EXPECT_EQ(hanging->rect(), (Rect{0, -20, 40, 20}));

    // A moved parent carries its children; a local position set directly becomes the anchored one.
    corner->setLocalPosition(corner->localPosition() + Vector3{-10, 0, 0});
    // The anchors stay put, so the move goes into the anchored position, -60 - 10 = -70, and the
    // child's left edge goes from W - 130 to W - 140.
    EXPECT_NEAR(corner->anchoredPosition().x, -70, 1e-3);
    host.Step();
    EXPECT_NEAR(hanging->screenRect().x, (W - 140) * s, 0.01);

    // World objects and the canvas agree through the main camera, both ways.
    auto* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    Vector2 atOrigin = canvas->WorldToCanvas({0, 0, 0});
    EXPECT_NEAR(atOrigin.x, W / 2, 0.01);
    EXPECT_NEAR(atOrigin.y, H / 2, 0.01);
    Vector3 back = canvas->CanvasToWorld(canvas->WorldToCanvas({1.5f, -2, 0}));
    EXPECT_NEAR(back.x, 1.5f, 1e-3);
    EXPECT_NEAR(back.y, -2, 1e-3);
}

// Matching the width gives 1080 / 720 = 1.5 and a height of 2340 / 1.5 = 1560; matching the height
// gives 2340 / 1280 = 1.828 and a width of about 590.8.
INSTANTIATE_TEST_SUITE_P(
    Screens, GuiAnchors,
    ::testing::Values(ScreenCase{{720, 1280}, 0, 1, {720, 1280}},
                      ScreenCase{{1080, 2340}, 0, 1.5f, {720, 1560}},
                      ScreenCase{{1080, 2340}, 1, 2340.f / 1280, {1080 * 1280.f / 2340, 1280}}));

class GuiLayout : public GuiTest {
protected:
    GuiLayout() : GuiTest({1080, 2340}) {}
};

TEST_F(GuiLayout, VerticalGroupStacksActiveChildrenAndRelaysOutOnlyOnChange) {
    // Centred on a 720 by 1560 canvas, at (360, 780), the list has its top at 1080.
    RectTransform* list = Box(root, {0.5f, 0.5f}, {0, 0}, {400, 600});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Left, right, top, bottom: equal sides keep the children centred on x 360.
    group->padding = {10, 10, 20, 0};
    group->spacing = 5;
    group->childAlignment = TextAnchor::UpperCenter;
    RectTransform* a = Box(list, {0, 0}, {}, {200, 100}, "a");
    RectTransform* b = Box(list, {0, 0}, {}, {300, 50}, "b");
    RectTransform* c = Box(list, {0, 0}, {}, {100, 80}, "c");
    host.Step();
    const float s = 1.5f, top = 780 + 300; // the list's top edge in canvas units
    auto canvasRect = [&](RectTransform* rt) {
        Rect r = rt->screenRect();
        return Rect{r.x / s, r.y / s, r.width / s, r.height / s};
    };
    ExpectRect(canvasRect(a), {260, top - 20 - 100, 200, 100}, "a");
    // Each child starts below the one before plus the spacing: 20 + 100 + 5 = 125 for b, 125 + 50
    // + 5 = 180 for c. A left edge is 360 less half the width, here 360 - 150 = 210.
    ExpectRect(canvasRect(b), {210, top - 125 - 50, 300, 50}, "b");
    ExpectRect(canvasRect(c), {310, top - 180 - 80, 100, 80}, "c");

    int runs = group->layoutCount();
    host.Step(3);
    EXPECT_EQ(group->layoutCount(), runs) << "nothing changed, nothing laid out";

    // A hidden child gives up its height and its gap, so c takes over the start at 125.
    b->gameObject()->SetActive(false);
    host.Step();
    ExpectRect(canvasRect(c), {310, top - 125 - 80, 100, 80}, "c moves up when b hides");
    c->SetAsFirstSibling();
    host.Step();
    ExpectRect(canvasRect(c), {310, top - 20 - 80, 100, 80}, "sibling order rules");
    EXPECT_GT(group->layoutCount(), runs);
}

TEST_F(GuiLayout, HorizontalGroupCanControlSizesAndFitItsContent) {
    RectTransform* row = Box(root, {0, 0}, {300, 100}, {600, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childControlWidth = group->childControlHeight = true;
    // The children share 600 less one gap of 10, so each gets 295 whatever its own size, and the
    // second begins at 295 + 10 = 305.
    group->childForceExpandWidth = group->childForceExpandHeight = true;
    RectTransform* a = Box(row, {0, 0}, {}, {1, 1});
    RectTransform* b = Box(row, {0, 0}, {}, {1, 1});
    host.Step();
    EXPECT_NEAR(a->rect().width, 295, 1e-3);
    EXPECT_NEAR(b->rect().height, 100, 1e-3);
    EXPECT_NEAR(b->screenRect().x / 1.5f, 305, 1e-3);

    // Labels measured by the font give a fitted row its width.
    group->childForceExpandWidth = false;
    // Now the widths flow the other way: the children take what their texts prefer, and the row is
    // sized from them instead of from its 600.
    group->fitContentWidth = true;
    auto* label = a->gameObject()->AddComponent<Text>("Wide label text");
    label->fontSize = 30;
    b->gameObject()->AddComponent<Text>("x")->fontSize = 30;
    host.Step();
    float want = label->preferredWidth();
    EXPECT_GT(want, 100);
    EXPECT_NEAR(a->rect().width, want, 1e-3);
    EXPECT_NEAR(row->rect().width, a->rect().width + 10 + b->rect().width, 1e-3);
}

TEST_F(GuiLayout, GridFillsRowsInSiblingOrderWithAFixedColumnCount) {
    RectTransform* grid = Box(root, {0, 1}, {200, -200}, {400, 400});
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = {100, 80};
    layout->spacing = {10, 20};
    layout->padding = {5, 0, 5, 0};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Box(grid, {0, 0}, {}, {1, 1}));
    host.Step();
    // The grid's top left in canvas units: x 0, y 1560 - 200 + 200.
    auto topLeft = [&](RectTransform* rt) {
        Rect r = rt->screenRect();
        return Vector2{r.x / 1.5f, (r.yMax()) / 1.5f};
    };
    const Vector2 origin{0, 1560};
    // Offsets from the grid's top left. A column takes 100 + 10 and a row 80 + 20, so index 2 is
    // at x 5 + 2 * 110 = 225 and index 3 wraps to the second row, 5 + 100 = 105 down.
    struct Want {
        int index;
        Vector2 at;
    } wants[] = {{0, {5, -5}}, {2, {225, -5}}, {3, {5, -105}}, {4, {115, -105}}};
    for (auto& w : wants) {
        Vector2 got = topLeft(cells[static_cast<size_t>(w.index)]);
        EXPECT_NEAR(got.x, origin.x + w.at.x, 0.01) << w.index;
        EXPECT_NEAR(got.y, origin.y + w.at.y, 0.01) << w.index;
    }
    // The order becomes 4, 0, 1, 2, 3, which pushes cell 3 into the fifth slot: second row, second
    // column, x 5 + 110 = 115.
    cells[4]->SetSiblingIndex(0);
    host.Step();
    EXPECT_NEAR(topLeft(cells[4]).x, 5, 0.01);
    EXPECT_NEAR(topLeft(cells[3]).x, 115, 0.01);
}
