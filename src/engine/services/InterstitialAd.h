#pragma once

#include <functional>
#include <string>

namespace engine {

// One interstitial advert object, made for a unit; the game makes a new one for every load.
class InterstitialAd {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failedToLoad;
        std::function<void()> opening;
        std::function<void()> closed;
        std::function<void()> leftApplication;
    };

    virtual ~InterstitialAd() = default;
    // Loads with an empty ad request.
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Releases the advert; no event arrives from it afterwards.
    virtual void Destroy() = 0;

    Events events;
};

} // namespace engine
