#include "engine/services/AdvertNetwork.h"

#include "engine/services/DesktopAdvertNetwork.h"

namespace engine {

namespace {
std::unique_ptr<AdvertNetwork>& InstalledAdvertNetwork() {
    static std::unique_ptr<AdvertNetwork> network = std::make_unique<DesktopAdvertNetwork>();
    return network;
}
} // namespace

AdvertNetwork& AdvertNetwork::Current() {
    return *InstalledAdvertNetwork();
}

void AdvertNetwork::Install(std::unique_ptr<AdvertNetwork> network) {
    // The previous network is destroyed here, so references from earlier Current() calls end with
    // it.
    InstalledAdvertNetwork() = network ? std::move(network) : std::make_unique<DesktopAdvertNetwork>();
}

void AdvertNetwork::Restore() {
    Install(nullptr);
}

} // namespace engine
