/*
 * Opens popups through their Instance() calls and checks how the manager stacks them, where it
 * puts the shade, and which sort orders they get. The fixture builds the registry in an empty
 * scene first, because the manager has to exist before a test reads its stack. Expectations placed
 * right after a call cover what changes at once, and those after StepSeconds cover what waits for
 * a show or hide clip.
 */
#include "app/GameScenes.h"
#include "devtools/ConfirmPopup.h"
#include "devtools/ExamplePopup.h"
#include "devtools/InfoPopup.h"
#include "devtools/ScorePopup.h"
#include "online/plugin/PopupManagerQov.h"
#include "support/LocalGameServer.h"
#include "support/RegistryScene.h"

#include "engine/gui/Canvas.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

using namespace QOVPlugins;

namespace {
struct PopupFramework : ::testing::Test {
    void SetUp() override {
        RegisterGameScenes();
        testsupport::RegistryInEmptyScene(host);
        manager = PopupManagerQov::Instance();
        ASSERT_NE(manager, nullptr);
    }
    // Lists the stack from the bottom popup to the top one. The pointers are borrowed from the
    // manager, so one may dangle once its popup has closed.
    std::vector<BasePopup*> Stack() const {
        std::vector<BasePopup*> out;
        for (const auto& p : manager->popupStacks)
            out.push_back(p.get());
        return out;
    }
    int ShadeIndex() const { return manager->transparent->transform()->GetSiblingIndex(); }
    bool ShadeShown() const { return manager->transparent->activeSelf(); }

    engine::testing::TestHost host;
    PopupManagerQov* manager = nullptr;
};
} // namespace

TEST_F(PopupFramework, AShowThatIsNoOverlayClosesTheOpenPopupsFirst) {
    InfoPopup* info = InfoPopup::Instance();
    ASSERT_NE(info, nullptr);
    info->Show("Info", "first", false);
    ExamplePopup::Instance()->Show("second");
    host.StepSeconds(0.5);
    ASSERT_EQ(Stack().size(), 2u);

    bool shown = false;
    WinPopup* win = WinPopup::Instance();
    win->yourScore->setText("");
    // The qualified call picks the base overload with the callback, which reports the end of the
    // show clip. The false makes this show no overlay.
    win->BasePopup::Show([&] { shown = true; }, false, {});
    EXPECT_EQ(Stack(), std::vector<BasePopup*>{win}) << "both were popped";
    // Two hide clips of 0.2 s must end before the show clip of 0.25 s starts.
    host.StepSeconds(0.6, 0.01);
    // The clips need 0.2 + 0.2 + 0.25 = 0.65 s: at 0.6 s the callback must still be waiting, at
    // 0.7 s it must have run. Steps of 0.01 s keep rounding inside that 0.05 s margin.
    EXPECT_FALSE(shown);
    host.StepSeconds(0.1, 0.01);
    EXPECT_TRUE(shown);
    // The old popup may be gone by now, so it is dereferenced only if Instance() still returns the
    // same pointer.
    EXPECT_FALSE(InfoPopup::Instance() == info && info->IsShowed());
}

TEST_F(PopupFramework, AnOverlayKeepsTheOldPopupAndTheShadeMovesBetween) {
    InfoPopup::Instance()->Show("Info", "below", false);
    host.StepSeconds(0.5);
    InfoPopup* below = InfoPopup::Instance();
    ExamplePopup* above = ExamplePopup::Instance();
    above->Show("above");
    host.StepSeconds(0.5);
    EXPECT_EQ(Stack(), (std::vector<BasePopup*>{below, above}));
    EXPECT_GT(above->transform()->GetSiblingIndex(), below->transform()->GetSiblingIndex());
    EXPECT_EQ(ShadeIndex(), above->transform()->GetSiblingIndex() - 1) << "just below the top popup";
    EXPECT_GT(ShadeIndex(), below->transform()->GetSiblingIndex()) << "and above the one below";
    EXPECT_TRUE(ShadeShown());

    above->Hide();
    // No time has been stepped since Hide, so the shade has to move with the call and not after
    // the hide clip.
    EXPECT_LT(ShadeIndex(), below->transform()->GetSiblingIndex()) << "the shade moves below the old popup";
    EXPECT_TRUE(ShadeShown());
    host.StepSeconds(0.5);
    EXPECT_EQ(Stack(), std::vector<BasePopup*>{below});

    // The last one closes: the shade goes and the canvas order is back to its default.
    manager->SetSortingOrder(2000);
    below->Hide();
    host.StepSeconds(0.5);
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(ShadeShown());
    // The order was set to 2000 before the hide, so a default found here was put back by the
    // close.
    EXPECT_EQ(manager->canvas->sortingOrder, manager->defaultSortingOrder);
    EXPECT_EQ(InfoPopup::Instance()->IsShowed(), false) << "a fresh copy from the template";
}

TEST_F(PopupFramework, ShowingAShownPopupPutsItBackOnTop) {
    InfoPopup* first = InfoPopup::Instance();
    first->Show("Info", "first", false);
    ExamplePopup* second = ExamplePopup::Instance();
    second->Show("second");
    LosePopup* third = LosePopup::Instance();
    third->Show(12, true);
    host.StepSeconds(0.5);
    EXPECT_EQ(third->yourScore->text(), "12");
    ASSERT_EQ(Stack(), (std::vector<BasePopup*>{first, second, third}));

    first->Show("ignored", "ignored", true);
    // The popup moves from the bottom to the top and is not entered twice.
    EXPECT_EQ(Stack(), (std::vector<BasePopup*>{second, third, first}));
    EXPECT_EQ(second->SortOrder() + 1, third->SortOrder()) << "consecutive orders from the bottom one's";
    EXPECT_EQ(third->SortOrder() + 1, first->SortOrder());

    int order = first->SortOrder();
    // A negative order leaves the popup's order as it was.
    first->ChangeSortOrder(-1);
    EXPECT_EQ(first->SortOrder(), order);
}

TEST_F(PopupFramework, TheConfirmPopupRunsItsActionAndCloses) {
    int confirmed = 0;
    ConfirmPopup* confirm = ConfirmPopup::Instance();
    confirm->Show("Sure?", "Really?", false, [&] { ++confirmed; });
    host.StepSeconds(0.5);
    EXPECT_EQ(confirm->title->text(), "Sure?");
    confirm->OnOKClick();
    // The action runs and the popup counts as hidden within the click itself; only the emptied
    // stack is checked after time has passed.
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(confirm->IsShowed());
    host.StepSeconds(0.5);
    EXPECT_TRUE(Stack().empty());
}
