/*
 * Keeps one advert at a time on the floating icon and changes it in the background. Init supplies
 * the settings, the adverts and their timers; ShowAd, held back by a cooldown, places and enables
 * the icon, and FixedUpdate does the picking. A pick asks TextureDownloader for the image, and the
 * picture, title and click target change together when it arrives. Until then
 * isWaitingTextureLoaded holds back further picks.
 */
#include "online/plugin/FloatAdManager.h"

#include "online/plugin/CrossAdsManager.h"
#include "online/plugin/TextureDownloader.h"

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/io/Browser.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

namespace QOVPlugins {

namespace {
constexpr const char* kResetScale = "AutoResetScale";
} // namespace

void FloatAdManager::OnCreated() {
    mFloatAdRectTran = dynamic_cast<engine::RectTransform*>(transform());
}

void FloatAdManager::Init(const CrossAdsConfig& cfg, std::vector<AdsItem> list, std::vector<float> timers) {
    config = cfg;
    cachedFloatAdList = std::move(list);
    showedfloatAdTimers = std::move(timers);
}

// Takes the turn as well as testing it: a true answer restarts the cooldown. A lastShowTime of 0
// means not shown yet, so the first call passes; after a show at 100 s, a call at 700 s is still
// refused and one at 701 s passes.
bool FloatAdManager::IsCoolDownTimePassed() {
    float now = engine::Time::realtimeSinceStartup();
    if (lastShowTime != 0 && now - lastShowTime <= FLOAT_ADS_COOLDOWN_IN_SECONDS)
        return false;
    lastShowTime = now;
    return true;
}

void FloatAdManager::ShowAd(engine::Vector2 atPos, engine::Vector2 size, float rotation) {
    if (!IsCoolDownTimePassed())
        return;
    // The old repeat is cancelled first, or each accepted show would add another one.
    CancelInvoke(kResetScale);
    AutoResetScale();
    InvokeRepeating(kResetScale, kResetScaleEvery, kResetScaleEvery, [this] { AutoResetScale(); });
    if (floatAdRectTransform) {
        if (atPos != cachedPos) {
            cachedPos = atPos;
            floatAdRectTransform->setAnchoredPosition(atPos);
        }
        if (size != cachedSize) {
            cachedSize = size;
            floatAdRectTransform->setSizeDelta(size);
        }
    }
    isEnabled = true;
    // Zero makes the current advert count as expired, so FixedUpdate need not wait out its
    // remaining time.
    adShowLastTime = 0;
    // Before the first image has arrived there is no advert to show, so the button is left alone.
    if (floatAdButton && isCanShow)
        floatAdButton->SetActive(true);
    if (adsIcon)
        adsIcon->transform()->setLocalRotationZ(rotation);
}

// The first pick is a random draw that ignores the weights, but its time is charged like any other
// so that the rotation takes it into account. With a duration of 30 and weights 1 and 2, a first
// draw of index 0 leaves timers 30 and 0; the ratios 30 and 0 then choose index 1.
int FloatAdManager::GetNextFloatAdIndex() {
    if (isFirstShow && !cachedFloatAdList.empty()) {
        isFirstShow = false;
        int index = engine::Random::Range(0, static_cast<int>(cachedFloatAdList.size()));
        if (index < static_cast<int>(showedfloatAdTimers.size()) && config)
            showedfloatAdTimers[index] += config->changeAdsDuration;
        return index;
    }
    return CrossAdsManager::WeightedPick(showedfloatAdTimers, cachedFloatAdList,
                                         config ? config->changeAdsDuration : 0);
}

void FloatAdManager::FixedUpdate() {
    if (!isEnabled || !config || !config->adsList) {
        if (floatAdButton)
            floatAdButton->SetActive(false);
        return;
    }
    float now = engine::Time::realtimeSinceStartup();
    if (now - adShowLastTime > config->changeAdsDuration && !isWaitingTextureLoaded)
        PickNextAdvert();
}

void FloatAdManager::PickNextAdvert() {
    int index = GetNextFloatAdIndex();
    if (index < 0 || index >= static_cast<int>(cachedFloatAdList.size())) {
        adsItem.reset();
        if (floatAdButton)
            floatAdButton->SetActive(false);
        return;
    }
    // Set before the request, because an image already in the cache may be answered inside the
    // call, and the callback clears this flag.
    isWaitingTextureLoaded = true;
    AdsItem picked = cachedFloatAdList[index];
    engine::Ref<FloatAdManager> self(this);
    TextureDownloader::Instance()->GetCachedOrLoadTexture(
        picked.floatAdsImageUrl,
        [self, picked](const CrossAdTextureInfo& info) {
            if (!self)
                return;
            // The display time starts when the image arrives, so a slow download does not shorten
            // it.
            self->adShowLastTime = engine::Time::realtimeSinceStartup();
            self->isWaitingTextureLoaded = false;
            self->adsItem = picked;
            if (self->adsIcon)
                self->adsIcon->setPicture(info.texture);
            if (self->floatAdTitle)
                self->floatAdTitle->setText(picked.adsTitle);
            if (self->floatAdButton)
                self->floatAdButton->SetActive(true);
            self->isCanShow = true;
        },
        true,
        [self] {
            // An image that did not come: the icon keeps what it shows and tries the next advert at
            // its next change, rather than waiting for this one for ever.
            if (!self)
                return;
            self->isWaitingTextureLoaded = false;
            self->adShowLastTime = engine::Time::realtimeSinceStartup();
        });
}

void FloatAdManager::OnClickFloatAds() {
    if (adsItem)
        engine::Browser::OpenURL(adsItem->adsUrl);
}

void FloatAdManager::AutoResetScale() {
    if (mFloatAdRectTran)
        mFloatAdRectTran->setLocalScale({1, 1, 1});
}

} // namespace QOVPlugins
