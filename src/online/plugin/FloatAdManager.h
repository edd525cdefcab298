/*
 * Holds the floating icon's state, which ShowAd, HideAd, the fixed update and the image callbacks
 * share. Init must supply the config before an advert can be picked, and the view references are
 * filled in by the template that builds the icon.
 */
#pragma once

#include "online/plugin/AdsItem.h"
#include "online/plugin/CrossAdsConfig.h"
#include "online/plugin/Singleton.h"

#include "engine/math/Vector.h"

#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace QOVPlugins {

// The floating cross-promotion icon: shown at most once every ten minutes of real time, it changes its
// advert every `changeAdsDuration` seconds by the weighted rotation while it is enabled.
class FloatAdManager : public Singleton<FloatAdManager> {
public:
    static constexpr const char* kName = "FloatAdManager";
    static constexpr const char* kTemplate = "FloadAdsManager";
    static constexpr float FLOAT_ADS_COOLDOWN_IN_SECONDS = 600;
    static constexpr float kResetScaleEvery = 1;

    engine::Ref<engine::Image> adsIcon;
    engine::Ref<engine::Text> floatAdTitle;
    engine::Ref<engine::GameObject> floatAdButton;
    engine::Ref<engine::RectTransform> floatAdRectTransform;
    std::optional<AdsItem> adsItem;
    std::optional<CrossAdsConfig> config;
    bool isEnabled = false;
    // Set once the first image has arrived; nothing in this class clears it again.
    bool isCanShow = false;
    bool isWaitingTextureLoaded = false;
    // Real time at which the last image arrived or failed; 0 asks for a new pick.
    float adShowLastTime = 0;
    float lastShowTime = 0;
    engine::Ref<engine::RectTransform> mFloatAdRectTran;
    std::vector<AdsItem> cachedFloatAdList;
    // Runs parallel to cachedFloatAdList: entry i is the time charged to advert i.
    std::vector<float> showedfloatAdTimers;
    engine::Vector2 cachedPos{};
    engine::Vector2 cachedSize{};
    bool isFirstShow = true;

    void ShowAd(engine::Vector2 atPos, engine::Vector2 size, float rotation);
    // Only clears the flag; the next FixedUpdate hides the button.
    void HideAd() { isEnabled = false; }
    void Init(const CrossAdsConfig& cfg, std::vector<AdsItem> list, std::vector<float> timers);
    int GetNextFloatAdIndex();
    bool IsCoolDownTimePassed();
    void OnClickFloatAds();
    void AutoResetScale();
    void FixedUpdate() override;

protected:
    void OnCreated() override;

private:
    void PickNextAdvert();
};

} // namespace QOVPlugins
