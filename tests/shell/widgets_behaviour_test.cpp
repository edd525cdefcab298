/*
 * Drives the shared widgets (toast, loading overlay, tooltip and three kinds of button) through
 * simulated frames and pointer input. The fixture builds a canvas with one button before each
 * test; a test then attaches the widget it needs or calls a shared instance. Time moves only when
 * the host is stepped, so each check sits a little before or after the moment a timer is due.
 * Callbacks write to local counters and lists, which are compared at the end.
 */
#include "core/EventDispatcher.h"
#include "core/ui/CreateLoading.h"
#include "core/ui/CreateToastMessage.h"
#include "core/ui/LoadingInGameController.h"
#include "core/ui/UIBuilder.h"
#include "core/ui/UIButtonOnClickHover.h"
#include "core/ui/UIButtonPressedTooltip.h"
#include "shell/ButtonPressed.h"
#include "shell/CoreTemplates.h"
#include "shell/Tooltip.h"

#include "engine/gui/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// A canvas named as the shared widgets expect, with one 200x100 button in the middle of the screen.
struct WidgetsTest : ::testing::Test {
    engine::testing::TestHost host;
    RectTransform* button = nullptr;
    // The button spans 50 units above and below its centre at y 640, so y 200 is well outside it.
    const Vector2 onButton{360, 640}, offButton{360, 200};

    WidgetsTest() {
        // The templates are registered before the scene is loaded, and the canvas must exist
        // before Find looks it up by name as the button's parent.
        RegisterCoreTemplates();
        SceneManager::Register("Widgets", [] { UIBuilder::Canvas("UICanvas"); });
        host.LoadScene("Widgets");
        button = UIBuilder::Node("Button", GameObject::Find("UICanvas")->transform(), UIBuilder::kCenter,
                                 {0, 0}, {200, 100});
        UIBuilder::AddImage(button, "white");
        host.Step();
    }
    // Inactive objects are left out, so a widget that is merely switched off counts as gone. The
    // list may hold null entries, hence the test of go.
    int CountNamed(const std::string& name) {
        int n = 0;
        for (GameObject* go : GameObject::All())
            n += go && go->activeInHierarchy() && go->name() == name;
        return n;
    }
};
} // namespace

TEST_F(WidgetsTest, ToastClosesAfterItsTimeOrOnTheBackKeyWhilePaused) {
    CreateToastMessage::Instance().ShowMessage("Invalid code!", 3);
    EXPECT_TRUE(CreateToastMessage::Instance().IsShowing());
    host.StepSeconds(2.9);
    EXPECT_TRUE(CreateToastMessage::Instance().IsShowing());
    // 2.9 + 0.3 is 3.2 s, just past the 3.1 s that the display and the fade take together.
    host.StepSeconds(0.3);
    EXPECT_FALSE(CreateToastMessage::Instance().IsShowing()) << "faded out after 3 s and 0.1 s of fade";

    CreateToastMessage::Instance().ShowMessage("Account successfully bound!", 3);
    Time::setTimeScale(0);
    host.StepSeconds(5);
    EXPECT_TRUE(CreateToastMessage::Instance().IsShowing()) << "game time stands still";
    Input::QueueKeyDown(Key::Escape);
    // The key is handled while time stands still, but the fade needs game time. The 0.2 s that
    // follow cover the fade and are far short of 3 s, so it is the key that closed the toast.
    host.Step(2);
    Time::setTimeScale(1);
    host.StepSeconds(0.2);
    EXPECT_FALSE(CreateToastMessage::Instance().IsShowing());
}

TEST_F(WidgetsTest, NetworkOverlayIsOneAtATimeAndItsTimeOutShowsAToast) {
    CreateLoading::Instance().InitTimeOut(10);
    // The second call must not add another overlay, nor keep the first one beyond its 10 s.
    CreateLoading::Instance().InitTimeOut(10);
    host.Step();
    EXPECT_EQ(CountNamed("Loading(Clone)"), 1);
    host.StepSeconds(10.2);
    EXPECT_EQ(CountNamed("Loading(Clone)"), 0);
    EXPECT_TRUE(CreateToastMessage::Instance().IsShowing());
}

TEST_F(WidgetsTest, TooltipDelayedHideIsReplacedNotAdded) {
    Tooltip* tooltip =
        Instantiate(*Templates::Load("UI/Tooltip/Tooltip"), GameObject::Find("UICanvas")->transform())
            ->GetComponent<Tooltip>();
    tooltip->SetDelayHide(0.5f);
    tooltip->Show({360, 640, 0});
    EXPECT_TRUE(tooltip->IsShowing()) << "a timer set while hidden does nothing";
    tooltip->SetDelayHide(0.5f);
    host.StepSeconds(0.3);
    // Set 0.3 s into the first timer. At 0.8 s the first would have fired and the tooltip is still
    // up; 1.1 s after this call the new one has run out.
    tooltip->SetDelayHide(1.0f);
    host.StepSeconds(0.5);
    EXPECT_TRUE(tooltip->IsShowing()) << "the first timer was replaced";
    host.StepSeconds(0.6);
    EXPECT_FALSE(tooltip->IsShowing());

    tooltip->Show({360, 640, 0});
    tooltip->SetHideTouchOut();
    // The event acts within the call, as no frame is stepped before the check.
    EventDispatcher::Instance()->PostEvent(EventID::NOTI_HIDE_TOOL_TIP, {});
    EXPECT_FALSE(tooltip->IsShowing()) << "a touch elsewhere hides it";
}

TEST_F(WidgetsTest, HoverButtonActsOnlyWhenReleasedOverIt) {
    auto* hover = button->gameObject()->AddComponent<UIButtonOnClickHover>();
    std::vector<int> calls;
    // The 7 is handed back to the callback, so the list shows both how often it ran and with which
    // id.
    hover->SetButtonUpCallBack([&](int id) { calls.push_back(id); }, 7);
    host.PointerDown(onButton);
    host.Step();
    host.PointerMove(offButton);
    host.Step();
    host.PointerUp(offButton);
    host.Step();
    EXPECT_TRUE(calls.empty()) << "slid off before the release";
    host.Tap(onButton);
    EXPECT_EQ(calls, std::vector<int>{7});
}

TEST_F(WidgetsTest, LongPressFiresAfterHalfASecondCountingShortHoldsTogether) {
    auto* press = button->gameObject()->AddComponent<UIButtonPressedTooltip>();
    press->usePress = true;
    int fired = 0;
    press->SetButtonPressedCallBack([&](GameObject*, int) { ++fired; }, 0);
    host.PointerDown(onButton);
    host.StepSeconds(0.6);
    host.PointerUp(onButton);
    host.Step();
    // One hold fires once, even though it goes on for 0.1 s past the half second.
    EXPECT_EQ(fired, 1);

    // 0.3 s alone is under the half second; only the sum of 0.6 s reaches it, so the held time has
    // to survive the release between the two.
    for (int hold = 0; hold < 2; ++hold) {
        host.PointerDown(onButton);
        host.StepSeconds(0.3);
        host.PointerUp(onButton);
        host.Step();
    }
    EXPECT_EQ(fired, 2) << "two holds of 0.3 s fire during the second";
}

TEST_F(WidgetsTest, SwitchedOffButtonCallsItsDisableActionAndStillHidesTooltips) {
    auto* pressed = button->gameObject()->AddComponent<ButtonPressed>();
    pressed->notActive = true;
    pressed->tabType = TAB_TYPE::TAB_SHOP;
    int ups = 0, hides = 0;
    std::vector<TAB_TYPE> disabled;
    pressed->SetEventButtonUp([&](ButtonPressed*) { ++ups; });
    pressed->SetEventButtonDisable([&](TAB_TYPE tab) { disabled.push_back(tab); });
    // A listener of the test's own counts the event, so hiding is checked without a tooltip in the
    // scene.
    EventDispatcher::Instance()->RegisterListener(EventID::NOTI_HIDE_TOOL_TIP,
                                                  {pressed, "test", [&](const std::any&) { ++hides; }});
    host.Tap(onButton);
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(disabled, std::vector<TAB_TYPE>{TAB_TYPE::TAB_SHOP});
    EXPECT_EQ(hides, 1);
}
