/*
 * Passes the play state's service calls on to the analytics, advert and leaderboard classes. The
 * single instance registers itself during static initialisation, so no other code has to name it.
 */
#include "data/GameData.h"
#include "online/analytics/AnalyticDataCollector.h"
#include "online/analytics/AnalyticsManager.h"
#include "online/leaderboard/BMain.h"
#include "online/platform/AdsManager.h"
#include "online/plugin/CrossAdsManager.h"
#include "state/PlayServices.h"

namespace {

// The online services as the play state and the screens' frame ask for them.
class OnlinePlayServices final : public PlayServices {
public:
    // A summary found in the saved data is sent as the end of a session before the new one is
    // opened; with none stored, only the start is sent.
    void StartSession() override {
        AnalyticDataCollector::StartNewSession();
        GameData* data = GameData::Instance();
        if (data->NodeHasKey(AnalyticDataCollector::kSummaryKey))
            AnalyticsManager::SessionEnd(data->GetNode(AnalyticDataCollector::kSummaryKey));
        AnalyticsManager::SessionStart();
    }
    void EndSession() override { AnalyticDataCollector::EndSession(); }
    int64_t FirstOpenTime() const override { return AnalyticsManager::firstOpenTime; }

    // Without an adverts manager the answer is false, as for VideoAdsReady.
    bool ShowingAds() const override {
        AdsManager* ads = AdsManager::Instance();
        return ads && ads->ShowingAds();
    }
    bool VideoAdsReady() const override {
        AdsManager* ads = AdsManager::Instance();
        return ads && ads->VideoAdsReady();
    }
    void HideFloatAds() override { QOVPlugins::CrossAdsManager::HideFloatAds(); }

    engine::Object* PictureDownloads() const override { return BMain::Instance(); }
};

OnlinePlayServices services;
// The comma expression calls Register and then yields true. services is defined above it, so it is
// constructed first.
[[maybe_unused]] const bool kRegistered = (PlayServices::Register(&services), true);

} // namespace
