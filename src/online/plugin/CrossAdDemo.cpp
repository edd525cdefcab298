/*
 * Waits for the preload to report back and then starts a repeating timer that shows the floating
 * icon. Both callbacks test their Ref first, because the component may be gone by the time they
 * run.
 */
#include "online/plugin/CrossAdDemo.h"

#include "online/plugin/CrossAdsManager.h"

namespace QOVPlugins {

void CrossAdDemo::Awake() {
    engine::Ref<CrossAdDemo> self(this);
    Singleton<CrossAdsManager>::Instance()->Preload(
        CrossAdsManager::ConfigUrl(kAndroidPath).value_or(""),
        CrossAdsManager::ConfigUrl(kIosPath).value_or(""), [self](const CrossAdsConfig*) {
            if (self)
                self->InvokeRepeating("TestShowInterAd", kFirstShow, kShowEvery, [self] {
                    if (self)
                        self->TestShowInterAd();
                });
        });
}

void CrossAdDemo::TestShowInterAd() {
    Singleton<CrossAdsManager>::Instance()->ShowFloatAds();
}

} // namespace QOVPlugins
