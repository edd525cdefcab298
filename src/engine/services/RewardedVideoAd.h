#pragma once

#include <functional>
#include <string>

namespace engine {

// The advert network's one rewarded-video object. Its answers arrive later, on the main thread, through
// the handlers the game sets in `events`.
class RewardedVideoAd {
public:
    struct Events {
        std::function<void()> started;
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failedToLoad;
        std::function<void(double amount, const std::string& type)> rewarded;
        std::function<void()> closed;
        std::function<void()> completed;
        std::function<void()> leftApplication;
    };

    virtual ~RewardedVideoAd() = default;
    // Loads a video for the unit with an empty ad request.
    virtual void Load(const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // The class name of the mediation adapter that served the loaded video.
    virtual std::string MediationAdapterClassName() const = 0;

    Events events;
};

} // namespace engine
