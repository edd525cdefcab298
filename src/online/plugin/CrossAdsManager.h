#pragma once

#include "online/plugin/AdsItem.h"
#include "online/plugin/CrossAdsConfig.h"
#include "online/plugin/InterAdShowHandler.h"
#include "online/plugin/Singleton.h"

#include "engine/math/Vector.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace QOVPlugins {

class FloatAdManager;
class InterstitialAdLoader;
class TxtDownloader;
class VideoAdLoader;

// The cross-promotion: loads the document (cached for 72 hours, the built-in default when nothing can be
// had), preloads its images, chooses the house adverts by weight and shows the floating icon, the house
// interstitial and video, and the list mode. The document's host is a setting, empty by default.
class CrossAdsManager : public Singleton<CrossAdsManager> {
public:
    using ConfigCallback = std::function<void(const CrossAdsConfig*)>;

    static constexpr const char* kName = "CrossAdsManager";
    static constexpr const char* kHostKey = "cross_ads_config_host";
    static constexpr const char* kAndroidPath = "CrossAdsConfigAndroid_morva_2.txt";
    static constexpr const char* kIosPath = "CrossAdsConfigIOS_morva_2.txt";
    static constexpr const char* kDefaultConfig = "Data/Configs/DefaultConfig_Android";
    static constexpr const char* kCanvasTemplate = "Canvas";
    static constexpr const char* kCacheFile = "Config";
    static constexpr int kConfigReloadHours = 72;
    static constexpr int kImageCacheHours = 8640;
    static constexpr int kMinApiLevel = 21;
    static constexpr int kShowFailuresBeforeSkip = 2;
    static constexpr float kListEvery = 10;
    static constexpr float kPortraitRatio = 2;
    static constexpr engine::Vector2 kTallPos{110, 120};
    static constexpr engine::Vector2 kPos{110, 110};
    static constexpr engine::Vector2 kIconSize{120, 120};
    static constexpr float kTilt = 10;

    // The document's address for a path, none while the host setting is empty or refused.
    static std::optional<std::string> ConfigUrl(const std::string& path);

    std::optional<CrossAdsConfig> config;
    bool isPreloadExcuted = false;
    std::vector<AdsItem> cachedAdList;
    std::vector<float> showedInterAdTimers;
    std::optional<InterAdShowHandler> mInterAdShowHandler;
    // None while no advert can be picked.
    std::optional<AdsItem> nextInterAds;
    bool showNextVideoAds = false;
    int tryShowInterAdFaildCount = 0;
    std::optional<AdsItem> nextInterAdListItem;
    bool showNextListItemVideoAds = false;
    int nextInterAdListItemIndex = 0;
    int tryShowAdInterAdListFaildCount = 0;
    engine::Ref<TxtDownloader> mTxtDownloader;
    engine::Ref<InterstitialAdLoader> mInterstitialAdLoader;
    engine::Ref<VideoAdLoader> mVideoAdLoader;
    engine::Ref<FloatAdManager> floatAdsManager;
    engine::Ref<engine::Transform> parentCanvas;

    const CrossAdsConfig* Config() const { return config ? &*config : nullptr; }

    // Loading.
    void Preload(const std::string& androidConfigFileUrl, const std::string& iosConfigFileUrl,
                 ConfigCallback callback);
    void PreloadConfigAndTexture(const std::string& configFileUrl, ConfigCallback callback);
    void LoadConfig(const std::string& configFileUrl, ConfigCallback onAdsLoaded);
    void DownloadConfig(const std::string& url, ConfigCallback onAdsLoaded);
    void FindOrLoadFloatAd();
    void FindAndAssignParentForAd(engine::Transform* child);
    std::vector<AdsItem> ParseNotInstallAdList() const;
    static std::vector<AdsItem> ParseFloatAdList(const std::vector<AdsItem>& list);
    void CheckDownloadAdTexture(const std::vector<AdsItem>& adList, std::vector<float>& timer,
                                std::vector<AdsItem>& cached);
    int GetNextAdIndex();
    // The weighted rotation: the smallest timer over weight wins (ties to the lower index, a zero weight
    // never), and its timer grows by `step`; -1 when nothing can be picked.
    static int WeightedPick(std::vector<float>& timers, const std::vector<AdsItem>& adverts, float step);
    void LoadInterAd(bool forceReload);
    static int GetSDKLevel();
    static bool isSuitableIPhone() { return true; }
    static std::string ParsePackageName(const std::string& adsUrl);

    // Showing.
    void ShowFloatAds();
    void ShowFloatAds(engine::Vector2 atPos, engine::Vector2 size, float rotation);
    // Hides the floating icon of the current scene, if there is one; makes nothing.
    static void HideFloatAds();
    bool IsShouldShowInterHouseAd();
    bool ShowInterAd(std::function<void()> animHideCompletedCallback);
    void ShowAdList();
    void HideAdList();
    void ShowSequenceInterAd() { ShowNexInterAdItemList(); }
    void ShowNexInterAdItemList();
    void PreloadNexInterAdItemList(bool forceReload);

protected:
    void OnCreated() override;

private:
    void ApplyConfig(const CrossAdsConfig* loaded, const ConfigCallback& callback);
    void AfterDownload(const CrossAdsConfig& downloaded, const ConfigCallback& onAdsLoaded);
    // The entry of the document's list at the next weighted pick, or none.
    void PickNextInterAd();
    void PickAndLoadNext(bool forceReload);
};

} // namespace QOVPlugins
