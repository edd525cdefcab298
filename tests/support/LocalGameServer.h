#pragma once

#include "GameServerHandler.h"
#include "GameServerStore.h"
#include "support/LocalHttpServer.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::testing {
class TestHost;
}

namespace testsupport {

// The local game server started in-process on a free loopback port, with its store in memory (or in a
// file, to see it survive a restart), and the faults the clients must survive.
class LocalGameServer {
public:
    enum class Fault {
        None,
        Refuse,    // nothing listens: the connection is refused
        Hang,      // the connection is taken and the request never answered
        Http500,   // HTTP 500 with a body
        Garbage,   // 200 with bytes that are no MessagePack map
        Empty,     // 200 with an empty body
        NoStatus,  // 200 with the right reply minus its "status"
        Late,      // the right reply, after lateSeconds
        Held,      // the right reply, once Release() is called
        OtherKind, // 200 with a good reply to another request (a backup's, with its data)
    };

    explicit LocalGameServer(bool admin = true, const std::string& dbPath = ":memory:");
    ~LocalGameServer();
    LocalGameServer(const LocalGameServer&) = delete;
    LocalGameServer& operator=(const LocalGameServer&) = delete;

    // "http://127.0.0.1:<port>"; under Refuse the address of a port where nothing listens, under Hang
    // that of one where nothing answers.
    std::string BaseUrl() const;
    // Points the game's setting for the game server (or the fallback one) here.
    void UseAsServer() const;
    void UseAsFallback() const;

    void SetFault(Fault fault) { fault_ = fault; }
    double lateSeconds = 3.5;
    // Lets the requests held under Held, and every later one, be answered.
    void Release();

    // Every request body received, in order (taken under the server thread's lock).
    std::vector<std::string> Requests() const;
    // The types of the requests received, in order.
    std::vector<int64_t> RequestTypes() const;
    void ClearRequests();
    GameServerStore& store() { return *store_; }
    // Handles a body directly, as the HTTP route does.
    std::string Handle(const std::string& body);

private:
    std::unique_ptr<GameServerStore> store_;
    std::unique_ptr<GameServerHandler> handler_;
    std::atomic<Fault> fault_{Fault::None};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::string closedPortUrl_;
    int hangingSocket_;
    std::string hangingPortUrl_;
    std::mutex releaseMutex_;
    std::condition_variable releaseSignal_;
    bool released_ = false;
    LocalHttpServer http_;
};

// Steps the host's frames (each of frameSeconds game time) while real time passes, until done() holds
// or maxSeconds of real time have gone; HTTP replies come in real time. With frameSeconds 0 each frame
// takes the real time since the one before, so that game time keeps pace with the network's.
bool StepUntilReal(engine::testing::TestHost& host, const std::function<bool()>& done, double maxSeconds = 5,
                   double frameSeconds = 1.0 / 60);

} // namespace testsupport
