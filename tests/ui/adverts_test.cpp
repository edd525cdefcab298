// The in-game screens with a scripted advert network: the revive video earned, not earned and never
// answering, and a result popup's exit behind an interstitial that never closes.
#include "ui/ingame_fixture.h"

#include "online/platform/AdsManager.h"
#include "ui/ingame/PopupDieCountDown.h"
#include "ui/widgets/AdvertGate.h"

#include "engine/loop/Application.h"
#include "engine/loop/Time.h"

#include "support/FakeAdvertNetwork.h"

using namespace engine;

namespace {
struct Adverts : InGameFixture {
    FakeAdvertNetwork* net = nullptr;
    void OpenWithAdverts(int level) {
        OpenLevel(level);
        net = &FakeAdvertNetwork::Install();
        FakeAdvertNetwork::Manager();
        net->watchSeconds = 2;
        host.Step(2);
    }
    bool OfferShown() { return Shown(Navi().popupDieCountDown); }
};
} // namespace

// With a video ready the first offer shows the video button instead of the surrender; the video's
// answer revives, loses, or (never coming) loses after the time-out. Focus changes during the video
// neither pause nor freeze the match.
TEST_F(Adverts, TheReviveVideoEarnedNotEarnedOrNeverAnswering) {
    using O = FakeAdvertNetwork::Outcome;
    for (O outcome : {O::Earned, O::NotEarned, O::NeverAnswers}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        OpenWithAdverts(5);
        net->SetVideoReady(true);
        net->outcome = outcome;
        host.StepSeconds(1);
        Kill();
        ASSERT_TRUE(host.StepUntil([&] { return OfferShown(); }, 5));
        auto& offer = *Navi().popupDieCountDown->GetComponent<PopupDieCountDown>();
        EXPECT_TRUE(offer.btn_ReviveAds->gameObject()->activeSelf());
        EXPECT_FALSE(offer.btn_Surrender->gameObject()->activeSelf());
        ASSERT_TRUE(Tap("btn_ReviveAds"));
        EXPECT_TRUE(Navi().watchingAds);
        Application::NotifyFocus(false);
        Application::NotifyFocus(true);
        host.Step();
        EXPECT_FALSE(Shown(Navi().popupMenu)) << "leaving for the video does not pause";
        double asked = Time::unscaledTimeAsDouble();
        bool lost = false;
        host.StepUntil(
            [&] {
                lost = Shown(Navi().popupLose);
                return lost || !OfferShown();
            },
            AdvertGate::kAnswerTimeOut + 2);
        double waited = Time::unscaledTimeAsDouble() - asked;
        switch (outcome) {
        case O::Earned:
            EXPECT_FALSE(lost);
            EXPECT_FALSE(OfferShown());
            EXPECT_EQ(Navi().reviveCount, UINaviInGame::kRevivesPerLevel - 1);
            EXPECT_TRUE(host.StepUntil([&] { return !Ship().isDead; }, 2));
            break;
        case O::NotEarned:
            EXPECT_TRUE(lost);
            EXPECT_LT(waited, AdvertGate::kAnswerTimeOut);
            break;
        case O::NeverAnswers:
            EXPECT_TRUE(lost);
            EXPECT_NEAR(waited, AdvertGate::kAnswerTimeOut, 0.1);
            break;
        }
        host.StepSeconds(0.6);
        EXPECT_FALSE(Navi().watchingAds);
    }
}

// An interstitial that never closes holds the exit only until the time-out; a second press meanwhile
// changes nothing, and the scene changes once.
TEST_F(Adverts, AnExitBehindAnInterstitialThatNeverClosesStillLeavesOnce) {
    OpenWithAdverts(5);
    net->SetInterstitialReady(true);
    net->interstitialSeconds = 1000;
    ASSERT_TRUE(AdvertGate::InterstitialShowable());
    Navi().ShowPopupLose();
    host.StepSeconds(1);
    ASSERT_TRUE(Tap("btnMenu"));
    EXPECT_EQ(net->interstitialShows, 1);
    ASSERT_TRUE(Tap("btnMenu"));
    EXPECT_EQ(net->interstitialShows, 1) << "the second press only plays its sound";
    host.StepSeconds(AdvertGate::kAnswerTimeOut - 1.5);
    EXPECT_EQ(ActiveScene(), "SceneInGame");
    EXPECT_TRUE(host.StepUntil([] { return ActiveScene() == "HomeScene"; }, 6));
}
