/*
 * Drives AdsManager against a scripted advert network and checks when it loads, shows and answers.
 * Two clocks matter: the overridden wall clock, moved by hand, decides when a failed load may be
 * retried, while stepped frames carry the load results and the short waits after a close. The
 * tests that script the network install the fake and set its fill before they create the manager,
 * because the first loads start with the manager. With no fake installed the manager runs on the
 * desktop network, which fills nothing.
 */
#include "online/platform/AdsManager.h"
#include "support/FakeAdvertNetwork.h"
#include "support/RegistryScene.h"

#include "data/GameData.h"
#include "data/save/DataKeeper.h"

#include "engine/io/Log.h"
#include "engine/loop/Time.h"
#include "engine/loop/WallClock.h"
#include "engine/services/AdvertNetwork.h"
#include "engine/services/DesktopAdvertNetwork.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {
constexpr int64_t kAdsStart = 1700000000;

// The registry with a fresh save, and the advert manager over a scripted network (or the desktop one).
struct Adverts : ::testing::Test {
    void SetUp() override {
        engine::WallClock::SetOverride(kAdsStart);
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
        data = testsupport::RegistryInEmptyScene(host);
        data->LoadAll();
    }
    // The sink writes into this fixture, so it has to go before the members do. logged is
    // destroyed ahead of host, and a line logged while host shuts down would otherwise land in a
    // dead vector.
    void TearDown() override {
        engine::Log::SetSink({});
        engine::WallClock::SetOverride(std::nullopt);
    }
    // Two frames let the first loads start and report back. A test that needs a load still in
    // flight creates the manager itself and steps once.
    AdsManager& StartManager() {
        AdsManager& ads = FakeAdvertNetwork::Manager();
        host.Step(2);
        return ads;
    }
    // Steps in small frames until the callback answered; the real seconds it took.
    std::optional<double> SecondsUntil(const std::optional<bool>& answer, double limit = 5) {
        double start = engine::Time::realtimeAsDouble();
        // Frames of 0.01 s keep the measured time within a few hundredths of the true answer;
        // nullopt means the limit passed without one.
        if (!host.StepUntil([&] { return answer.has_value(); }, limit, 0.01))
            return std::nullopt;
        return engine::Time::realtimeAsDouble() - start;
    }
    bool Logged(std::string_view text) const {
        for (const std::string& line : logged)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    engine::testing::TestHost host;
    GameData* data = nullptr;
    std::vector<std::string> logged;
};
} // namespace

TEST_F(Adverts, FailedLoadsPauseLongerEachTimeUntilOneSucceeds) {
    FakeAdvertNetwork& net = FakeAdvertNetwork::Install();
    net.videoFill = false;
    AdsManager& ads = StartManager();
    EXPECT_EQ(net.videoLoads, 1) << "the first load starts with the manager";
    // Each failure adds 30 s to the pause until it stops at 120, which the repeated last value
    // checks.
    for (int pause : {30, 60, 90, 120, 120}) {
        SCOPED_TRACE(pause);
        ASSERT_EQ(ads.RequestDelay(), pause);
        int loads = net.videoLoads;
        // One second short of the pause, for example 29 of 30. VideoAdsReady both reports and asks
        // for a reload, so the load count tells whether the request was let through.
        engine::WallClock::Advance(pause - 1);
        EXPECT_FALSE(ads.VideoAdsReady());
        host.Step(2);
        EXPECT_EQ(net.videoLoads, loads) << "a reload inside the pause does nothing";
        engine::WallClock::Advance(1);
        EXPECT_FALSE(ads.VideoAdsReady());
        host.Step(2);
        EXPECT_EQ(net.videoLoads, loads + 1);
    }
    net.videoFill = true;
    // The fifth failure left a pause of 120 s, and no reload can start before it has run out.
    engine::WallClock::Advance(120);
    std::optional<bool> loaded;
    // Still false although this request will succeed: the call answers for the present moment and
    // the load finishes frames later.
    EXPECT_FALSE(ads.VideoAdsReady([&](bool ok) { loaded = ok; }));
    host.Step(2);
    EXPECT_EQ(loaded, true) << "the load callback hears of the success";
    EXPECT_EQ(ads.RequestDelay(), 0);
    EXPECT_TRUE(ads.VideoAdsReady());
    EXPECT_TRUE(Logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
}

// Covers both ways a request can start nothing: a load is already running, or the last failure's
// pause has not run out. In either case the callback is dropped, not kept for the next load.
TEST_F(Adverts, ACallbackOfAReloadThatStartsNothingIsNeverCalled) {
    FakeAdvertNetwork& net = FakeAdvertNetwork::Install();
    net.videoFill = false;
    AdsManager& ads = FakeAdvertNetwork::Manager();
    host.Step(); // the manager's first load is under way
    bool called = false;
    EXPECT_FALSE(ads.VideoAdsReady([&](bool) { called = true; }));
    // Long enough for the running load to fail, which puts the next request inside the pause.
    host.Step(3);
    EXPECT_FALSE(ads.VideoAdsReady([&](bool) { called = true; })) << "inside the pause";
    host.Step(3);
    EXPECT_FALSE(called);
}

TEST_F(Adverts, TheRewardDecisionAfterAVideoCloses) {
    struct Case {
        const char* name;
        FakeAdvertNetwork::Outcome outcome;
        int watched;     // whole seconds on screen
        double rewardAt; // after the show; negative: with the close
        bool earned;
        double answerAfterClose;
    };
    // An earned reward is answered 0.40 s after the close. Without one the wait depends on the
    // time watched: 0.85 s after 4 s, 1.90 s after 6 s. In the last case the report comes 5.0 - 4
    // = 1 s after the close, when the 0.85 s wait has already ended in a refusal.
    const Case cases[] = {
        {"skipped after 4 s", FakeAdvertNetwork::Outcome::NotEarned, 4, -1, false, 0.85},
        {"skipped after 6 s", FakeAdvertNetwork::Outcome::NotEarned, 6, -1, false, 1.90},
        {"reward reported 0.3 s after the close", FakeAdvertNetwork::Outcome::Earned, 6, 6.3, true, 0.40},
        {"reward reported with the close", FakeAdvertNetwork::Outcome::Earned, 2, -1, true, 0.40},
        {"reward reported too late", FakeAdvertNetwork::Outcome::Earned, 4, 5.0, false, 0.85},
    };
    FakeAdvertNetwork& net = FakeAdvertNetwork::Install();
    net.SetVideoReady(true);
    AdsManager& ads = StartManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net.outcome = c.outcome;
        net.watchSeconds = c.watched;
        net.rewardAt = c.rewardAt;
        std::optional<bool> answer;
        ASSERT_TRUE(ads.VideoAdsReady());
        ads.ShowRewardVideoAds([&](bool earned) { answer = earned; });
        EXPECT_TRUE(ads.ShowingAds());
        // Frames do not move the overridden wall clock, so the seconds on screen are added to it
        // by hand.
        engine::WallClock::Advance(c.watched);
        ASSERT_TRUE(host.StepUntil([&] { return !ads.ShowingAds(); }, c.watched + 1, 0.01));
        // Timing starts at the first frame that sees the video closed, hence the tolerance of
        // about three frames below.
        std::optional<double> after = SecondsUntil(answer);
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(answer, c.earned);
        EXPECT_NEAR(*after, c.answerAfterClose, 0.03);
        host.StepSeconds(1); // the late report of the last case lands here, unheard
    }
}

TEST_F(Adverts, AVideoThatNeverClosesNeverAnswers) {
    FakeAdvertNetwork& net = FakeAdvertNetwork::Install();
    net.SetVideoReady(true);
    net.outcome = FakeAdvertNetwork::Outcome::NeverAnswers;
    AdsManager& ads = StartManager();
    bool called = false;
    ads.ShowRewardVideoAds([&](bool) { called = true; });
    // Far beyond the longest wait of 1.90 s, so a wait that began at the show instead of the close
    // would be noticed.
    host.StepSeconds(10);
    EXPECT_FALSE(called);
    EXPECT_TRUE(ads.ShowingAds()) << "so the play state does not save while it is up";
}

TEST_F(Adverts, InterstitialsGoOnlyToPlayersWhoNeverPaid) {
    FakeAdvertNetwork& net = FakeAdvertNetwork::Install();
    AdsManager& ads = StartManager();
    EXPECT_TRUE(ads.AdsShowable()) << "loaded at start";
    std::optional<bool> after;
    ads.ShowInterstitialAds([&](bool b) { after = b; });
    // The interstitial counts as showing one frame after the request.
    host.Step();
    EXPECT_TRUE(ads.ShowingInterstitialAds());
    ASSERT_TRUE(host.StepUntil([&] { return !ads.ShowingInterstitialAds(); }, 5, 0.01));
    EXPECT_FALSE(after.has_value()) << "the callback waits 0.1 s after the close";
    // Small frames again: 0.15 s passes the 0.1 s wait with little to spare, so a much longer wait
    // would fail here.
    host.StepSeconds(0.15, 0.01);
    EXPECT_EQ(after, true);
    host.Step(2);
    EXPECT_EQ(net.interstitialLoads, 2) << "the next one loads at once";
    EXPECT_TRUE(ads.AdsShowable());

    // An interstitial is loaded at this point, so the purchase alone turns the answer to false.
    data->dataKeeper->Purchase("starter_pack", 1, 0.99f, -1);
    EXPECT_FALSE(ads.AdsShowable());
}

TEST_F(Adverts, AnInterstitialThatIsNotLoadedOnlyLogs) {
    FakeAdvertNetwork& net = FakeAdvertNetwork::Install();
    net.interstitialFill = false;
    AdsManager& ads = StartManager();
    EXPECT_FALSE(ads.AdsShowable());
    bool called = false;
    ads.ShowInterstitialAds([&](bool) { called = true; });
    host.StepSeconds(1);
    EXPECT_FALSE(called);
    EXPECT_TRUE(Logged("Interstitial is not ready yet"));
    // The failed first load sets the same 30 s opening pause as for videos, kept in its own
    // counter.
    EXPECT_EQ(ads.RequestInterstitialDelay(), 30);
    ads.EndLevel();
    EXPECT_EQ(ads.CurrentShowInterstitialAdsCountDown(), -1);
}

TEST_F(Adverts, TheDesktopNetworkNeverFillsAndDoesNotRetryInALoop) {
    AdsManager& ads = StartManager();
    // Asks for both kinds on every frame. A manager without a pause would add failures with each
    // round, while the log below may hold just the two first ones.
    for (int i = 0; i < 600; ++i) {
        EXPECT_FALSE(ads.VideoAdsReady());
        EXPECT_FALSE(ads.AdsShowable());
        host.Step();
    }
    EXPECT_EQ(ads.RequestDelay(), 30) << "one failure: the wall clock stood still";
    size_t failures = 0;
    for (const std::string& line : logged)
        failures += line.find(engine::DesktopAdvertNetwork::kNoFill) != std::string::npos;
    EXPECT_EQ(failures, 2u) << "one video and one interstitial load";
}
