/*
 * Plays a social network for tests: login and graph requests are noted in public lists at once,
 * while their answers go through ServiceEvents::Post, so a caller's callback does not run inside
 * its own call.
 */
#include "support/FakeSocialNetwork.h"

#include "engine/services/ServiceEvents.h"

using engine::ServiceEvents;

FakeSocialNetwork& FakeSocialNetwork::Install() {
    auto fake = std::make_unique<FakeSocialNetwork>();
    FakeSocialNetwork& ref = *fake;
    engine::SocialNetwork::Install(std::move(fake));
    return ref;
}

void FakeSocialNetwork::Init(std::function<void()> initDone, std::function<void(bool)>) {
    initialized_ = true;
    ServiceEvents::Post([initDone = std::move(initDone)] {
        if (initDone)
            initDone();
    });
}

void FakeSocialNetwork::LogIn(const std::vector<std::string>& readPermissions, std::function<void()> result) {
    loginPermissions.push_back(readPermissions);
    ServiceEvents::Post([this, result = std::move(result)] {
        // Read when the event runs, so a test may still set nextLoginId after calling LogIn; an
        // empty id also ends an earlier login.
        userId_ = nextLoginId;
        if (result)
            result();
    });
}

void FakeSocialNetwork::LogOut() {
    ++logOuts;
    userId_.clear();
}

void FakeSocialNetwork::GraphGet(const std::string& path, GraphCallback answer) {
    graphPaths.push_back(path);
    // Looked up at request time: a reply scripted after this call does not reach it.
    auto it = graphReplies.find(path);
    GraphReply reply =
        it == graphReplies.end() ? GraphReply{"no reply scripted", ""} : GraphReply{"", it->second};
    ServiceEvents::Post([answer = std::move(answer), reply] {
        if (answer)
            answer(reply);
    });
}

void FakeSocialNetwork::GraphPicture(const std::string& path, PictureCallback answer) {
    graphPaths.push_back(path);
    ServiceEvents::Post([answer = std::move(answer)] {
        if (answer)
            answer(nullptr, "no picture scripted");
    });
}
