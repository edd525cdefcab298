/*
 * Tests the home screen's buff bar and its detail popup with the calendar clock pinned, so that
 * remaining times come out exact. Grants go through the player info object and must redraw the bar
 * by themselves, while time moves when a test advances the clock. The popup's hiding runs on
 * stepped frames instead, so advancing the clock and stepping the host are separate things here.
 */
#include "ui/home_fixture.h"

#include "progression/buffs/BuffController.h"
#include "progression/buffs/BuffTooltip.h"
#include "progression/buffs/PopupBuffDetail.h"

#include "engine/gui/Image.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/loop/WallClock.h"

#include <cmath>

struct Buffs : HomeFixture {
    BuffController* bar = nullptr;
    void SetUp() override {
        // Set before the home scene boots, so that whatever the boot reads from the calendar
        // already sees the pinned time.
        engine::WallClock::SetOverride(1700000000);
        BootHome();
        engine::GameObject* go = Find("buffGoldBoost");
        ASSERT_NE(go, nullptr);
        // The controller sits on the object that holds the icons, so it is reached through the
        // parent of one of them.
        bar = go->transform()->parent()->gameObject()->GetComponent<BuffController>();
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override { engine::WallClock::SetOverride(std::nullopt); }
    // Relies on the slider being on the icon's first child; a different child order in the scene
    // would break this lookup.
    static float SliderValue(const engine::Ref<engine::GameObject>& icon) {
        return icon->transform()->GetChild(0)->gameObject()->GetComponent<engine::Slider>()->value();
    }
    PopupBuffDetail* Detail() { return bar->popupBuff->GetComponent<PopupBuffDetail>(); }
};

TEST_F(Buffs, TheBarShowsTheShareOfTimeLeftAndRedrawsOnEveryGrant) {
    auto* gold = bar->buffGoldBoost->GetComponent<engine::Image>();
    EXPECT_EQ(gold->sprite(), bar->spBuffGoldBoostInActive);
    EXPECT_FALSE(bar->buffBravePilot->activeSelf());
    EXPECT_FALSE(bar->buffHeroGalaxy->activeSelf()) << "no hero-galaxy pack owned";

    // The amount counts hours for this item: a grant of 24 fills the bar.
    UIPlayerInfor::Instance()->AddReward(ITEM_NAME::GOLD_BOOST, 24);
    EXPECT_EQ(gold->sprite(), bar->spBuffGoldBoostActive);
    EXPECT_FLOAT_EQ(SliderValue(bar->buffGoldBoost), 1);
    engine::WallClock::Advance(12 * 3600);
    UIPlayerInfor::Instance()->AddReward(ITEM_NAME::GOLD_BOOST, 24);
    // 12 of the first 24 hours are left, and the new grant adds 24, making 36. The full length
    // becomes 24 + 24 = 48, and 36 / 48 = 0.75.
    EXPECT_FLOAT_EQ(SliderValue(bar->buffGoldBoost), 0.75f) << "36 of 48 hours left";

    UIPlayerInfor::Instance()->AddReward(ITEM_NAME::BRAVE_PILOT, 2);
    EXPECT_TRUE(bar->buffBravePilot->activeSelf());
    // Past the expiry the next redraw shows the inactive face with the slider as it was.
    engine::WallClock::Advance(40 * 3600);
    // Moving the clock grants nothing and so redraws nothing; the update is asked for by hand. The
    // 40 hours that passed exceed the 36 left on the gold boost.
    bar->UpdateViewBuff({});
    EXPECT_EQ(gold->sprite(), bar->spBuffGoldBoostInActive);
    EXPECT_FLOAT_EQ(SliderValue(bar->buffGoldBoost), 0.75f);
    EXPECT_FALSE(bar->buffBravePilot->activeSelf());
}

TEST_F(Buffs, TheDetailSitsUnderItsIconReadsTheTimeLeftAndHidesAfterFiveSeconds) {
    struct Case {
        float hours;
        // 5.5 hours split into 5 h and 30 min. 0.01 hours are 36 seconds, less than a whole
        // minute, and give an empty text just as 0 does.
        const char* text;
    } cases[] = {{5.5f, "[5h30m left]"}, {0.75f, "[0h45m left]"}, {0.01f, ""}, {0, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(PopupBuffDetail::LeftTime(c.hours), c.text) << c.hours;

    UIPlayerInfor::Instance()->AddReward(ITEM_NAME::GOLD_BOOST, 5);
    ASSERT_TRUE(Tap("buffGoldBoost"));
    ASSERT_TRUE(bar->popupBuff->activeSelf()) << "the release on the icon does not hide it";
    EXPECT_FLOAT_EQ(bar->popupBuff->transform()->localPosition().x, -35);
    EXPECT_EQ(Detail()->buffName, ITEM_NAME::GOLD_BOOST);
    EXPECT_EQ(Detail()->lb_left_time->text(), "[5h0m left]");
    // Positions follow id * 35 - 70, so ids 1, 2 and 3 give -35, 0 and 35. Id 1 comes last so that
    // the popup ends on the gold boost, as checked next.
    for (int id : {2, 3, 1}) {
        bar->OpenPopupDetailBuff(id);
        EXPECT_FLOAT_EQ(bar->popupBuff->transform()->localPosition().x, id * 35.0f - 70);
    }
    EXPECT_EQ(Detail()->buffName, ITEM_NAME::GOLD_BOOST);
    host.StepSeconds(3);
    // Pressed 3 s into the first count. After 3 s more the popup would be gone had the count not
    // restarted; another 2.5 s make 5.5 s since this press.
    bar->OpenPopupDetailBuff(2);
    host.StepSeconds(3);
    EXPECT_TRUE(bar->popupBuff->activeSelf()) << "a new press restarts the 5 s";
    host.StepSeconds(2.5);
    EXPECT_FALSE(bar->popupBuff->activeSelf());
}

TEST_F(Buffs, AnInactiveTriggerRunsNoAction) {
    auto* press = bar->buffGoldBoost->GetComponent<BuffTooltip>();
    press->notActive = true;
    ASSERT_TRUE(Tap("buffGoldBoost"));
    EXPECT_FALSE(bar->popupBuff->activeSelf());
    press->notActive = false;
    int downs = 0, ups = 0;
    // The actions add the id to their sums, so 7 proves both that the id was passed and that each
    // ran once; a second run would give 14.
    press->SetDelegateEvent([&downs](int id) { downs += id; }, [&ups](int id) { ups += id; }, 7);
    ASSERT_TRUE(Tap("buffGoldBoost"));
    EXPECT_EQ(downs, 7);
    EXPECT_EQ(ups, 7);
    press->RemoveDelegate();
    ASSERT_TRUE(Tap("buffGoldBoost"));
    EXPECT_EQ(downs, 7);
    EXPECT_EQ(press->id, 7) << "the id stays";
}
