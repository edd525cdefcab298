#include "engine/services/SocialNetwork.h"

#include "engine/services/DesktopSocialNetwork.h"

namespace engine {

namespace {
std::unique_ptr<SocialNetwork>& InstalledSocialNetwork() {
    static std::unique_ptr<SocialNetwork> network = std::make_unique<DesktopSocialNetwork>();
    return network;
}
} // namespace

SocialNetwork& SocialNetwork::Current() {
    return *InstalledSocialNetwork();
}

void SocialNetwork::Install(std::unique_ptr<SocialNetwork> network) {
    InstalledSocialNetwork() = network ? std::move(network) : std::make_unique<DesktopSocialNetwork>();
}

void SocialNetwork::Restore() {
    Install(nullptr);
}

} // namespace engine
