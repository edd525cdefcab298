// The game server over HTTP as the program runs it, attacked from loopback: racing redeems, bodies
// past the cap, slow senders, oversized profiles.
#include "GameServerHttp.h"

#include "online/records/CheckGiftcodeRequest.h"
#include "online/records/PushLeaderboardRequest.h"
#include "online/records/ReadLeaderboardFriendRequest.h"
#include "online/records/ReadLeaderboardRequest.h"
#include "online/records/ReadLeaderboardResponse.h"
#include "online/records/SyncDataRecords.h"
#include "online/records/UseGiftcodeRequest.h"
#include "online/records/UseGiftcodeResponse.h"

#include "engine/formats/MsgPackRecord.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <thread>

using engine::MsgPackRecord;
using Clock = std::chrono::steady_clock;

namespace {
// The server on a free loopback port, on its own thread, with its store in memory.
struct HttpGameServer {
    explicit HttpGameServer(GameServerHttp::Limits limits = {}) : http(handler, limits) {
        port = http.BindToAnyPort("127.0.0.1");
        EXPECT_GT(port, 0);
        thread = std::thread([this] { http.ListenAfterBind(); });
        while (!http.IsRunning())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HttpGameServer() {
        http.Stop();
        thread.join();
    }
    // One request on a connection of its own; the HTTP status, or -1 when none came within a second.
    template <typename T> std::pair<int, std::string> Post(const T& record, double seconds = 1) {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(std::chrono::duration<double>(seconds));
        client.set_read_timeout(std::chrono::duration<double>(seconds));
        auto result = client.Post(GameServerHttp::kPath, MsgPackRecord::Encode(record), "application/json");
        return result ? std::pair{result->status, result->body} : std::pair{-1, std::string()};
    }

    GameServerStore store{":memory:"};
    GameServerHandler handler{store, true};
    GameServerHttp http;
    std::thread thread;
    int port = 0;
};

// A plain TCP connection to the server, for what no well-behaved client sends.
struct RawConnection {
    explicit RawConnection(int port) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(fd); }
    bool Send(const std::string& bytes) const {
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    bool Readable(int milliseconds) const {
        pollfd watched{fd, POLLIN, 0};
        return ::poll(&watched, 1, milliseconds) > 0;
    }
    // What the server sent before it closed, as far as it came within the time.
    std::string Reply(int milliseconds) const {
        std::string reply;
        char buffer[4096];
        while (Readable(milliseconds)) {
            ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            reply.append(buffer, static_cast<size_t>(got));
        }
        return reply;
    }
    // The server ended the connection: end of stream or a reset.
    bool ClosedByServer() const {
        char byte;
        return Readable(0) && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
    }
    int fd = -1;
    bool connected = false;
};

Giftcode Code(const std::string& text, GiftcodeType type, int remain) {
    Giftcode code;
    code.code = text;
    code.type = type;
    code.expiredTime = INT64_MAX;
    code.enable = true;
    code.content = R"({"GOLD_SMALL_AMOUNT":500})";
    code.remain = remain;
    return code;
}
} // namespace

TEST(GameServerOverHttp, RacingRedeemsGrantExactlyTheAllowedUses) {
    struct Case {
        GiftcodeType type;
        int remain;
        bool samePlayer;
        int allowed;
    };
    constexpr int kClients = 12;
    constexpr int kRounds = 8;
    HttpGameServer server;
    for (const Case& c :
         {Case{GiftcodeType::ONE_TIME, 0, false, 1}, Case{GiftcodeType::LIMIT_AMOUNT, 3, false, 3},
          Case{GiftcodeType::MULTI_TIME, 0, true, 1}})
        for (int round = 0; round < kRounds; ++round) {
            std::string text =
                "RACE" + std::to_string(static_cast<int>(c.type)) + "_" + std::to_string(round);
            server.store.SaveGiftcode(Code(text, c.type, c.remain));
            std::atomic<int> granted = 0;
            std::barrier start(kClients);
            std::vector<std::thread> clients;
            for (int i = 0; i < kClients; ++i)
                clients.emplace_back([&, i] {
                    std::string player = c.samePlayer ? "p" : "p" + std::to_string(i);
                    start.arrive_and_wait();
                    auto [status, body] = server.Post(UseGiftcodeRequest{10, text, player}, 3);
                    auto reply = MsgPackRecord::Decode<UseGiftcodeResponse>(body);
                    granted += status == 200 && reply && reply->status == 0;
                });
            for (std::thread& client : clients)
                client.join();
            EXPECT_EQ(granted, c.allowed) << text;
            EXPECT_FALSE(server.store.Redeem(text, "p", 0, false)) << text << ": every use is spent";
        }
}

TEST(GameServerOverHttp, ABodyPastTheCapIsRefusedAsSoonAsItPassesIt) {
    HttpGameServer server;
    const std::string head = std::string("POST ") + GameServerHttp::kPath + " HTTP/1.1\r\nHost: x\r\n";
    // Announced too long: refused before a byte of the body is sent.
    {
        RawConnection connection(server.port);
        ASSERT_TRUE(connection.Send(head + "Content-Length: 209715200\r\n\r\n"));
        EXPECT_EQ(connection.Reply(1000).substr(0, 12), "HTTP/1.1 413");
    }
    // Chunked: refused once the chunks pass the cap, while the sender is still sending.
    RawConnection connection(server.port);
    ASSERT_TRUE(connection.Send(head + "Transfer-Encoding: chunked\r\n\r\n"));
    const std::string chunk = "10000\r\n" + std::string(0x10000, '\x90') + "\r\n";
    size_t sent = 0;
    while (sent < 8 * GameServerHandler::kMaxBodyBytes && !connection.Readable(5) && connection.Send(chunk))
        sent += 0x10000;
    EXPECT_LT(sent, 2 * GameServerHandler::kMaxBodyBytes);
    EXPECT_EQ(connection.Reply(1000).substr(0, 12), "HTTP/1.1 413");

    // A body within the cap is served, chunked or not.
    SyncData::LoadRequest load("dev", SyncData::DeviceType::ANDROID);
    EXPECT_EQ(server.Post(load).first, 200);
    std::string body = MsgPackRecord::Encode(load);
    RawConnection small(server.port);
    char size[16];
    std::snprintf(size, sizeof size, "%zx", body.size());
    ASSERT_TRUE(
        small.Send(head + "Transfer-Encoding: chunked\r\n\r\n" + size + "\r\n" + body + "\r\n0\r\n\r\n"));
    EXPECT_EQ(small.Reply(1000).substr(0, 12), "HTTP/1.1 200");
}

TEST(GameServerOverHttp, SlowSendersNeitherStarveOthersNorHoldAWorkerPastTheRequestTime) {
    GameServerHttp::Limits limits;
    limits.requestSeconds = 1;
    HttpGameServer server(limits);
    // More trickling peers than the library's own pool has threads on most machines.
    constexpr int kSlow = 24;
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < kSlow; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.port));
        ASSERT_TRUE(slow.back()->connected);
    }
    auto opened = Clock::now();
    std::atomic<bool> trickling = true;
    std::thread trickle([&] {
        const std::string request = std::string("POST ") + GameServerHttp::kPath + " HTTP/1.1\r\nX-Slow: ";
        for (size_t at = 0; trickling; at = (at + 1) % request.size()) {
            for (auto& connection : slow)
                connection->Send(request.substr(at, 1));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto [status, body] = server.Post(SyncData::LoadRequest("dev", SyncData::DeviceType::ANDROID));
    EXPECT_EQ(status, 200) << "served while the slow peers hold their workers";
    EXPECT_LT(Clock::now() - opened, std::chrono::milliseconds(900)) << "and before their time ran out";

    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    int closed = 0;
    for (auto& connection : slow)
        closed += connection->ClosedByServer();
    trickling = false;
    trickle.join();
    EXPECT_EQ(closed, kSlow) << "every slow request ended at its time";
}

TEST(GameServerOverHttp, OversizedProfilesAreRefusedAndRepliesStayBounded) {
    HttpGameServer server;
    auto push = [&](const UserProfile& profile) {
        auto [status, body] = server.Post(PushLeaderboardRequest{4, profile});
        EXPECT_EQ(status, 200);
        auto reply = MsgPackRecord::Decode<SyncData::BaseResponse>(body);
        return reply ? reply->status : -1;
    };
    UserProfile good;
    good.id = "fb-1";
    good.name = std::string(GameServerHandler::kMaxNameBytes, 'n');
    good.country = "vn";
    good.ships = std::vector<int32_t>(GameServerHandler::kMaxProfileList, 1);
    EXPECT_EQ(push(good), 0);
    struct Case {
        const char* what;
        std::function<void(UserProfile&)> grow;
    };
    const Case cases[] = {
        {"id", [](UserProfile& p) { p.id.resize(GameServerHandler::kMaxIdBytes + 1, 'i'); }},
        {"name", [](UserProfile& p) { p.name += "n"; }},
        {"country", [](UserProfile& p) { p.country.resize(GameServerHandler::kMaxCountryBytes + 1, 'c'); }},
        {"avatar", [](UserProfile& p) { p.avatar.resize(GameServerHandler::kMaxAvatarBytes + 1, 'a'); }},
        {"ships", [](UserProfile& p) { p.ships->push_back(1); }},
        {"list_ship_evolve",
         [](UserProfile& p) {
             p.list_ship_evolve = std::vector<int32_t>(GameServerHandler::kMaxProfileList + 1);
         }},
        {"list_ship_level",
         [](UserProfile& p) {
             p.list_ship_level = std::vector<int32_t>(GameServerHandler::kMaxProfileList + 1);
         }},
    };
    for (const Case& c : cases) {
        UserProfile profile = good;
        profile.id = std::string("other-") + c.what;
        c.grow(profile);
        EXPECT_EQ(push(profile), GameServerHandler::kMalformed) << c.what;
    }
    // A profile stored before the caps were kept is left out of every list, so the list stays small.
    UserProfile old = good;
    old.id = "old";
    old.name = std::string(1 << 20, 'x');
    server.store.PushProfile(old);
    auto [topStatus, top] = server.Post(ReadLeaderboardRequest{5, "x", 50, ""});
    auto list = MsgPackRecord::Decode<ReadLeaderboardResponse>(top);
    ASSERT_TRUE(list && list->records);
    EXPECT_EQ(list->records->size(), 1u);
    EXPECT_LT(top.size(), 2048u);

    // A friend list naming one id many times answers it once.
    std::vector<std::string> ids(5000, "fb-1");
    auto [status, body] = server.Post(ReadLeaderboardFriendRequest{12, "x", ids});
    auto friends = MsgPackRecord::Decode<ReadLeaderboardResponse>(body);
    ASSERT_TRUE(friends && friends->records);
    EXPECT_EQ(friends->records->size(), 1u);
    EXPECT_LT(body.size(), 2048u);
}
