/*
 * Boots the game to its home screen against a loopback server that supplies the promotion data,
 * then takes one test through four promotional views. Each view is brought to a settled state,
 * captured as a picture, and judged by counting pixels of known colours inside a widget's screen
 * area. The views share one booted game and its image cache, so their order matters: the
 * interstitial and the list are closed before the next view opens, and pictures must be in the
 * cache before the interstitial receives them.
 */
#include "ui/home_fixture.h"

#include "core/Static.h"
#include "online/platform/RatingController.h"
#include "online/plugin/CrossAdsManager.h"
#include "online/plugin/FloatAdManager.h"
#include "online/plugin/InterstitialAds.h"
#include "online/plugin/MoreAdsControllerPopup.h"
#include "online/plugin/TextureDownloader.h"
#include "shell/LayerManager.h"
#include "support/LocalGameServer.h"
#include "support/LocalHttpServer.h"

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/Http.h"
#include "engine/net/Picture.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

using namespace QOVPlugins;
using testsupport::Rgb;

namespace {
// The green is the colour of every picture the loopback server hands out, so green pixels inside a
// widget show that a download reached the screen.
const Rgb kPromotionScreensWhite{255, 255, 255}, kPromotionScreensPanel{0x1b, 0x22, 0x38},
    kFrame{0xff, 0xb7, 0x4d}, kGreenish{0x40, 0xc0, 0x80};

// Builds an opaque square of one colour, 16 * 16 * 4 = 1024 bytes before encoding. With a single
// colour, stretching the picture to any size leaves pixels that still match exactly.
std::string PromotionScreensPng(Rgb colour) {
    engine::Picture picture;
    picture.width = picture.height = 16;
    for (int i = 0; i < 16 * 16; ++i)
        picture.rgba.insert(picture.rgba.end(),
                            {static_cast<uint8_t>(colour.r), static_cast<uint8_t>(colour.g),
                             static_cast<uint8_t>(colour.b), 255});
    std::vector<uint8_t> png = picture.EncodePng();
    return std::string(png.begin(), png.end());
}

// The game from start-up to its home scene with the cross-promotion served on loopback.
struct PromotionScreens : HomeFixture {
    testsupport::LocalHttpServer promo;
    void SetUp() override {
        // One handler takes every path: the promotion document is served at its own path, and
        // whatever else is asked for gets the green picture, so new image names need no new route.
        promo.server().Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            if (request.path == std::string("/") + CrossAdsManager::kAndroidPath)
                response.set_content(Document(), "application/octet-stream");
            else
                response.set_content(PromotionScreensPng(kGreenish), "image/png");
        });
        promo.Start();
        // The server has to be started before its address can be stored, and the address has to be
        // stored before the boot that follows reads it.
        engine::SettingsStore::SetString(CrossAdsManager::kHostKey, promo.Url("/"));
        // Reachability is forced on so that the outcome does not depend on the network of the
        // machine running the test.
        engine::Http::SetReachabilityOverride(true);
        BootHome([](DataKeeper& keeper) { keeper.SetCurrentLevelUnlock(Static::maxLevel); });
        ASSERT_TRUE(testsupport::StepUntilReal(host, [] {
            // The manager, its config and the list come into being one after another while the
            // game runs, so each is checked before the next is touched. Two is the number of apps
            // in Document().
            CrossAdsManager* ads = CrossAdsManager::Existing();
            return ads && ads->Config() && ads->Config()->adsList && ads->Config()->adsList->size() == 2;
        }));
        host.EnableDrawing();
    }
    void TearDown() override {
        // Requests and the reachability override are static state that would carry over into the
        // next test. Cancelling here also comes before the fixture's members, the loopback server
        // among them, are destroyed.
        engine::Http::CancelAll();
        engine::Http::SetReachabilityOverride(std::nullopt);
    }
    std::string Document() const {
        auto app = [this](const std::string& name, const std::string& file, float weight) {
            // The three image addresses differ for each app, so each picture is requested and
            // looked up under its own key although the bytes are alike.
            return nlohmann::json{{"percentage", weight},
                                  {"adsTitle", name},
                                  {"adsDescription", "A space game by the same studio"},
                                  {"floatAdsImageUrl", promo.Url("/img/" + file + "_float.png")},
                                  {"banerAdsImageUrl", promo.Url("/img/" + file + "_banner.png")},
                                  {"adsIconUrl", promo.Url("/img/" + file + "_icon.png")},
                                  {"adsUrl", "https://store.example.com/" + file},
                                  {"packageName", "com.example." + file},
                                  {"adsRate", "4.7"},
                                  {"enableMoreGame", true}};
        };
        // The JSON library turns a braced list into an object only when each entry is a pair
        // starting with a string. The outer list qualifies; the two apps are objects themselves,
        // so adsList becomes an array.
        return nlohmann::json{
            {"changeAdsDuration", 1},
            {"adsList", {app("Nebula Drift", "nebula", 60), app("Orbit Builder", "orbit", 40)}}}
            .dump();
    }
    // The frame as PNG; kept in $STARLANE_SHOTS too when that is set.
    std::unique_ptr<testsupport::ScreenshotImage> Shot(const std::string& name) {
        host.Step(2);
        auto file = host.dataPath() / (name + ".png");
        EXPECT_TRUE(host.Screenshot(file));
        // The directory must already exist: this form of copy_file throws when it cannot copy,
        // which fails the test.
        if (const char* keep = std::getenv("STARLANE_SHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        return std::make_unique<testsupport::ScreenshotImage>(file);
    }
    static engine::Rect AreaOf(const std::string& name) { return AreaOf(Find(name)->transform()); }
    // The transform must be a RectTransform, since the cast gives null for any other kind.
    static engine::Rect AreaOf(engine::Transform* t) {
        return dynamic_cast<engine::RectTransform*>(t)->screenRect();
    }
};
} // namespace

TEST_F(PromotionScreens, TheFloatingIconTheHouseInterstitialTheMoreGamesListAndTheRatingPopup) {
    // The floating icon, as a result popup asks for it.
    Singleton<CrossAdsManager>::Instance()->ShowFloatAds();
    FloatAdManager* icon = FloatAdManager::Existing();
    // The wait runs in real time because the promotion arrives over a socket, which stepping the
    // game clock alone does not hurry.
    ASSERT_TRUE(testsupport::StepUntilReal(host, [&] { return icon->adsItem.has_value(); }));
    {
        auto shot = Shot("floating_icon");
        engine::Rect area = AreaOf("FloatAdButton");
        EXPECT_GT(shot->Count(area, kFrame), 300) << "the icon's frame";
        EXPECT_GT(shot->Count(area, kGreenish), 3000) << "the promoted app's picture";
    }

    // The house interstitial, with its banner and icon from the image cache.
    CrossAdsManager* manager = CrossAdsManager::Existing();
    // This refers into the manager's own config, so it is good only while that list stays in
    // place.
    const AdsItem& item = (*manager->Config()->adsList)[0];
    TextureDownloader* images = TextureDownloader::Instance();
    // Only the banner is asked for here. The wait below also needs the icon, which has to reach
    // the cache by another route.
    images->GetCachedOrLoadTexture(item.banerAdsImageUrl, {}, true);
    ASSERT_TRUE(testsupport::StepUntilReal(host, [&] {
        return images->IsTextureDownloaded(item.banerAdsImageUrl) &&
               images->IsTextureDownloaded(item.adsIconUrl);
    }));
    InterstitialAds* interstitial = InterstitialAds::Instance();
    ASSERT_NE(interstitial, nullptr);
    interstitial->ShowInterstitalAds(item, images->GetCachedTexture(item.banerAdsImageUrl),
                                     images->GetCachedTexture(item.adsIconUrl), {});
    host.StepSeconds(0.5);
    {
        auto shot = Shot("house_interstitial");
        EXPECT_GT(shot->Count(AreaOf(interstitial->transform()->Find("Panel")), kPromotionScreensPanel),
                  30000)
            << "the panel";
        // More than 100000 green pixels is an area larger than 316 by 316, so the 16 by 16 picture
        // must have been stretched over the banner.
        EXPECT_GT(shot->Count(AreaOf(interstitial->banner->transform()), kGreenish), 100000) << "the banner";
        EXPECT_GT(shot->Count(AreaOf(interstitial->title->transform()), kPromotionScreensWhite), 200)
            << "the title";
    }
    interstitial->OnClickCloseWithCallback();
    host.StepSeconds(0.5);

    // The more-games list: one row per listed app.
    MoreAdsControllerPopup* more = MoreAdsControllerPopup::Instance();
    ASSERT_NE(more, nullptr);
    more->Show();
    // The rows need not exist when Show returns, so the object named "1" is awaited before the
    // rows are counted.
    ASSERT_TRUE(testsupport::StepUntilReal(host, [] { return Find("1") != nullptr; }));
    host.StepSeconds(0.5);
    {
        auto shot = Shot("more_games");
        EXPECT_EQ(more->scrollViewContent->childCount(), 2);
        engine::Transform* panel = more->transform()->Find("Panel");
        EXPECT_GT(shot->Count(AreaOf(panel), kPromotionScreensPanel), 30000) << "the panel";
        EXPECT_GT(shot->Count(AreaOf(panel->Find("Title")), kPromotionScreensWhite), 300)
            << "the list's title";
        EXPECT_GT(shot->Count(AreaOf(more->scrollViewContent->GetChild(0)), {0x26, 0x32, 0x66}), 20000)
            << "the first row";
    }
    more->Hide();
    host.StepSeconds(0.5);

    // The rating popup over the home screen.
    LayerManager::instance()->AddLayerTemplate<RatingController>(RatingController::kTemplate);
    // The layer is created from the template registered just before, so the two calls cannot
    // change places.
    LayerManager::CreateLayer<RatingController>()->Show(LAYER_TYPE::POPUP);
    host.StepSeconds(0.5);
    {
        auto shot = Shot("rating");
        EXPECT_GT(shot->Count(AreaOf("RatePanel"), kPromotionScreensPanel), 30000) << "the panel";
        EXPECT_GT(shot->Count(AreaOf("Stars"), {0x45, 0x5a, 0x64}), 2000) << "five unlit stars";
        EXPECT_GT(shot->Count(AreaOf("RatePanel"), kPromotionScreensWhite), 800) << "the title and message";
    }
}
