/*
 * Answers each request with a fixed failure or an empty completion, posted to ServiceEvents so
 * that the caller returns first.
 */
#include "engine/services/DesktopSocialNetwork.h"

#include "engine/services/ServiceEvents.h"

namespace engine {

void DesktopSocialNetwork::Init(std::function<void()> initDone, std::function<void(bool)>) {
    // Set at once, so IsInitialized is already true before initDone runs. The second callback is
    // dropped.
    initialized_ = true;
    ServiceEvents::Post([initDone = std::move(initDone)] {
        if (initDone)
            initDone();
    });
}

void DesktopSocialNetwork::LogIn(const std::vector<std::string>&, std::function<void()> result) {
    ServiceEvents::Post([result = std::move(result)] {
        // Carries no outcome; the caller learns of the failure from IsLoggedIn, which stays false.
        if (result)
            result();
    });
}

void DesktopSocialNetwork::GraphGet(const std::string&, GraphCallback answer) {
    ServiceEvents::Post([answer = std::move(answer)] {
        if (answer)
            answer(GraphReply{kNoNetwork, ""});
    });
}

void DesktopSocialNetwork::GraphPicture(const std::string&, PictureCallback answer) {
    ServiceEvents::Post([answer = std::move(answer)] {
        if (answer)
            answer(nullptr, kNoNetwork);
    });
}

} // namespace engine
