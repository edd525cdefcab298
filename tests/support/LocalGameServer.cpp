/*
 * Runs the real request handler behind a loopback HTTP route and spoils its replies on demand, so
 * that clients can be tested against a failing server. A request is recorded and handled first,
 * and only then does the chosen fault alter, delay or replace the reply. Refuse and Hang work
 * differently: they change the address BaseUrl gives out, so the client never reaches the route.
 * Server threads and the test share the store and the request list under mutex_, while held
 * requests wait on a separate lock.
 */
#include "support/LocalGameServer.h"

#include "online/records/SyncDataRecords.h"
#include "online/server/GameServerConfig.h"

#include "engine/formats/MsgPackRecord.h"
#include "engine/io/SettingsStore.h"
#include "engine/testing/TestHost.h"

#include <msgpack.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace testsupport {

namespace {
// A socket bound to a free loopback port, and that port's address.
std::string BindLoopback(int fd) {
    // Zeroed, so the port is 0 and the system picks a free one at bind.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Reads back the port that was picked; it comes in network byte order, hence ntohs below.
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

// A loopback port that was free a moment ago and has no listener now.
std::string ClosedPortUrl() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The socket is bound but never listens, and closing it leaves the port without a listener.
    std::string url = BindLoopback(fd);
    ::close(fd);
    return url;
}

// The reply re-packed without its "status" entry.
std::string WithoutStatus(const std::string& reply) {
    msgpack::object_handle handle = msgpack::unpack(reply.data(), reply.size());
    const msgpack::object& map = handle.get();
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    // A MessagePack map states its entry count up front, so the entries to keep are counted before
    // any is packed: a map of three with a "status" is written as a map of two.
    uint32_t kept = 0;
    for (uint32_t i = 0; i < map.via.map.size; ++i)
        kept += map.via.map.ptr[i].key.as<std::string>() != "status";
    packer.pack_map(kept);
    for (uint32_t i = 0; i < map.via.map.size; ++i)
        if (map.via.map.ptr[i].key.as<std::string>() != "status") {
            packer.pack(map.via.map.ptr[i].key);
            packer.pack(map.via.map.ptr[i].val);
        }
    return std::string(buffer.data(), buffer.size());
}
} // namespace

// Members are built in the order the class declares them: the handler needs the store, and
// hangingPortUrl_ needs the socket made just before it.
LocalGameServer::LocalGameServer(bool admin, const std::string& dbPath)
    : store_(std::make_unique<GameServerStore>(dbPath)),
      handler_(std::make_unique<GameServerHandler>(*store_, admin)), closedPortUrl_(ClosedPortUrl()),
      hangingSocket_(::socket(AF_INET, SOCK_STREAM, 0)), hangingPortUrl_(BindLoopback(hangingSocket_)) {
    // The kernel completes the connections in the backlog; nothing ever reads or answers them.
    ::listen(hangingSocket_, 16);
    http_.server().Post("/api2/jux/pack",
                        [this](const httplib::Request& request, httplib::Response& response) {
                            std::string reply;
                            {
                                // Held only while recording and handling. A late or held reply
                                // waits below without this lock, so the test can still call
                                // Requests() or Handle() meanwhile.
                                std::lock_guard lock(mutex_);
                                requests_.push_back(request.body);
                                reply = handler_->Handle(request.body);
                            }
                            // Read after handling, so even a request answered with HTTP 500 or an
                            // empty body has taken its effect on the store.
                            switch (fault_.load()) {
                            case Fault::Http500:
                                response.status = 500;
                                response.set_content(reply, "application/x-msgpack");
                                return;
                            case Fault::Garbage:
                                // The byte 0xc1 is never used in MessagePack, so decoding fails at
                                // once.
                                response.set_content("\xc1 not a map", "application/x-msgpack");
                                return;
                            case Fault::Empty:
                                return;
                            case Fault::NoStatus:
                                reply = WithoutStatus(reply);
                                break;
                            case Fault::Late:
                                std::this_thread::sleep_for(std::chrono::duration<double>(lateSeconds));
                                break;
                            case Fault::Held: {
                                std::unique_lock lock(releaseMutex_);
                                // released_ is never reset, so requests held after Release() pass
                                // straight through.
                                releaseSignal_.wait(lock, [this] { return released_; });
                                break;
                            }
                            case Fault::OtherKind: {
                                SyncData::LoadResponse other;
                                other.status = 0;
                                other.data = SyncData::SaveData{"someone", "{}"};
                                reply = engine::MsgPackRecord::Encode(other);
                                break;
                            }
                            // None lands here, and so do Refuse and Hang when a client still uses
                            // the normal address: it gets the right reply.
                            default:
                                break;
                            }
                            response.set_content(reply, "application/x-msgpack");
                        });
    // Started last, once the route and the members it uses are in place.
    http_.Start();
}

// http_ is declared last and so destroyed first, while the handler, store and locks its threads
// use still exist.
LocalGameServer::~LocalGameServer() {
    // A held request must end before the server's threads can be stopped.
    Release();
    ::close(hangingSocket_);
}

void LocalGameServer::Release() {
    {
        // Set under the lock, so that a request between testing released_ and going to sleep
        // cannot miss the signal.
        std::lock_guard lock(releaseMutex_);
        released_ = true;
    }
    releaseSignal_.notify_all();
}

std::string LocalGameServer::BaseUrl() const {
    if (fault_.load() == Fault::Refuse)
        return closedPortUrl_;
    if (fault_.load() == Fault::Hang)
        return hangingPortUrl_;
    std::string url = http_.Url("");
    return url;
}

void LocalGameServer::UseAsServer() const {
    // Stores the address as it is now: for Refuse or Hang, call SetFault before this.
    engine::SettingsStore::SetString(GameServerConfig::kServerKey, BaseUrl());
}

void LocalGameServer::UseAsFallback() const {
    engine::SettingsStore::SetString(GameServerConfig::kFallbackKey, BaseUrl());
}

std::vector<std::string> LocalGameServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<int64_t> LocalGameServer::RequestTypes() const {
    std::vector<int64_t> types;
    // A body without an integer "type" gives -1, which keeps the list in step with Requests().
    for (const std::string& body : Requests())
        types.push_back(engine::MsgPackRecord::IntMember(body, "type").value_or(-1));
    return types;
}

void LocalGameServer::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

std::string LocalGameServer::Handle(const std::string& body) {
    // Shares the route's lock, but the body is not added to requests_ and no fault applies.
    std::lock_guard lock(mutex_);
    return handler_->Handle(body);
}

bool StepUntilReal(engine::testing::TestHost& host, const std::function<bool()>& done, double maxSeconds,
                   double frameSeconds) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto deadline = last + std::chrono::duration<double>(maxSeconds);
    // The condition is tested before the deadline, so it gets at least one look even with
    // maxSeconds 0.
    while (!done()) {
        auto now = Clock::now();
        if (now > deadline)
            return false;
        // With the default 1/60 a pass adds about 17 ms of game time but may take little more than
        // the 2 ms sleep, so game time can run ahead of real time.
        host.Step(1, frameSeconds > 0 ? frameSeconds : std::chrono::duration<double>(now - last).count());
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace testsupport
