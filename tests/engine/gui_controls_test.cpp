/*
 * Drives toggles, a page view, a scroll view, an input field and a slider, mostly through
 * simulated taps, swipes and typing, and checks the values and callbacks that result. A test
 * builds its controls under the shared root with Box, steps a frame where layout has to settle,
 * sends input through the host and reads the control back. Screen positions in the checks follow
 * from the centre and size given to Box, with y growing upwards. Input is handled when a frame is
 * stepped, so the order of queueing and stepping matters.
 */
#include "gui_fixture.h"

#include "engine/gui/Button.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/InputField.h"
#include "engine/gui/PageView.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/gui/ToggleGroup.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {
class GuiControls : public GuiTest {
protected:
    // Drags from one screen point to another in even steps, one frame each.
    void Swipe(Vector2 from, Vector2 to, int steps = 5) {
        // The press gets a frame of its own before the first move, so the control sees it at the
        // starting point. With 5 steps, a swipe from x 500 to x 300 then moves 40 units a frame.
        host.PointerDown(from);
        host.Step();
        for (int i = 1; i <= steps; ++i) {
            host.PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            host.Step();
        }
        host.PointerUp(to);
        host.Step();
    }
};
} // namespace

TEST_F(GuiControls, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    auto* group = root->gameObject()->AddComponent<ToggleGroup>();
    std::vector<std::string> changes;
    Toggle* toggles[2];
    Image* checks[2];
    for (int i = 0; i < 2; ++i) {
        RectTransform* rt = Box(root, {0, 0}, {200.f + 300.f * static_cast<float>(i), 600}, {200, 100});
        rt->gameObject()->AddComponent<Image>();
        checks[i] = Box(rt, {0.5f, 0.5f}, {}, {40, 40})->gameObject()->AddComponent<Image>();
        toggles[i] = rt->gameObject()->AddComponent<Toggle>();
        toggles[i]->graphic = checks[i];
        // The index is captured by value because the loop variable is gone by the time a click
        // calls the listener; the list is captured by reference and outlives the clicks.
        toggles[i]->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "on" : "off")); });
    }
    // One toggle is on before the group is assigned, so the group starts with a valid choice. The
    // changes caused by this setup are cleared before the first tap.
    toggles[0]->setIsOn(true);
    for (Toggle* t : toggles)
        t->setGroup(group);
    changes.clear();

    host.Tap({500, 600});
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    // The order is part of the check: the old choice reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0off", "1on"}));
    // The check mark is shown and hidden by enabling its image, which must agree with the toggle's
    // value.
    EXPECT_FALSE(checks[0]->enabled());
    EXPECT_TRUE(checks[1]->enabled());

    host.Tap({500, 600});
    EXPECT_TRUE(toggles[1]->isOn()) << "the last one on stays on";
    group->allowSwitchOff = true;
    host.Tap({500, 600});
    EXPECT_FALSE(toggles[1]->isOn());

    // Without a group, a toggle just flips; a locked one does not.
    toggles[0]->setGroup(nullptr);
    // By now the toggle is off and outside the group, so neither the group nor its earlier value
    // can explain why the tap changes nothing.
    toggles[0]->interactable = false;
    host.Tap({200, 600});
    EXPECT_FALSE(toggles[0]->isOn());
    toggles[0]->interactable = true;
    host.Tap({200, 600});
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(changes.back(), "0on");
}

TEST_F(GuiControls, APageViewSnapsToThePageASwipeChoosesAndReportsWhenSettled) {
    RectTransform* view = Box(root, {0, 0}, {360, 640}, {600, 400}, "Pages");
    view->gameObject()->AddComponent<Image>()->color = Color::black();
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = RectTransform::CreateObject("Content", view);
    content->setAnchors({0, 0}, {0, 1});
    // With the pivot on the left edge, the row grows to the right as it is fitted to its pages,
    // and page 0 starts at the left of the view.
    content->setPivot({0, 0.5f});
    content->setSizeDelta({0, 0});
    auto* row = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->fitContentWidth = true;
    int clicks = 0;
    for (int i = 0; i < 3; ++i) {
        RectTransform* page = Box(content, {0, 0}, {}, {600, 400});
        page->gameObject()->AddComponent<Image>();
        page->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    }
    auto* pages = view->gameObject()->AddComponent<PageView>();
    pages->content = content;
    std::vector<int> settled;
    pages->onPageChanged.AddListener([&](int p) { settled.push_back(p); });
    // Layout has to run once before the pages have places and the row has its width of 3 * 600 =
    // 1800.
    host.Step();
    EXPECT_EQ(pages->pageCount(), 3);

    Swipe({500, 640}, {300, 640});
    // The release only starts the movement to a page, so the test steps until it has settled, for
    // at most 3 seconds.
    EXPECT_TRUE(host.StepUntil([&] { return !pages->isSettling(); }, 3));
    EXPECT_EQ(pages->currentPage(), 1);
    // The view is 600 wide around x 360, so its left edge is at 60. Page 1 fills it when the
    // content has moved one page width left, to -540.
    EXPECT_NEAR(content->screenRect().x, 60 - 600, 0.01);
    EXPECT_EQ(settled, (std::vector<int>{1}));
    EXPECT_EQ(clicks, 0) << "a swipe over a page's button is no click";

    // 50 units of a 600 unit page are too few to turn it, whereas the 200 units of the other
    // swipes are enough.
    Swipe({300, 640}, {350, 640});
    host.StepUntil([&] { return !pages->isSettling(); }, 3);
    EXPECT_EQ(pages->currentPage(), 1) << "a short swipe springs back";
    EXPECT_NEAR(content->screenRect().x, 60 - 600, 0.01);

    // The second swipe starts straight after the first without waiting for it to settle. The first
    // leads from page 1 to page 2, and the second has nowhere further to go.
    Swipe({300, 640}, {100, 640});
    Swipe({300, 640}, {100, 640});
    host.StepUntil([&] { return !pages->isSettling(); }, 3);
    EXPECT_EQ(pages->currentPage(), 2) << "no page past the last";
    EXPECT_NEAR(pages->horizontalNormalizedPosition(), 1, 1e-3);

    // Without animation the content is in place and the page is reported before the call returns,
    // so no frame is stepped before the checks.
    pages->GoToPage(0, false);
    EXPECT_NEAR(content->screenRect().x, 60, 0.01);
    EXPECT_EQ(settled.back(), 0);
    host.Tap({360, 640});
    EXPECT_EQ(clicks, 1) << "a tap still clicks";
}

TEST_F(GuiControls, AScrollViewClampsItsContentAndClipsPresses) {
    RectTransform* view = Box(root, {0, 0}, {360, 640}, {300, 300}, "List");
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = RectTransform::CreateObject("Content", view);
    content->setAnchors({0, 1}, {1, 1});
    // Pinned to the top of the view, the content grows downwards as it is fitted to its items, so
    // item 0 is at the top when the position is 1.
    content->setPivot({0.5f, 1});
    content->setSizeDelta({0, 0});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->fitContentHeight = true;
    std::vector<int> pressed;
    for (int i = 0; i < 10; ++i) {
        RectTransform* item = Box(content, {0, 0}, {}, {300, 100});
        item->gameObject()->AddComponent<Image>();
        item->gameObject()->AddComponent<Button>()->onClick.AddListener(
            [&pressed, i] { pressed.push_back(i); });
    }
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    // Without inertia the content stops where the finger lets go, which keeps the positions below
    // exact.
    scroll->inertia = false;
    host.Step();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);

    // The fourth item lies below the viewport (which ends at y 490): a press there hits nothing.
    EXPECT_EQ(EventSystem::Raycast({360, 450}), nullptr);
    // The view spans y 490 to 790 and item 0 takes 690 to 790, so this tap lands on it.
    host.Tap({360, 750});
    EXPECT_EQ(pressed, (std::vector<int>{0}));

    Swipe({360, 600}, {360, 750});
    // Ten items of 100 make 1000 units in a view of 300, leaving 700 to scroll. Dragging up by 150
    // lowers the position from 1 to about 0.786.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 150.f / 700, 1e-3);
    // 550 units are left to scroll and the swipe covers 700, so it would run past the end.
    Swipe({360, 500}, {360, 1200}, 10);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4) << "clamped at the end";
    // At the bottom, item 9 takes y 490 to 590.
    host.Tap({360, 520});
    EXPECT_EQ(pressed.back(), 9);

    scroll->setVerticalNormalizedPosition(1);
    host.Step();
    host.Tap({360, 750});
    EXPECT_EQ(pressed.back(), 0);
}

TEST_F(GuiControls, AnInputFieldTakesTypedTextWithinItsLimit) {
    RectTransform* rt = Box(root, {0, 0}, {360, 640}, {400, 80}, "Code");
    rt->gameObject()->AddComponent<Image>();
    auto* label = RectTransform::CreateObject("Text", rt)->gameObject()->AddComponent<Text>();
    auto* field = rt->gameObject()->AddComponent<InputField>();
    // The label is separate from the field: the field holds the text, and the label shows it with
    // a caret while it is being edited.
    field->textComponent = label;
    field->characterLimit = 4;
    field->contentType = InputField::ContentType::Alphanumeric;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

    Input::QueueText("ignored");
    host.Step();
    EXPECT_EQ(field->text(), "") << "nothing goes in before it is selected";
    host.Tap({360, 640});
    EXPECT_TRUE(field->isFocused());
    Input::QueueText("A-b 12345");
    host.Step();
    // Characters the type does not allow are dropped before the limit is applied. "A-b 12345"
    // becomes "Ab12345" and is then cut to four; cutting first would have left just "Ab".
    EXPECT_EQ(field->text(), "Ab12");
    Input::QueueKeyDown(Key::Backspace);
    host.Step();
    EXPECT_EQ(field->text(), "Ab1");
    // The caret is part of what the label shows and must not appear in the field's own text.
    EXPECT_EQ(label->text(), "Ab1|");
    Input::QueueKeyDown(Key::Return);
    host.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ab1"}));

    // Characters, not bytes, count against the limit; a press elsewhere ends the edit.
    field->contentType = InputField::ContentType::Standard;
    field->setText("");
    host.Tap({360, 640});
    Input::QueueText("héllo");
    host.Step();
    // In UTF-8 the accented letter takes two bytes, so this is four characters but five bytes.
    EXPECT_EQ(field->text(), "héll");
    // Three presses queued before one frame remove one character. The second frame removes no
    // more, so the extra presses are not saved up.
    Input::QueueKeyDown(Key::Backspace);
    Input::QueueKeyDown(Key::Backspace);
    Input::QueueKeyDown(Key::Backspace);
    host.Step();
    host.Step();
    host.Tap({50, 50});
    EXPECT_EQ(ended.back(), "hél") << "one backspace a frame";
}

TEST_F(GuiControls, ASliderStretchesItsFillToTheValue) {
    RectTransform* bar = Box(root, {0, 0}, {360, 640}, {400, 40});
    RectTransform* fill = RectTransform::CreateObject("Fill", bar);
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    // With no size of its own, the fill takes its extent from its anchors, which the slider moves
    // with the value.
    fill->setSizeDelta({0, 0});
    slider->setRange(0, 200);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider->setValue(50);
    slider->setValue(500);
    slider->setValue(500);
    // 500 is clamped to the maximum of 200 before it is reported, and setting it again changes
    // nothing and is not reported.
    EXPECT_EQ(heard, (std::vector<float>{50, 200}));
    slider->setValue(50);
    host.Step();
    // The bar's left edge is at 360 - 200 = 160 and its bottom at 640 - 20 = 620. A value of 50
    // out of 200 fills 100 of its 400 units.
    ExpectRect(fill->screenRect(), {160, 620, 100, 40}, "a quarter full");
    slider->wholeNumbers = true;
    slider->setValue(10.6f);
    // Whole numbers are reached by rounding to the nearest, as cutting off the fraction would give
    // 10.
    EXPECT_EQ(slider->value(), 11);
}
