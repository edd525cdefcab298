/*
 * Plays the home screen's popups the way a player would, by taps, pointer moves and the back key,
 * and reads the result from which objects are active, what they show and what was stored. Each
 * test boots the home scene first, then lets frames or seconds pass where a popup, a roll or a
 * knob needs time before the next check. The tests share state that outlives a popup, such as the
 * stored settings, the language and the quit request, so the order of taps and checks within a
 * test matters.
 */
#include "ui/home_fixture.h"
#include "ui/screens/UINavigatorController.h"

#include "core/EventDispatcher.h"
#include "core/UILocalization.h"
#include "online/leaderboard/CreateLeaderboard.h"
#include "ui/screens/CreateCredits.h"
#include "ui/screens/CreditsController.h"
#include "ui/screens/ScrollViewCreditsEvent.h"
#include "ui/screens/TabPlayMode.h"
#include "ui/screens/UISettingController.h"

#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/io/Browser.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Application.h"

using namespace engine;

namespace {
// The switch counts as on when its first child is active. The popup holding it must be open, since
// the lookup by name is used directly.
bool FaceOn(const char* toggle) {
    return GameObject::Find(toggle)->transform()->GetChild(0)->gameObject()->activeSelf();
}
} // namespace

TEST_F(HomeFixture, TheBackKeyOnHomeAsksToQuitAndTheNextPressClosesTheQuestion) {
    BootHome();
    BackKey();
    ASSERT_TRUE(Active("PopupQuitConfirm(Clone)"));
    BackKey();
    // The second frame matters: a home screen that saw the same press late would have put up a
    // fresh question by then.
    host.Step(2);
    EXPECT_FALSE(Active("PopupQuitConfirm(Clone)")) << "closed, and no new one on that frame";

    // Under the profile popup the home screen leaves the key alone: the popup takes it and closes.
    ASSERT_TRUE(Tap("btnProfile"));
    ASSERT_TRUE(Active("PopupUserInfor(Clone)"));
    BackKey();
    // Looked at before any frame passes, so it covers the press itself; the popup gets two frames
    // to go away.
    EXPECT_FALSE(Active("PopupQuitConfirm(Clone)"));
    host.Step(2);
    EXPECT_FALSE(Active("PopupUserInfor(Clone)"));

    // With the leaderboard open the key leaves it instead.
    ASSERT_TRUE(Tap("btnLeaderboard"));
    EXPECT_TRUE(CreateLeaderboard::Instance().IsActive());
    EXPECT_TRUE(Active("goLeaderboard"));
    BackKey();
    host.StepSeconds(0.3);
    EXPECT_FALSE(CreateLeaderboard::Instance().IsActive());
    EXPECT_FALSE(Active("goLeaderboard"));
    EXPECT_FALSE(Active("PopupQuitConfirm(Clone)"));

    // Yes quits the game.
    BackKey();
    ASSERT_TRUE(Tap("btnYes"));
    EXPECT_TRUE(Application::quitRequested());
    // The request is kept by Application, not by the scene, so it is cleared here before other
    // tests can see it.
    Application::ClearQuit();
}

TEST_F(HomeFixture, TheBackKeyOnTheLevelMapGoesHomeExceptUnderItsPopups) {
    // The second argument boots onto the level map: no tap leads there, yet TabPlayMode must be
    // active after the first popup closes.
    BootHome({}, true);
    ASSERT_TRUE(Tap("btnSetting"));
    host.Step(15);
    BackKey(); // the settings close themselves
    host.Step(2);
    EXPECT_FALSE(Active("Tab_Setting(Clone)"));
    EXPECT_TRUE(TabPlayMode::Instance()->gameObject()->activeInHierarchy());
    // The level confirmation likewise.
    ASSERT_TRUE(Tap("Level1"));
    host.Step(15);
    BackKey();
    host.Step(2);
    EXPECT_FALSE(Active("Popup_level_booster(Clone)"));
    EXPECT_TRUE(TabPlayMode::Instance()->gameObject()->activeInHierarchy());
    BackKey();
    host.Step(15);
    EXPECT_FALSE(TabPlayMode::Instance()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Active("btnPlay")) << "the home screen";
}

TEST_F(HomeFixture, SettingsShowTheStoredSwitchesStoreAChangeAtOnceAndFollowTheLanguage) {
    BootHome();
    ASSERT_TRUE(Tap("btnSetting"));
    ASSERT_TRUE(Active("Tab_Setting(Clone)"));
    // A first start: nothing stored, every switch on its first face.
    for (const char* toggle : {"btSound", "btMusic", "btControl"})
        EXPECT_TRUE(FaceOn(toggle)) << toggle;
    // Used only while this popup stays open; after the reopening further down the switches are
    // looked up by name again.
    auto* settings = UISettingController::GetInstance();
    EXPECT_EQ(settings->txtSoundOn->text(), "Sound ON");
    EXPECT_EQ(settings->txtControlB->text(), "Control B");
    EXPECT_EQ(settings->versionText->text(), "1.0.0");

    ASSERT_TRUE(Tap("btSound"));
    // The fallback passed is 1, so a 0 can only come from a value really stored.
    EXPECT_EQ(SettingsStore::GetInt("SoundOn", 1), 0) << "stored at once";
    EXPECT_FALSE(FaceOn("btSound"));
    ASSERT_TRUE(Tap("btControl"));
    EXPECT_EQ(SettingsStore::GetInt("ControlStyle", 1), 0);

    // A language change while the popup is open rewrites its captions.
    UILocalization::Instance()->SetLanguage(1);
    // The captions are read right after this call with no frame between, so the popup has to
    // rewrite them while the event is being posted.
    EventDispatcher::Instance()->PostEvent(EventID::CHANGE_LANG, {});
    EXPECT_EQ(settings->txtSoundOn->text(), "Âm thanh BẬT");
    EXPECT_EQ(settings->txtMusicOff->text(), "Nhạc TẮT");
    EXPECT_EQ(settings->txtControlA->text(), "Điều khiển A");
    // No event follows this time, so the open captions are not told; the checks below read only
    // the browser and the switch faces.
    UILocalization::Instance()->SetLanguage(0);

    // The fan page opens in the browser; its address is a setting.
    ASSERT_TRUE(Tap("btnFanpage"));
    ASSERT_EQ(Browser::opened().size(), 1u);
    EXPECT_EQ(Browser::opened()[0], UISettingController::kFanpageDefault);

    // Closed and opened again, it shows what is stored.
    BackKey();
    host.Step(2);
    EXPECT_FALSE(Active("Tab_Setting(Clone)"));
    ASSERT_TRUE(Tap("btnSetting"));
    // Sound and control were tapped once each and music never, so only music still shows its first
    // face.
    EXPECT_FALSE(FaceOn("btSound"));
    EXPECT_TRUE(FaceOn("btMusic"));
    EXPECT_FALSE(FaceOn("btControl"));
}

namespace {
// The height of the roll, taken from the top offset of its content; it grows as the text rises.
// The credits must be open when this is called.
float RollY() {
    auto* credits = FindObjectOfType<CreditsController>();
    return dynamic_cast<RectTransform*>(credits->contentView->transform())->offsetMax().y;
}
} // namespace

TEST_F(HomeFixture, TheCreditsWaitRiseToTheirEndWaitAndStartAgain) {
    BootHome();
    ASSERT_TRUE(Tap("btnSetting"));
    ASSERT_TRUE(Tap("btnCredits"));
    EXPECT_FALSE(Active("Tab_Setting(Clone)"));
    ASSERT_TRUE(CreateCredits::Instance().IsOpen());
    host.StepSeconds(2.4);
    EXPECT_FLOAT_EQ(RollY(), CreditsController::kStartY) << "waits 2.5 s";
    // 2.4 + 1.1 = 3.5 s since opening, less the 2.5 s wait, leaves 1 s of rising, or 50 units. The
    // tolerance of 4 units is 0.08 s, about five frames.
    host.StepSeconds(1.1);
    EXPECT_NEAR(RollY(), CreditsController::kStartY + 50 * 1.0f, 4) << "then rises 50 a second";
    double rise = 0;
    ASSERT_TRUE(host.StepUntil(
        [&] {
            // Adds one frame of 1/60 s per check, so the sum is the time risen only while the
            // condition is tried once a frame.
            rise += 1.0 / 60;
            return RollY() > CreditsController::kEndY;
        },
        40));
    // The 1 is the second already risen before the count began: a distance of 500 would take 10 s
    // in all and be counted as 9.
    EXPECT_NEAR(rise, (CreditsController::kEndY - CreditsController::kStartY) / 50 - 1, 0.2) << "up to 1590";
    float end = RollY();
    host.StepSeconds(2.4);
    EXPECT_FLOAT_EQ(RollY(), end) << "waits at the end";
    // 3.1 s after the end is past the end's wait but still inside the new wait at the start, so
    // the roll must stand exactly at kStartY.
    host.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(RollY(), CreditsController::kStartY) << "and starts again from the top";

    // A drag pauses the roll for 2.5 s; leaving after a drag keeps it open.
    host.StepSeconds(3);
    // The 3 s just passed outlast the 2.5 s start wait, so the roll is moving when this is taken
    // and standing still later proves the pause.
    float before = RollY();
    Vector2 centre;
    ASSERT_TRUE(testsupport::CentreOf("ScrollArea", centre));
    host.PointerDown(centre);
    host.Step();
    host.PointerMove(centre + Vector2{0, 40});
    host.Step();
    host.PointerMove(centre + Vector2{0, 80});
    host.Step();
    host.PointerUp(centre + Vector2{0, 80});
    host.Step();
    host.StepSeconds(2.3);
    // Without the pause, 2.3 s at 50 a second would have moved it 115 units. The 80 pixel drag may
    // not shift it either.
    EXPECT_NEAR(RollY(), before, 3) << "paused";
    host.PointerMove({5, 5}); // out of the roll
    host.Step(2);
    EXPECT_TRUE(CreateCredits::Instance().IsOpen());

    // Entering and leaving without a drag closes it.
    host.PointerMove(centre);
    // These frames let the pointer be noticed inside the roll; a jump straight out again would not
    // count as entering and leaving.
    host.Step(2);
    host.PointerMove({5, 5});
    host.StepSeconds(0.3);
    EXPECT_FALSE(CreateCredits::Instance().IsOpen());
}

TEST_F(HomeFixture, TheBackKeyClosesTheCredits) {
    BootHome();
    // Opened directly rather than from the settings, so the home screen lies right beneath and
    // would ask to quit if the press reached it.
    CreateCredits::Instance().Init();
    host.Step(5);
    BackKey();
    host.StepSeconds(0.3);
    EXPECT_FALSE(CreateCredits::Instance().IsOpen());
    EXPECT_FALSE(Active("PopupQuitConfirm(Clone)")) << "the same press asks nothing of the home screen";
}

TEST_F(HomeFixture, ASwitchKnobGoesToItsRestingPlaceHoweverOftenItIsSet) {
    BootHome();
    ASSERT_TRUE(Tap("btnSetting"));
    auto* settings = UISettingController::GetInstance();
    auto* toggle = GameObject::Create("Toggle", settings->transform())->AddComponent<Toggle>();
    // The order sets the child indices used below: 1 is the knob, 2 the off face, 3 the on face.
    for (const char* child : {"Background", "Knob", "FaceOff", "FaceOn"})
        GameObject::Create(child, toggle->transform());
    Transform* knob = toggle->transform()->GetChild(1);
    // The repeated true is the point: a knob moved by a fixed distance on each call would
    // overshoot on the second one, while one sent to a fixed place stays put.
    for (bool on : {true, true, false, true}) {
        // Sets the value without telling listeners, so the call on the next line is what brings
        // the knob and faces into line.
        toggle->SetIsOnWithoutNotify(on);
        settings->SetStatusViewToggle(toggle);
        host.StepSeconds(0.2);
        EXPECT_FLOAT_EQ(knob->localPosition().x,
                        on ? UISettingController::kKnobOnX : UISettingController::kKnobOffX);
        EXPECT_EQ(toggle->transform()->GetChild(3)->gameObject()->activeSelf(), on);
        EXPECT_EQ(toggle->transform()->GetChild(2)->gameObject()->activeSelf(), !on);
    }
}

TEST_F(HomeFixture, TheLeaderboardsCloseButtonGivesTheHeaderItsPlainRowBack) {
    BootHome();
    ASSERT_TRUE(Tap("btnLeaderboard"));
    ASSERT_TRUE(Active("goLeaderboard"));
    // Kept as a pointer so the very same object can be checked hidden now and shown again after
    // the close.
    GameObject* avatar = UINavigatorController::Instance()->img_ava->gameObject();
    EXPECT_FALSE(avatar->activeSelf());
    ASSERT_TRUE(Tap("BtnClose"));
    host.StepSeconds(0.3);
    EXPECT_FALSE(CreateLeaderboard::Instance().IsActive());
    EXPECT_FALSE(Active("goLeaderboard"));
    EXPECT_TRUE(avatar->activeSelf());
    EXPECT_TRUE(Active("btnPlay"));
}

// The roll was drawn up to the panel's very edges, over its rounded corners: it shows only well inside.
TEST_F(HomeFixture, TheCreditsRollShowsOnlyInsideItsPanel) {
    BootHome();
    ASSERT_TRUE(Tap("btnSetting"));
    ASSERT_TRUE(Tap("btnCredits"));
    auto* credits = FindObjectOfType<CreditsController>();
    ASSERT_NE(credits, nullptr);
    Text* roll = credits->contentView->GetComponentInChildren<Text>();
    const Rect panel =
        dynamic_cast<RectTransform*>(GameObject::Find("ScrollArea")->transform())->screenRect();
    // An inset of 6 % of the panel's height, so it scales with the screen: a panel 800 pixels high
    // gives 48.
    const float edge = 60 * panel.height / 1000; // past the corners' rounding, in screen pixels
    // Ten looks, 3 s apart, so the clip is checked at many positions of the moving text; the
    // number printed on failure is the time before the step.
    for (int second = 0; second < 30; second += 3) {
        host.StepSeconds(3);
        for (Canvas* canvas : Canvas::Sorted())
            for (const Canvas::Entry& entry : canvas->entries())
                if (entry.graphic == roll) {
                    // Stops here if the text is drawn unclipped, as the clip rectangle below would
                    // then say nothing about what shows.
                    ASSERT_TRUE(entry.clipped);
                    // With the panel at y 100 and 800 high, the clip has to stay between 148 and
                    // 852. Only top and bottom are compared, the directions in which the roll
                    // travels.
                    EXPECT_GE(entry.clip.y, panel.y + edge) << second;
                    EXPECT_LE(entry.clip.y + entry.clip.height, panel.y + panel.height - edge) << second;
                }
    }
}
