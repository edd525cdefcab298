/*
 * Exercises the advert plugin, using a loopback web host for downloads: document and image
 * caching, the weighted choice of adverts, show caps, the floating icon, video streams and the
 * on-screen log. Run plays one session of the game: it replaces the manager, preloads the document
 * and collects the callback's answers. The settings store and the cache folder outlive the
 * manager, so a later Run in the same test sees what an earlier one left, and the order of runs
 * matters. PromotionHost writes the host key as it is built, so it must exist before the Run that
 * should reach it.
 */
#include "app/GameScenes.h"
#include "online/plugin/CrossAdTextureInfo.h"
#include "online/plugin/CrossAdsManager.h"
#include "online/plugin/FloatAdManager.h"
#include "online/plugin/HouseAdShowConfig.h"
#include "online/plugin/InterAdShowHandler.h"
#include "online/plugin/InterstitialAdLoader.h"
#include "online/plugin/TextureDownloader.h"
#include "online/plugin/TxtDownloader.h"
#include "online/plugin/VideoAdLoader.h"
#include "online/plugin/ZelDebug.h"
#include "support/LocalGameServer.h"
#include "support/LocalHttpServer.h"
#include "support/RegistryScene.h"

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/WallClock.h"
#include "engine/net/Http.h"
#include "engine/net/Picture.h"
#include "engine/object/GameObject.h"
#include "engine/services/DesktopAppPlatform.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

using namespace QOVPlugins;
using nlohmann::json;

namespace {
// Seconds. The clock stands here until a test advances it, so the age of a cache depends only on
// those steps.
constexpr int64_t kCrossPromotionStart = 1700000000;

// The buffer is width times height times four bytes per pixel, 64 bytes in all. It starts at 255
// throughout and only one channel is varied, so the picture stays opaque.
std::string CrossPromotionPng(uint8_t red) {
    engine::Picture picture;
    picture.width = picture.height = 4;
    picture.rgba.assign(4 * 4 * 4, 255);
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
        picture.rgba[i + 1] = red;
    std::vector<uint8_t> png = picture.EncodePng();
    return std::string(png.begin(), png.end());
}

// The image paths are built from the name, so an advert called "missing" gets a 404 from
// PromotionHost for all its images. With floating false the advert has no floating image to
// download.
json App(const std::string& name, float weight, const std::string& base, bool floating = true) {
    return {{"percentage", weight},
            {"adsTitle", name},
            {"adsDescription", name + " is a game"},
            {"floatAdsImageUrl", floating ? base + "/img/" + name + "_float.png" : ""},
            {"banerAdsImageUrl", base + "/img/" + name + "_banner.png"},
            {"adsIconUrl", base + "/img/" + name + "_icon.png"},
            {"adsUrl", "https://store.example.com/" + name},
            {"packageName", "com.example." + name},
            {"enableMoreGame", true}};
}

// A cross-promotion host on loopback: the document, its images (a missing one answers 404), and a count
// of the requests per path.
struct PromotionHost {
    testsupport::LocalHttpServer http;
    // The handler runs on the web server's threads while the test reads the counts, so hits is
    // touched only with this held.
    std::mutex lock;
    std::map<std::string, int> hits;
    // Read afresh at each request, so a test can assign a new text between runs and the next
    // download gets it.
    std::string document;

    PromotionHost() {
        // The handler keeps a pointer to this object, which therefore must not be copied or moved
        // while the server runs.
        http.server().Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> guard(lock);
            ++hits[request.path];
            if (request.path == std::string("/") + CrossAdsManager::kAndroidPath) {
                // Plain bytes: the test server would otherwise compress a text reply.
                response.set_content(document, "application/octet-stream");
            } else if (request.path.find("missing") == std::string::npos &&
                       request.path.rfind("/img/", 0) == 0) {
                // The path's length sets the colour, so images whose paths differ in length
                // usually differ in content too.
                response.set_content(CrossPromotionPng(static_cast<uint8_t>(request.path.size())),
                                     "image/png");
            } else {
                response.status = 404;
            }
        });
        http.Start();
        // A test that wants another host must write this key after building the PromotionHost, or
        // its value is overwritten here.
        engine::SettingsStore::SetString(CrossAdsManager::kHostKey, http.Url("/"));
    }
    // The lookup inserts a zero for a path not yet requested, so such a path reads as 0 hits.
    int Hits(const std::string& path) {
        std::lock_guard<std::mutex> guard(lock);
        return hits[path];
    }
    std::string Base() const { return http.Url(""); }
};

struct CrossPromotion : ::testing::Test {
    void SetUp() override {
        engine::WallClock::SetOverride(kCrossPromotionStart);
        RegisterGameScenes();
        testsupport::RegistryInEmptyScene(host);
        engine::Http::SetReachabilityOverride(true);
    }
    void TearDown() override {
        // Requests still under way are cancelled before the overrides go, so that none of them
        // runs on into the next test. The overrides are global and would otherwise leak there as
        // well.
        engine::Http::CancelAll();
        engine::Http::SetReachabilityOverride(std::nullopt);
        engine::WallClock::SetOverride(std::nullopt);
    }
    // A run of the game: a fresh manager preloading the document; the callback's answers, in order.
    std::vector<bool> Run(double settle = 0.3) {
        // The previous run's manager is destroyed at once, before Instance is called, so that the
        // new run starts without its config and its next advert.
        if (CrossAdsManager* old = CrossAdsManager::Existing())
            engine::DestroyImmediate(old->gameObject());
        std::vector<bool> answers;
        CrossAdsManager* manager = CrossAdsManager::Instance();
        // For a refused host ConfigUrl has no value and Preload gets an empty address; the test
        // with a plain http host goes this way.
        manager->Preload(CrossAdsManager::ConfigUrl(CrossAdsManager::kAndroidPath).value_or(""), "",
                         [&answers](const CrossAdsConfig* config) { answers.push_back(config != nullptr); });
        testsupport::StepUntilReal(host, [&answers] { return !answers.empty(); });
        // The condition is never true, so this steps for the whole of settle. It gives a second
        // answer, as in the offline case, and the image downloads time to arrive before the run is
        // judged.
        testsupport::StepUntilReal(
            host, [] { return false; }, settle);
        return answers;
    }
    // Filters by extension because the cached document, Config.txt, lies in the same folder.
    static size_t PngFiles() {
        size_t count = 0;
        for (const auto& entry :
             std::filesystem::directory_iterator(CrossAdTextureInfo::GetCacheFolderPath()))
            count += entry.path().extension() == ".png";
        return count;
    }
    static std::string CachedDocument() { return CrossAdTextureInfo::GetCacheFolderPath() + "/Config.txt"; }

    engine::testing::TestHost host;
};

// Fills in nothing but the weight, as the rotation test compares indices and needs no titles or
// images.
std::vector<AdsItem> Weighted(std::initializer_list<float> weights) {
    std::vector<AdsItem> items;
    for (float w : weights) {
        AdsItem item;
        item.percentage = w;
        items.push_back(item);
    }
    return items;
}
} // namespace

// Takes the cache through its states: none, found without a reload time, still fresh, and due. The
// request counts 1, 2, 2 and 3 tell which runs went to the network.
TEST_F(CrossPromotion, TheDocumentIsCachedAndReloadedWhenDue) {
    PromotionHost promo;
    promo.document = json{{"changeAdsDuration", 5},
                          {"adsList", {App("alpha", 60, promo.Base()), App("beta", 40, promo.Base())}}}
                         .dump();
    const std::string path = std::string("/") + CrossAdsManager::kAndroidPath;

    EXPECT_EQ(Run(), std::vector<bool>{true});
    EXPECT_EQ(promo.Hits(path), 1);
    EXPECT_TRUE(std::filesystem::exists(CachedDocument()));
    EXPECT_EQ(engine::SettingsStore::GetInt(TxtDownloader::kExistKey), 1);
    EXPECT_FALSE(engine::SettingsStore::HasKey(TxtDownloader::kReloadKey))
        << "set only when a cache is found";
    ASSERT_NE(CrossAdsManager::Existing()->Config(), nullptr);
    EXPECT_EQ(CrossAdsManager::Existing()->Config()->adsList->size(), 2u);
    EXPECT_EQ(CrossAdsManager::Existing()->nextInterAds->adsTitle, "alpha") << "the largest weight first";
    // Floating images and icons are kept on disk; banners only when a loader asks.
    EXPECT_TRUE(std::filesystem::exists(CrossAdTextureInfo(promo.Base() + "/img/alpha_float.png").filePath));
    EXPECT_TRUE(std::filesystem::exists(CrossAdTextureInfo(promo.Base() + "/img/beta_icon.png").filePath));

    // The second run finds the cache: the missing reload time counts as long ago, so it downloads again.
    EXPECT_EQ(Run(), std::vector<bool>{true});
    EXPECT_EQ(promo.Hits(path), 2);
    EXPECT_TRUE(engine::SettingsStore::HasKey(TxtDownloader::kReloadKey));
    // Within 72 hours the cached copy serves.
    engine::WallClock::Advance(71 * 3600);
    EXPECT_EQ(Run(), std::vector<bool>{true});
    EXPECT_EQ(promo.Hits(path), 2);
    // 71 + 2 = 73 hours since the second run stored the reload time, past the limit of 72. The
    // cached run in between must not have renewed that time, or only 2 hours would have passed and
    // nothing would be downloaded.
    engine::WallClock::Advance(2 * 3600);
    Run();
    EXPECT_EQ(promo.Hits(path), 3);
}

// The cache folder is cleared when a downloaded document has a higher version than the cached one.
// A planted file that no advert refers to shows whether that happened.
TEST_F(CrossPromotion, ARaisedCacheVersionClearsTheImages) {
    PromotionHost promo;
    promo.document =
        json{{"clearCachedVersion", 1}, {"adsList", {App("alpha", 1, promo.Base(), false)}}}.dump();
    Run();
    auto plant = [] {
        std::ofstream(CrossAdTextureInfo::GetCacheFolderPath() + "/old.png") << "x";
        return CrossAdTextureInfo::GetCacheFolderPath() + "/old.png";
    };
    std::string planted = plant();
    Run(); // the same version again (the first cache found is reloaded at once)
    EXPECT_TRUE(std::filesystem::exists(planted)) << "an equal version deletes nothing";
    // Changing the served text has no effect while the cached copy is fresh, hence the jump of 73
    // hours before the next run.
    promo.document =
        json{{"clearCachedVersion", 2}, {"adsList", {App("alpha", 1, promo.Base(), false)}}}.dump();
    engine::WallClock::Advance(73 * 3600); // the next reload is due
    Run();
    EXPECT_FALSE(std::filesystem::exists(planted));
    // The cached copy must carry the new version too, as it is what a later run finds on disk.
    EXPECT_EQ(
        ZelJsonUtil::JsonToObject<CrossAdsConfig>(*engine::ReadFile(CachedDocument())).clearCachedVersion, 2);
}

TEST_F(CrossPromotion, WithoutNetworkTheBuiltInDocumentIsAppliedTwice) {
    engine::Http::SetReachabilityOverride(false);
    // An https address, so that the result comes from the missing network and not from the refusal
    // of other schemes that the next test covers.
    engine::SettingsStore::SetString(CrossAdsManager::kHostKey, "https://127.0.0.1:1/");
    EXPECT_EQ(Run(), (std::vector<bool>{true, true}));
    const CrossAdsConfig* config = CrossAdsManager::Existing()->Config();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->adsList->size(), 3u) << "the built-in apps";
    EXPECT_FALSE(std::filesystem::exists(CachedDocument())) << "the cache is neither read nor written";
}

TEST_F(CrossPromotion, AHostThatIsNotHttpsIsNeverAsked) {
    PromotionHost promo;
    std::string insecure = "http://example.com/";
    // Replaces the key that PromotionHost has just written, so this must come after its
    // construction.
    engine::SettingsStore::SetString(CrossAdsManager::kHostKey, insecure);
    EXPECT_FALSE(CrossAdsManager::ConfigUrl(CrossAdsManager::kAndroidPath));
    // A refused host gives one answer where the offline case gives two; both end with the three
    // built-in apps.
    EXPECT_EQ(Run(), std::vector<bool>{true}) << "the built-in document";
    EXPECT_EQ(CrossAdsManager::Existing()->Config()->adsList->size(), 3u);
}

// Weights set how often an index comes up in a cycle: with 3 and 1 the cycle is four picks long,
// index 0 three times and then index 1. Eight picks cover it twice and so show that it repeats.
TEST(CrossPromotionRotation, TheWeightedRotation) {
    struct Case {
        const char* name;
        std::vector<AdsItem> adverts;
        // Expected indices in order; -1 means that no advert could be picked.
        std::vector<int> picks;
    };
    const Case cases[] = {
        {"equal weights take turns, the earlier first", Weighted({1, 1}), {0, 1, 0, 1}},
        {"weights 3 and 1", Weighted({3, 1}), {0, 0, 0, 1, 0, 0, 0, 1}},
        {"zero weights are never picked", Weighted({0, 0}), {-1, -1}},
        {"a zero weight beside a picked one", Weighted({0, 2}), {1, 1}},
        {"an empty list", Weighted({}), {-1}},
    };
    for (const Case& c : cases) {
        // One timer per advert, shared by all picks of a case. They carry the progress of the
        // rotation from one pick to the next, so making them anew inside the loop would lose it.
        std::vector<float> timers(c.adverts.size(), 1.0f);
        std::vector<int> picks;
        for (size_t i = 0; i < c.picks.size(); ++i)
            picks.push_back(CrossAdsManager::WeightedPick(timers, c.adverts, 1));
        EXPECT_EQ(picks, c.picks) << c.name;
    }
}

// An empty list and a list whose only advert has weight 0 must come to the same: the manager has a
// config but no next advert.
TEST_F(CrossPromotion, NoPickableAdvertMeansNoNextAdvert) {
    PromotionHost promo;
    json zero = App("alpha", 0, promo.Base());
    for (json list : {json::array(), json::array({zero})}) {
        promo.document = json{{"adsList", list}}.dump();
        // Removes the mark of a cached document, so that each round starts like a first run and
        // downloads its own list.
        engine::SettingsStore::DeleteKey(TxtDownloader::kExistKey);
        Run();
        CrossAdsManager* manager = CrossAdsManager::Existing();
        EXPECT_FALSE(manager->nextInterAds.has_value()) << list.dump();
        // Loading without a next advert must be harmless: the call returns and the loader stays
        // idle.
        manager->LoadInterAd(false);
        EXPECT_FALSE(manager->mInterstitialAdLoader->isLoading) << "nothing to load";
    }
}

TEST_F(CrossPromotion, ASecondRequestForAnImageInFlightIsDropped) {
    PromotionHost promo;
    TextureDownloader* images = TextureDownloader::Instance();
    int first = 0, second = 0, third = 0;
    std::string url = promo.Base() + "/img/solo.png";
    images->GetCachedOrLoadTexture(
        url, [&](const CrossAdTextureInfo&) { ++first; }, true);
    // No frame has been stepped yet, so the first request is still under way. This callback is
    // dropped and not queued: it stays uncalled even after the image arrives.
    images->GetCachedOrLoadTexture(
        url, [&](const CrossAdTextureInfo&) { ++second; }, true);
    ASSERT_TRUE(testsupport::StepUntilReal(host, [&] { return first == 1; }));
    EXPECT_EQ(second, 0);
    EXPECT_EQ(promo.Hits("/img/solo.png"), 1);
    // The callback runs inside this call, as third is checked with no step between. It counts only
    // if a texture came with it.
    images->GetCachedOrLoadTexture(
        url, [&](const CrossAdTextureInfo& info) { third += info.texture != nullptr; }, true);
    EXPECT_EQ(third, 1) << "from memory, at once";
    // The cache folder removed while the game runs: the next request makes it again.
    std::filesystem::remove_all(CrossAdTextureInfo::GetCacheFolderPath());
    int fourth = 0;
    images->GetCachedOrLoadTexture(
        promo.Base() + "/img/other.png", [&](const CrossAdTextureInfo&) { ++fourth; }, true);
    ASSERT_TRUE(testsupport::StepUntilReal(host, [&] { return fourth == 1; }));
    // The one file is other.png: solo.png went with the folder, and nothing here writes it again.
    EXPECT_EQ(PngFiles(), 1u);
}

// Covers the two limits on a house advert, one for the run and one kept in the settings store for
// the installation, together with the random draw by percentage.
TEST(HouseAdCaps, PercentagesAndStoredCounts) {
    engine::testing::TestHost host;
    CrossAdsConfig config;
    config.houseAdMaxShowTimeInOneSession = 5;
    config.houseAdMaxShowTimeInGame = 3;
    struct Case {
        float percentage;
        int storedCount;
        // A negative number marks the case whose draws are random and are judged within a
        // tolerance.
        int expectShown; // of 200 draws
    };
    // In the last case the stored count of 3 has reached houseAdMaxShowTimeInGame, so nothing is
    // shown even at 100%.
    for (Case c : {Case{0, 0, 0}, Case{100, 0, 200}, Case{50, 0, -1}, Case{100, 3, 0}}) {
        config.houseAdShowPercentage = c.percentage;
        engine::SettingsStore::SetInt(std::string(HouseAdShowConfig::kStoreKeyPrefix) + "com.x",
                                      c.storedCount);
        HouseAdShowConfig caps("com.x", config);
        int shown = 0;
        for (int i = 0; i < 200; ++i)
            shown += caps.IsShouldShowAd();
        // For 50% the middle is 200 * 49 / 99, which integer division makes 98, so 68 to 128 shows
        // pass.
        if (c.expectShown >= 0)
            EXPECT_EQ(shown, c.expectShown) << c.percentage << "% with " << c.storedCount << " shown";
        else
            EXPECT_NEAR(shown, 200 * 49 / 99, 30) << "50% passes for draws 1 to 49";
        // IsOutOfTurn looks at the caps and not at the percentage: the 0% case shows nothing and
        // still is not out of turn. Passing draws use up no cap either, since 200 of them leave
        // the session cap of 5 unreached; only MarkShowSuccess counts.
        EXPECT_EQ(caps.IsOutOfTurn(), c.storedCount >= 3);
    }
    // Counting shows: the installation's count is stored, the run's reaches its cap.
    config.houseAdMaxShowTimeInGame = 100;
    // With 100 allowed for the installation and 2 for the run, two marked shows can reach only the
    // run's cap.
    config.houseAdMaxShowTimeInOneSession = 2;
    engine::SettingsStore::SetInt(std::string(HouseAdShowConfig::kStoreKeyPrefix) + "com.x", 0);
    HouseAdShowConfig caps("com.x", config);
    caps.MarkShowSuccess();
    caps.MarkShowSuccess();
    EXPECT_TRUE(caps.IsOutOfTurn());
    EXPECT_EQ(engine::SettingsStore::GetInt(std::string(HouseAdShowConfig::kStoreKeyPrefix) + "com.x"), 2);

    // A package that is not in adsList is out of turn from the start, and marking it as shown is
    // ignored, so no key is stored for it. The 100% set below keeps chance out of these checks.
    AdsItem listed, stranger;
    listed.packageName = "com.listed";
    stranger.packageName = "com.stranger";
    config.adsList = std::vector<AdsItem>{listed};
    config.houseAdShowPercentage = 100;
    InterAdShowHandler handler(config);
    EXPECT_FALSE(handler.IsOutOfTurn(listed));
    EXPECT_TRUE(handler.IsOutOfTurn(stranger));
    EXPECT_FALSE(handler.IsShouldShowAd(stranger));
    handler.MarkShowSuccess(stranger);
    EXPECT_FALSE(
        engine::SettingsStore::HasKey(std::string(HouseAdShowConfig::kStoreKeyPrefix) + "com.stranger"));
}

TEST_F(CrossPromotion, TheFloatingIconPlacesItselfOnceEveryTenMinutesAndSkipsAMissingImage) {
    PromotionHost promo;
    json missing = App("missing", 60, promo.Base());
    promo.document =
        json{{"changeAdsDuration", 1}, {"adsList", {missing, App("beta", 10, promo.Base())}}}.dump();
    struct Case {
        engine::Vector2Int screen;
        engine::Vector2 place;
    };
    // Kept so that it can be put back after the loop, as the screen size is global.
    const engine::Vector2Int screen = engine::Device::ScreenSize();
    for (Case c : {Case{{1080, 2340}, {110, 120}}, Case{{1080, 1920}, {110, 110}}}) {
        engine::Device::SetScreenSize(c.screen);
        Run();
        CrossAdsManager* manager = CrossAdsManager::Existing();
        FloatAdManager* icon = FloatAdManager::Existing();
        ASSERT_NE(icon, nullptr);
        // Forgets the last show, so that the 600 s limit does not hold back the call below.
        icon->lastShowTime = 0;
        manager->ShowFloatAds();
        EXPECT_EQ(icon->floatAdRectTransform->anchoredPosition(), c.place);
        EXPECT_EQ(icon->floatAdRectTransform->sizeDelta(), (engine::Vector2{120, 120}));
        // The tilt may go either way. The check takes -10 and not 350, so it relies on the angle
        // coming back as it was set.
        float tilt = icon->adsIcon->transform()->localEulerAngles().z;
        EXPECT_TRUE(tilt == 10 || tilt == -10);
        // A second call within 600 s changes nothing, even after a hide.
        CrossAdsManager::HideFloatAds();
        // These arguments differ from the defaults, so the icon would move if the call got
        // through.
        manager->ShowFloatAds({300, 300}, {50, 50}, 45);
        EXPECT_EQ(icon->floatAdRectTransform->anchoredPosition(), c.place);
        EXPECT_FALSE(icon->isEnabled);
    }
    engine::Device::SetScreenSize(screen);
    // Shown again: the first pick is random; a missing image is skipped at the next change.
    FloatAdManager* icon = FloatAdManager::Existing();
    icon->lastShowTime = 0;
    CrossAdsManager::Existing()->ShowFloatAds();
    // The random first pick may be the missing advert, so beta can need a change or more to
    // appear. The changeAdsDuration of 1 keeps that wait well within the limit of 6.
    ASSERT_TRUE(testsupport::StepUntilReal(
        host, [&] { return icon->adsItem && icon->adsItem->adsTitle == "beta"; }, 6));
    EXPECT_TRUE(icon->floatAdButton->activeSelf());
    EXPECT_FALSE(icon->isWaitingTextureLoaded);
}

// The heavier advert comes first, but its images answer 404, so it never gets ready and showing it
// fails. The failure count goes to 1, then back to 0 as the second failure moves on to beta.
TEST_F(CrossPromotion, TheSecondFailedHouseAdvertMovesToTheNextWithAForcedReload) {
    PromotionHost promo;
    engine::SettingsStore::SetInt(engine::DesktopAppPlatform::kApiLevelKey, 28);
    // 100% and caps of 5 take chance and limits out of play, so that only the missing image stops
    // a show.
    json config = {{"enableHourseVideoAd", true},
                   {"houseAdShowPercentage", 100},
                   {"houseAdMaxShowTimeInOneSession", 5},
                   {"houseAdMaxShowTimeInGame", 5},
                   {"changeAdsDuration", 1},
                   {"adsList", {App("missing", 60, promo.Base()), App("beta", 40, promo.Base())}}};
    promo.document = config.dump();
    Run();
    CrossAdsManager* manager = CrossAdsManager::Existing();
    ASSERT_EQ(manager->nextInterAds->adsTitle, "missing");
    EXPECT_FALSE(manager->ShowInterAd({}));
    EXPECT_EQ(manager->tryShowInterAdFaildCount, 1);
    EXPECT_FALSE(manager->ShowInterAd({}));
    EXPECT_EQ(manager->tryShowInterAdFaildCount, 0);
    EXPECT_EQ(manager->nextInterAds->adsTitle, "beta");
    EXPECT_EQ(manager->mInterstitialAdLoader->mConfig.adsTitle, "beta") << "loaded at once, forced";
    ASSERT_TRUE(testsupport::StepUntilReal(host, [&] { return manager->mInterstitialAdLoader->IsReady(); }));
    EXPECT_TRUE(manager->ShowInterAd({}));
    // The show is counted under beta's own package name; the failed tries before it were for
    // another package.
    EXPECT_EQ(
        engine::SettingsStore::GetInt(std::string(HouseAdShowConfig::kStoreKeyPrefix) + "com.example.beta"),
        1);

    // Below API level 21 nothing is due.
    engine::SettingsStore::SetInt(engine::DesktopAppPlatform::kApiLevelKey, 20);
    EXPECT_FALSE(manager->IsShouldShowInterHouseAd());
}

// The wanted height is 360. In the first case a webm stream of that height comes first in the list
// and is passed over for the mp4 behind it.
TEST(HouseVideoStreams, OnlyAPlainMp4StreamOfTheWantedHeightIsPlayed) {
    engine::testing::TestHost host;
    testsupport::RegistryInEmptyScene(host);
    using Stream = engine::VideoStreams::Stream;
    struct Case {
        const char* name;
        std::vector<Stream> streams;
        std::string url;
        // True only when the matching stream needs the player code. A list without a match also
        // leaves the address empty, but the video is not ignored.
        bool ignored;
    };
    const Case cases[] = {
        {"a plain 360p stream",
         {{"webm", 360, 243, false, "https://v/a"}, {"mp4", 360, 18, false, "https://v/b"}},
         "https://v/b",
         false},
        {"one that needs the host's player code", {{"mp4", 360, 18, true, "https://v/c"}}, "", true},
        {"no mp4 of that height", {{"mp4", 720, 22, false, "https://v/d"}}, "", false},
        {"no stream at all", {}, "", false},
    };
    for (const Case& c : cases) {
        // A new loader for each case, since the address and the ignore mark stay with the object.
        auto* loader = engine::GameObject::Create("Loader")->AddComponent<VideoAdLoader>();
        loader->FinishLoadingUrls(c.streams);
        EXPECT_EQ(loader->videoUrl, c.url) << c.name;
        EXPECT_EQ(loader->EgnoreThisVideo(), c.ignored) << c.name;
        // Readiness needs the icon as well as an address. Setting the icon by hand leaves the
        // address to decide.
        loader->isIconLoaded = true;
        EXPECT_EQ(loader->IsReady(), !c.url.empty()) << c.name;
    }
}

TEST(PluginLogger, TheScreenHoldsFiftyLinesBeforeItStartsOver) {
    engine::testing::TestHost host;
    testsupport::RegistryInEmptyScene(host);
    ZelDebug::LogMessage("first");
    ZelDebug* logger = ZelDebug::Instance();
    EXPECT_TRUE(logger->logMessage.empty()) << "nothing on screen while the log is off";
    logger->enableLog = true;
    // A newline goes in front of each line, the first included, so 49 lines leave 49 newlines. The
    // 50th empties the text before it is added, which leaves one newline and its own words.
    for (int i = 1; i <= 49; ++i)
        ZelDebug::LogMessage("line " + std::to_string(i));
    EXPECT_EQ(std::count(logger->logMessage.begin(), logger->logMessage.end(), '\n'), 49);
    ZelDebug::LogMessage("fiftieth");
    EXPECT_EQ(logger->logMessage, "\nfiftieth") << "the 50th line starts the screen over";
    // With these flags the message replaces what is on screen and gets no newline in front.
    ZelDebug::LogMessage("clean", true, false);
    EXPECT_EQ(logger->logMessage, "clean");
}
