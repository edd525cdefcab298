/*
 * Chooses, loads and shows promoted adverts according to a configuration document. The document
 * comes from memory, a cache file, a download or, failing these, a bundled default; ApplyConfig
 * then drops installed apps, requests the images and picks the first advert. From there two paths
 * share the two loaders: ShowInterAd follows a weighted pick, while the advert list simply goes
 * round in order. In both, a pick must be loaded before it can be shown, and a flag remembers
 * which loader holds it.
 */
#include "online/plugin/CrossAdsManager.h"

#include "online/platform/PackageUtils.h"
#include "online/plugin/FloatAdManager.h"
#include "online/plugin/InterstitialAdLoader.h"
#include "online/plugin/TextureDownloader.h"
#include "online/plugin/TxtDownloader.h"
#include "online/plugin/VideoAdLoader.h"
#include "online/plugin/ZelNetworkUtils.h"

#include "engine/io/Device.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Random.h"
#include "engine/net/Http.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/services/AppPlatform.h"

#include <limits>

namespace QOVPlugins {

namespace {
constexpr const char* kSequence = "ShowSequenceInterAd";
constexpr float kNoKey = 2147483648.0f; // 2^31: a key this large never wins
constexpr int kTiltDraw = 100;
constexpr int kTiltAbove = 49;
} // namespace

// Gives nothing when no host is stored or its address is not allowed. A slash is added only if the
// host lacks one, so "h" and "h/" both turn "a.txt" into "h/a.txt".
std::optional<std::string> CrossAdsManager::ConfigUrl(const std::string& path) {
    std::string host = engine::SettingsStore::GetString(kHostKey);
    if (host.empty() || !engine::Http::IsAllowedAddress(host))
        return std::nullopt;
    if (host.back() != '/')
        host += '/';
    return host + path;
}

// The loaders are created here and used elsewhere without a null test, so this has to run before
// any load or show.
void CrossAdsManager::OnCreated() {
    mInterstitialAdLoader = gameObject()->AddComponent<InterstitialAdLoader>();
    mVideoAdLoader = gameObject()->AddComponent<VideoAdLoader>();
    mTxtDownloader = gameObject()->AddComponent<TxtDownloader>();
    TextureDownloader::Instance()->Init(kImageCacheHours, false);
    mTxtDownloader->Init(kCacheFile, kConfigReloadHours);
    FindOrLoadFloatAd();
    engine::DontDestroyOnLoad(gameObject());
}

void CrossAdsManager::Preload(const std::string& androidConfigFileUrl, const std::string&,
                              ConfigCallback callback) {
    // The flag keeps the load from being started twice. ApplyConfig clears it when no advert list
    // was obtained, which lets a later call go through the steps again.
    if (!isPreloadExcuted) {
        isPreloadExcuted = true;
        PreloadConfigAndTexture(androidConfigFileUrl, std::move(callback));
        return;
    }
    if (config && callback)
        callback(Config());
}

void CrossAdsManager::PreloadConfigAndTexture(const std::string& configFileUrl, ConfigCallback callback) {
    engine::Ref<CrossAdsManager> self(this);
    LoadConfig(configFileUrl, [self, callback](const CrossAdsConfig* loaded) {
        if (self)
            self->ApplyConfig(loaded, callback);
    });
}

// Tries the cheapest source first: the config in memory, then the cache file while it is fresh,
// then the network.
void CrossAdsManager::LoadConfig(const std::string& configFileUrl, ConfigCallback onAdsLoaded) {
    if (config) {
        if (onAdsLoaded)
            onAdsLoaded(Config());
        return;
    }
    if (mTxtDownloader->IsFileExit() && !mTxtDownloader->IsNeedReload()) {
        mTxtDownloader->ReadFromSDCard<CrossAdsConfig>(
            [onAdsLoaded](const std::optional<CrossAdsConfig>& cached) {
                // The pointer refers to the reader's own object and is good only during the call,
                // which is why ApplyConfig copies what it gets.
                if (onAdsLoaded)
                    onAdsLoaded(cached ? &*cached : nullptr);
            });
        return;
    }
    DownloadConfig(configFileUrl, std::move(onAdsLoaded));
}

void CrossAdsManager::DownloadConfig(const std::string& url, ConfigCallback onAdsLoaded) {
    if (!engine::Http::IsNetworkReachable() && onAdsLoaded)
        onAdsLoaded(nullptr);
    engine::Ref<CrossAdsManager> self(this);
    ZelNetworkUtils::DownloadTxt<CrossAdsConfig>(
        *this, url,
        [self, onAdsLoaded](const CrossAdsConfig& downloaded) {
            if (self)
                self->AfterDownload(downloaded, onAdsLoaded);
        },
        [onAdsLoaded](const std::string&) {
            // A null result is not the end: ApplyConfig answers it with the bundled default.
            if (onAdsLoaded)
                onAdsLoaded(nullptr);
        });
}

// The old cache file has to be read before the new document overwrites it, or the version
// comparison would see the new number on both sides.
void CrossAdsManager::AfterDownload(const CrossAdsConfig& downloaded, const ConfigCallback& onAdsLoaded) {
    // Holds its own copies of the document and the callback, since it may run after this method
    // has returned.
    auto keep = [self = engine::Ref<CrossAdsManager>(this), downloaded, onAdsLoaded] {
        if (!self)
            return;
        self->mTxtDownloader->WriteSDCard(ZelJsonUtil::ObjectToJson(downloaded));
        if (onAdsLoaded)
            onAdsLoaded(&downloaded);
    };
    if (!mTxtDownloader->IsFileExit()) {
        keep();
        return;
    }
    mTxtDownloader->ReadFromSDCard<CrossAdsConfig>(
        [downloaded, keep](const std::optional<CrossAdsConfig>& cached) {
            // A cached 3 and a downloaded 4 restart the image cache with the flag that OnCreated
            // leaves false; equal numbers leave it alone. An unreadable cache file skips the test,
            // and the download is still stored.
            if (cached && downloaded.clearCachedVersion > cached->clearCachedVersion)
                TextureDownloader::Instance()->Init(kImageCacheHours, true);
            keep();
        });
}

void CrossAdsManager::ApplyConfig(const CrossAdsConfig* loaded, const ConfigCallback& callback) {
    if (loaded)
        config = *loaded;
    else
        config = ZelJsonUtil::ReadJsonFromResources<CrossAdsConfig>(kDefaultConfig);
    // A document without a list counts as a failed preload, though the callback below still runs.
    if (config && config->adsList) {
        mInterAdShowHandler.emplace(*config);
        engine::SettingsStore::SetString("countryIpUrl", config->countryIpUrl);
        std::vector<AdsItem> notInstalled = ParseNotInstallAdList();
        std::vector<AdsItem> floating = ParseFloatAdList(notInstalled);
        if (!notInstalled.empty())
            CheckDownloadAdTexture(notInstalled, showedInterAdTimers, cachedAdList);
        if (!floating.empty()) {
            // The floating icon gets timers of its own, so its turns do not shift those of the
            // full-screen adverts.
            std::vector<float> floatTimers;
            std::vector<AdsItem> floatList;
            CheckDownloadAdTexture(floating, floatTimers, floatList);
            FindOrLoadFloatAd();
            if (floatAdsManager)
                floatAdsManager->Init(*config, std::move(floatList), std::move(floatTimers));
        }
        // Only chooses the advert; loading its picture or video is left to LoadInterAd.
        PickNextInterAd();
    } else {
        isPreloadExcuted = false;
    }
    if (callback)
        callback(Config());
}

// Looks for the icon in three places: the reference held, an object already in the scene, then a
// new copy from the template. A missing template leaves the reference empty, so callers test it.
void CrossAdsManager::FindOrLoadFloatAd() {
    if (floatAdsManager)
        return;
    floatAdsManager = engine::FindObjectOfType<FloatAdManager>(true);
    if (floatAdsManager)
        return;
    const engine::Template* source = engine::Templates::Load(FloatAdManager::kTemplate);
    if (!source)
        return;
    engine::GameObject* icon = engine::Instantiate(*source);
    floatAdsManager = icon->GetComponent<FloatAdManager>();
    FindAndAssignParentForAd(icon->transform());
}

void CrossAdsManager::FindAndAssignParentForAd(engine::Transform* child) {
    // The canvas is made once and survives scene changes, so later icons share it.
    if (!parentCanvas) {
        const engine::Template* source = engine::Templates::Load(kCanvasTemplate);
        if (!source)
            return;
        engine::GameObject* canvas = engine::Instantiate(*source);
        engine::DontDestroyOnLoad(canvas);
        parentCanvas = canvas->transform();
    }
    child->SetParent(parentCanvas.get(), false);
}

// Filters on each call, so an app installed since the last document was applied drops out. The
// result is empty when there is no config or no list.
std::vector<AdsItem> CrossAdsManager::ParseNotInstallAdList() const {
    std::vector<AdsItem> list;
    if (config && config->adsList)
        for (const AdsItem& item : *config->adsList)
            if (!PackageUtils::CheckInstalled(item.packageName))
                list.push_back(item);
    return list;
}

std::vector<AdsItem> CrossAdsManager::ParseFloatAdList(const std::vector<AdsItem>& list) {
    std::vector<AdsItem> floating;
    for (const AdsItem& item : list)
        if (!item.floatAdsImageUrl.empty())
            floating.push_back(item);
    return floating;
}

void CrossAdsManager::CheckDownloadAdTexture(const std::vector<AdsItem>& adList, std::vector<float>& timer,
                                             std::vector<AdsItem>& cached) {
    // The list and its timers are parallel and always replaced together; WeightedPick matches them
    // by index.
    cached = adList;
    // Starting at 1 rather than 0 matters: with 0 every key would be 0, and the first advert would
    // win whatever its weight.
    timer.assign(adList.size(), 1.0f);
    TextureDownloader* images = TextureDownloader::Instance();
    // These requests pass no callback; they fetch the images ahead of the moment they are shown.
    for (const AdsItem& item : adList) {
        if (!item.floatAdsImageUrl.empty())
            images->GetCachedOrLoadTexture(item.floatAdsImageUrl, {}, true);
        // An advert with a video needs no banner, so its banner image is not fetched.
        if (item.youtubeVideoId.empty() && !item.banerAdsImageUrl.empty())
            images->GetCachedOrLoadTexture(item.banerAdsImageUrl, {}, false);
        if (!item.adsIconUrl.empty())
            images->GetCachedOrLoadTexture(item.adsIconUrl, {}, true);
    }
}

// Picks the lowest timer divided by weight, then adds the step to the winner's timer, so adverts
// come up in proportion to their weights. With weights 2 and 1, timers at 1 and a step of 1, the
// keys 0.5 and 1 pick the first; then 1 and 1 tie and the first wins again; then 1.5 and 1 pick
// the second. Returns -1, with the timers untouched, if no advert has a positive weight.
int CrossAdsManager::WeightedPick(std::vector<float>& timers, const std::vector<AdsItem>& adverts,
                                  float step) {
    int best = -1;
    float bestKey = kNoKey;
    size_t count = std::min(timers.size(), adverts.size());
    for (size_t i = 0; i < count; ++i) {
        // A weight of 0 (or below) is never picked.
        if (adverts[i].percentage <= 0)
            continue;
        float key = timers[i] / adverts[i].percentage;
        // The strict comparison settles ties in favour of the earlier advert.
        if (key < bestKey) {
            bestKey = key;
            best = static_cast<int>(i);
        }
    }
    if (best >= 0)
        timers[static_cast<size_t>(best)] += step;
    return best;
}

int CrossAdsManager::GetNextAdIndex() {
    // With a step of 0 the timers stand still and the same advert keeps winning.
    return WeightedPick(showedInterAdTimers, cachedAdList, config ? config->changeAdsDuration : 0);
}

void CrossAdsManager::PickNextInterAd() {
    // Asking for the index also moves the winner's timer on, so each call uses up a turn.
    int index = GetNextAdIndex();
    // No advert can be picked: there is no next one, rather than an entry before the list's start.
    if (index < 0 || !config || !config->adsList || index >= static_cast<int>(config->adsList->size()))
        nextInterAds.reset();
    else
        nextInterAds = (*config->adsList)[static_cast<size_t>(index)];
}

// Sets showNextVideoAds along with the load, because ShowInterAd uses that flag to decide which
// loader to ask.
void CrossAdsManager::LoadInterAd(bool forceReload) {
    if (!nextInterAds)
        return;
    if (nextInterAds->youtubeVideoId.empty()) {
        showNextVideoAds = false;
        mInterstitialAdLoader->Load(*nextInterAds, forceReload);
    } else {
        showNextVideoAds = true;
        mVideoAdLoader->Load(*nextInterAds, forceReload);
    }
}

void CrossAdsManager::PickAndLoadNext(bool forceReload) {
    PickNextInterAd();
    LoadInterAd(forceReload);
}

int CrossAdsManager::GetSDKLevel() {
    return engine::AppPlatform::Current().ApiLevel();
}

// Takes the text after the last equals sign: "details?id=a.b" gives "a.b". An address without one
// comes back whole, and one ending in it gives an empty name.
std::string CrossAdsManager::ParsePackageName(const std::string& adsUrl) {
    size_t eq = adsUrl.rfind('=');
    return eq == std::string::npos ? adsUrl : adsUrl.substr(eq + 1);
}

void CrossAdsManager::ShowFloatAds() {
    FindOrLoadFloatAd();
    // A draw of up to 49 tilts the icon one way, a higher one the other.
    float rotation = engine::Random::Range(0, kTiltDraw) > kTiltAbove ? kTilt : -kTilt;
    engine::Vector2Int screen = engine::Device::ScreenSize();
    // This is integer division: a 1080 by 2340 screen gives 2, a 1080 by 1920 one gives 1. A width
    // of 0 gives 0 instead of dividing by it.
    int ratio = screen.x > 0 ? screen.y / screen.x : 0;
    ShowFloatAds(ratio >= kPortraitRatio ? kTallPos : kPos, kIconSize, rotation);
}

void CrossAdsManager::ShowFloatAds(engine::Vector2 atPos, engine::Vector2 size, float rotation) {
    FindOrLoadFloatAd();
    if (floatAdsManager)
        floatAdsManager->ShowAd(atPos, size, rotation);
}

void CrossAdsManager::HideFloatAds() {
    FloatAdManager* icon = FloatAdManager::Existing();
    // The manager's reference is overwritten even with null, so the next FindOrLoadFloatAd
    // searches again.
    if (CrossAdsManager* manager = Existing())
        manager->floatAdsManager = icon;
    if (icon)
        icon->isEnabled = false;
}

bool CrossAdsManager::IsShouldShowInterHouseAd() {
    if (GetSDKLevel() < kMinApiLevel || !mInterAdShowHandler || !nextInterAds)
        return false;
    // An advert out of turn is replaced, but this call still answers no; the new pick is judged at
    // the next one.
    if (mInterAdShowHandler->IsOutOfTurn(*nextInterAds)) {
        PickNextInterAd();
        return false;
    }
    return mInterAdShowHandler->IsShouldShowAd(*nextInterAds);
}

// Returns true once an advert has been started, not when it has closed. On false the callback is
// never called, so the caller has to carry on by itself.
bool CrossAdsManager::ShowInterAd(std::function<void()> animHideCompletedCallback) {
    if (!IsShouldShowInterHouseAd() || !config || !config->enableHourseVideoAd)
        return false;
    if (!showNextVideoAds) {
        if (mInterstitialAdLoader->IsReady()) {
            HideFloatAds();
            mInterstitialAdLoader->ShowAd(std::move(animHideCompletedCallback));
            // Has to come before PickAndLoadNext, which replaces nextInterAds with the following
            // advert.
            mInterAdShowHandler->MarkShowSuccess(*nextInterAds);
            PickAndLoadNext(false);
            return true;
        }
        ++tryShowInterAdFaildCount;
    } else if (mVideoAdLoader->EgnoreThisVideo()) {
        // A video to be passed over is not counted as a failure; the next advert is loaded and
        // this call still returns false.
        PickAndLoadNext(false);
    } else if (mVideoAdLoader->IsReady()) {
        HideFloatAds();
        engine::Ref<CrossAdsManager> self(this);
        // Copied because nextInterAds may name another advert by the time the video ends.
        AdsItem shown = *nextInterAds;
        mVideoAdLoader->ShowAd([self, shown, animHideCompletedCallback] {
            if (!self)
                return;
            if (self->mInterAdShowHandler)
                self->mInterAdShowHandler->MarkShowSuccess(shown);
            // The next advert is chosen before the caller's callback runs, but loaded only after
            // it.
            self->PickNextInterAd();
            if (animHideCompletedCallback)
                animHideCompletedCallback();
            self->LoadInterAd(false);
        });
        return true;
    } else {
        ++tryShowInterAdFaildCount;
    }
    // Failures add up across calls, and a successful show does not clear them here. At the limit
    // the stuck advert is given up and the next one is loaded with a forced reload.
    if (tryShowInterAdFaildCount >= kShowFailuresBeforeSkip) {
        tryShowInterAdFaildCount = 0;
        PickAndLoadNext(true);
    }
    return false;
}

void CrossAdsManager::ShowAdList() {
    // Cancels a running sequence first, so repeated calls do not leave several timers going. The
    // first advert is then tried at once instead of after a full interval.
    CancelInvoke(kSequence);
    ShowSequenceInterAd();
    InvokeRepeating(kSequence, kListEvery, kListEvery, [this] { ShowSequenceInterAd(); });
}

void CrossAdsManager::HideAdList() {
    CancelInvoke(kSequence);
}

void CrossAdsManager::ShowNexInterAdItemList() {
    if (cachedAdList.empty())
        return;
    // The list keeps its own position, flag and failure count, apart from those of ShowInterAd,
    // but it loads into the same two loaders.
    if (mVideoAdLoader->EgnoreThisVideo()) {
        PreloadNexInterAdItemList(false);
    } else if (showNextListItemVideoAds ? mVideoAdLoader->IsReady() : mInterstitialAdLoader->IsReady()) {
        if (showNextListItemVideoAds)
            mVideoAdLoader->ShowAd({});
        else
            mInterstitialAdLoader->ShowAd([] {});
        // Loads the following item straight after showing this one, so it can be ready at the next
        // tick.
        PreloadNexInterAdItemList(false);
    } else if (++tryShowAdInterAdListFaildCount == kShowFailuresBeforeSkip) {
        // The count is never reset, so the list forces a reload this once only.
        PreloadNexInterAdItemList(true);
    }
}

// Goes round the list in order and ignores the weights: three items give 0, 1, 2, 0.
void CrossAdsManager::PreloadNexInterAdItemList(bool forceReload) {
    if (cachedAdList.empty())
        return;
    // Tested before the index is used, which also covers a list that has become shorter since the
    // last call.
    if (nextInterAdListItemIndex >= static_cast<int>(cachedAdList.size()))
        nextInterAdListItemIndex = 0;
    const AdsItem& item = cachedAdList[static_cast<size_t>(nextInterAdListItemIndex++)];
    nextInterAdListItem = item;
    showNextListItemVideoAds = !item.youtubeVideoId.empty();
    if (showNextListItemVideoAds)
        mVideoAdLoader->Load(item, forceReload);
    else
        mInterstitialAdLoader->Load(item, forceReload);
}

} // namespace QOVPlugins
