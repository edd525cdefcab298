// The game server over HTTP as the program runs it, attacked from loopback: racing redeems, bodies
// past the cap, floods of idle and slow connections, unending lines, oversized profiles.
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

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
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
        // Binding before the thread starts makes the port known to the caller, and letting the
        // system choose it keeps parallel runs from colliding.
        port = http.BindToAnyPort("127.0.0.1");
        EXPECT_GT(port, 0);
        thread = std::thread([this] { http.ListenAfterBind(); });
        // Waiting here means that no test sends a request, and no destructor calls Stop, before
        // the listener is running.
        while (!http.IsRunning())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HttpGameServer() {
        // Stop makes the listening call return so that the join can finish; destroying a thread
        // that is still joinable would end the process.
        http.Stop();
        thread.join();
    }
    // One request on a connection of its own; the HTTP status, or -1 when none came within a second.
    template <typename T> std::pair<int, std::string> Post(const T& record, double seconds = 1) {
        httplib::Client client("127.0.0.1", port);
        // The limit applies to connecting and to reading separately, so one call can last longer
        // than `seconds`. Each call has its own client, which lets many threads post at once.
        client.set_connection_timeout(std::chrono::duration<double>(seconds));
        client.set_read_timeout(std::chrono::duration<double>(seconds));
        auto result = client.Post(GameServerHttp::kPath, MsgPackRecord::Encode(record), "application/json");
        return result ? std::pair{result->status, result->body} : std::pair{-1, std::string()};
    }

    // The order of these members matters: the handler is built on the store and the HTTP server on
    // the handler. Destruction runs the other way round, after the destructor has joined the
    // thread.
    GameServerStore store{":memory:"};
    GameServerHandler handler{store, true};
    GameServerHttp http;
    std::thread thread;
    int port = 0;
};

// A plain TCP connection to the server, for what no well-behaved client sends.
struct RawConnection {
    // From a loopback address of its own when `from` names one (127.0.0.2 and so on), to tell peers apart.
    explicit RawConnection(int port, const char* from = nullptr) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (from) {
            sockaddr_in source{};
            source.sin_family = AF_INET;
            ::inet_pton(AF_INET, from, &source.sin_addr);
            ::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The kernel completes the handshake for a listening socket by itself, so this being true
        // does not mean that the server has accepted the connection yet.
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(fd); }
    // MSG_NOSIGNAL turns a write to a connection the server has closed into an error; otherwise
    // SIGPIPE would end the test process. A partly sent string counts as a failure.
    bool Send(const std::string& bytes) const {
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Sends `piece` again and again until the server answers or ends the connection, for at most
    // `most` bytes or `seconds`; the bytes sent by then.
    size_t SendUntilCut(const std::string& piece, size_t most, double seconds) const {
        size_t sent = 0;
        auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        // Readable(0) is also true at end of stream or after a reset, so one check covers both an
        // answer and a cut.
        while (sent < most && Clock::now() < deadline && !Readable(0)) {
            // Waiting for room in steps of 10 ms, instead of blocking in send, lets the loop look
            // at the deadline and at the server's answer again.
            pollfd watched{fd, POLLOUT, 0};
            if (::poll(&watched, 1, 10) <= 0)
                continue;
            // A send may take only part of the piece, and the next round starts the piece afresh,
            // so `piece` must be something that can be cut anywhere.
            ssize_t n = ::send(fd, piece.data(), piece.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno != EAGAIN)
                break;
            // These are bytes handed to the kernel, not bytes read by the server, so limits
            // compared with this sum must leave room for the socket buffers at both ends.
            sent += n > 0 ? static_cast<size_t>(n) : 0;
        }
        return sent;
    }
    // poll reports a hang-up or an error even when only POLLIN is asked for, so true means that
    // recv will not block, not that data has come.
    bool Readable(int milliseconds) const {
        pollfd watched{fd, POLLIN, 0};
        return ::poll(&watched, 1, milliseconds) > 0;
    }
    // What the server sent before it closed, as far as it came within the time.
    std::string Reply(int milliseconds) const {
        std::string reply;
        char buffer[4096];
        // The time is allowed for each wait and not for the whole reply. On a connection the
        // server keeps open, Reply(1000) returns one second after the last bytes.
        while (Readable(milliseconds)) {
            ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            // Zero is the end of the stream and a negative value an error such as a reset; what
            // came before either is still returned.
            if (got <= 0)
                break;
            reply.append(buffer, static_cast<size_t>(got));
        }
        return reply;
    }
    // The server ended the connection: end of stream or a reset.
    bool ClosedByServer() const {
        char byte;
        // If a byte is waiting, this takes it and answers false. A connection with an unread reply
        // therefore does not count as closed on the first call.
        return Readable(0) && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
    }
    int fd = -1;
    bool connected = false;
};

// Room for the test's connections and the server's ends of them.
void RaiseDescriptorLimit() {
    // A process may raise its soft limit up to the hard one without privileges. The server runs in
    // this same process, so 400 connections take about 800 descriptors.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

// The code is enabled and its expiry is the largest possible time, so a refused redeem can only be
// about the type, the remaining uses or the player.
Giftcode ServerLimitsCode(const std::string& text, GiftcodeType type, int remain) {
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
    // Whether two redeems really overlap is a matter of chance, so each case is run eight times
    // with twelve clients.
    constexpr int kClients = 12;
    constexpr int kRounds = 8;
    HttpGameServer server;
    for (const Case& c :
         {Case{GiftcodeType::ONE_TIME, 0, false, 1}, Case{GiftcodeType::LIMIT_AMOUNT, 3, false, 3},
          Case{GiftcodeType::MULTI_TIME, 0, true, 1}})
        for (int round = 0; round < kRounds; ++round) {
            // Type and round together make a new code each time, so uses spent in one round do not
            // count in the next.
            std::string text =
                "RACE" + std::to_string(static_cast<int>(c.type)) + "_" + std::to_string(round);
            server.store.SaveGiftcode(ServerLimitsCode(text, c.type, c.remain));
            std::atomic<int> granted = 0;
            // The barrier holds the threads until all twelve are ready, so that the requests leave
            // at nearly the same moment.
            std::barrier start(kClients);
            std::vector<std::thread> clients;
            for (int i = 0; i < kClients; ++i)
                clients.emplace_back([&, i] {
                    // With samePlayer, all twelve redeem as "p", which tests one use for each
                    // player; otherwise they are p0 to p11 and only the code's own limit can
                    // refuse them.
                    std::string player = c.samePlayer ? "p" : "p" + std::to_string(i);
                    start.arrive_and_wait();
                    auto [status, body] = server.Post(UseGiftcodeRequest{10, text, player}, 3);
                    auto reply = MsgPackRecord::Decode<UseGiftcodeResponse>(body);
                    // A grant needs HTTP 200, a reply that decodes and status 0 in it. The
                    // condition adds 0 or 1, and the counter is atomic because the threads share
                    // it.
                    granted += status == 200 && reply && reply->status == 0;
                });
            // The threads hold references to this round's locals, so they must all end before the
            // count is read and the round is left.
            for (std::thread& client : clients)
                client.join();
            // For the limit of 3, exactly three of the twelve requests are granted; a check and a
            // decrement that could interleave would let a fourth through.
            EXPECT_EQ(granted, c.allowed) << text;
            // Where the clients were p0 to p11, "p" has never redeemed the code, so the refusal
            // comes from the code being used up. In the same-player case it is a second use by
            // "p".
            EXPECT_FALSE(server.store.Redeem(text, "p", 0, false)) << text << ": every use is spent";
        }
}

TEST(GameServerOverHttp, ABodyPastTheCapIsRefusedAsSoonAsItPassesIt) {
    HttpGameServer server;
    // The blank line that ends the headers is left out, so each request can add its own length
    // header first.
    const std::string head = std::string("POST ") + GameServerHttp::kPath + " HTTP/1.1\r\nHost: x\r\n";
    // Announced too long: refused before a byte of the body is sent.
    {
        RawConnection connection(server.port);
        // The announced length is 200 MiB and no body byte follows, so the answer can rest on the
        // header alone.
        ASSERT_TRUE(connection.Send(head + "Content-Length: 209715200\r\n\r\n"));
        EXPECT_EQ(connection.Reply(1000).substr(0, 12), "HTTP/1.1 413");
    }
    // Chunked: refused once the chunks pass the cap, while the sender is still sending.
    RawConnection connection(server.port);
    ASSERT_TRUE(connection.Send(head + "Transfer-Encoding: chunked\r\n\r\n"));
    // Chunk sizes are written in hexadecimal: 10000 stands for the 65536 bytes that follow.
    const std::string chunk = "10000\r\n" + std::string(0x10000, '\x90') + "\r\n";
    size_t sent = 0;
    // The 5 ms wait gives the server time to answer between chunks. The loop ends on an answer, on
    // a failed send, or at eight times the cap if the server never objects.
    while (sent < 8 * GameServerCaps::kMaxBodyBytes && !connection.Readable(5) && connection.Send(chunk))
        sent += 0x10000;
    // Twice the cap leaves room for chunks already in flight when the refusal is sent.
    EXPECT_LT(sent, 2 * GameServerCaps::kMaxBodyBytes);
    EXPECT_EQ(connection.Reply(1000).substr(0, 12), "HTTP/1.1 413");

    // A body within the cap is served, chunked or not.
    SyncData::LoadRequest load("dev", SyncData::DeviceType::ANDROID);
    EXPECT_EQ(server.Post(load).first, 200);
    std::string body = MsgPackRecord::Encode(load);
    RawConnection small(server.port);
    char size[16];
    // The size is printed in hexadecimal because the chunk header requires it, and the buffer is
    // ample for so short a body.
    std::snprintf(size, sizeof size, "%zx", body.size());
    ASSERT_TRUE(
        small.Send(head + "Transfer-Encoding: chunked\r\n\r\n" + size + "\r\n" + body + "\r\n0\r\n\r\n"));
    EXPECT_EQ(small.Reply(1000).substr(0, 12), "HTTP/1.1 200");
}

TEST(GameServerOverHttp, IdleAndTricklingConnectionsNeitherStarveOthersNorOutliveTheRequestTime) {
    RaiseDescriptorLimit();
    GameServerHttp::Limits limits;
    limits.requestSeconds = 1;
    HttpGameServer server(limits);
    // Far more peers than the server has threads: some send nothing, some a byte at a time.
    constexpr int kIdle = 300;
    // The asserts in the loop below leave the test on failure, which is possible only because the
    // trickling thread has not been started yet.
    constexpr int kSlow = 100;
    std::vector<std::unique_ptr<RawConnection>> idle, slow;
    for (int i = 0; i < kIdle + kSlow; ++i) {
        (i < kIdle ? idle : slow).push_back(std::make_unique<RawConnection>(server.port));
        ASSERT_TRUE((i < kIdle ? idle : slow).back()->connected);
    }
    auto opened = Clock::now();
    std::atomic<bool> trickling = true;
    std::thread trickle([&] {
        const std::string request = std::string("POST ") + GameServerHttp::kPath + " HTTP/1.1\r\nX-Slow: ";
        // Every slow connection receives the same byte in each round. The index wraps to the start
        // after "X-Slow: ", so the text never contains a blank line and the headers never end.
        for (size_t at = 0; trickling; at = (at + 1) % request.size()) {
            // Sends to connections the server has already ended just fail, and the result is
            // ignored on purpose so that the rest keep trickling.
            for (auto& connection : slow)
                connection->Send(request.substr(at, 1));
            // A byte every 100 ms would keep renewing a timeout that counts from the last byte, so
            // only a limit on the whole request can end these connections.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto [status, body] = server.Post(SyncData::LoadRequest("dev", SyncData::DeviceType::ANDROID));
    EXPECT_EQ(status, 200) << "served while the others hold their connections";
    // The limit is 1 s, so an answer within 900 ms cannot have come from waiting until the other
    // connections timed out.
    EXPECT_LT(Clock::now() - opened, std::chrono::milliseconds(900)) << "and before their time ran out";

    // With the 200 ms before the request, at least 1.7 s have passed since the last connection was
    // opened, well beyond the limit of 1 s.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    int closed = 0;
    // The count is taken while the thread is still trickling, so the slow connections must have
    // been ended in the middle of their sending.
    for (auto* group : {&idle, &slow})
        for (auto& connection : *group)
            closed += connection->ClosedByServer();
    // The thread walks `slow`, so it has to be stopped and joined before that vector is destroyed.
    trickling = false;
    trickle.join();
    EXPECT_EQ(closed, kIdle + kSlow) << "every connection ended at its time from its acceptance";
}

TEST(GameServerOverHttp, UnendingLinesAndHeaderFloodsEndWithinTheConnectionsMemory) {
    HttpGameServer server;
    const std::string head = std::string("POST ") + GameServerHttp::kPath + " HTTP/1.1\r\nHost: x\r\n";
    std::string headers;
    for (int i = 0; i < 128; ++i)
        headers += "X-" + std::to_string(i) + ": 1\r\n";
    // `start` is sent once to bring the parser to the state in question, then `repeated` follows
    // until the server cuts the connection.
    struct Case {
        const char* what;
        std::string start;
        std::string repeated;
    };
    // The chunk-size case repeats zeros, so the number never grows past zero and cannot be refused
    // for its value; only the length of the line can stop it.
    const Case cases[] = {
        {"request line", "POST /", std::string(1024, 'a')},
        {"header line", head + "X-Long: ", std::string(1024, 'a')},
        {"headers without end", head, headers},
        {"chunk-size line", head + "Transfer-Encoding: chunked\r\n\r\n", std::string(1024, '0')},
    };
    // Far more than the kernel's buffers hold: a server reading it all would be holding it.
    constexpr size_t kFlood = 64 * 1024 * 1024;
    for (const Case& c : cases) {
        RawConnection connection(server.port);
        ASSERT_TRUE(connection.Send(c.start)) << c.what;
        size_t sent = connection.SendUntilCut(c.repeated, kFlood, 5);
        // The bound is 16 MiB of the 64 MiB flood, which leaves room for what the kernel buffers
        // without the server having read it.
        EXPECT_LT(sent, kFlood / 4) << c.what;
        std::string reply = connection.Reply(500);
        // An empty reply is accepted because a connection closed with unread input is reset, and a
        // reset can discard an answer already on its way.
        EXPECT_TRUE(reply.empty() || reply.substr(0, 10) == "HTTP/1.1 4" ||
                    reply.substr(0, 10) == "HTTP/1.1 5")
            << c.what << ": " << reply.substr(0, 40);
    }
    EXPECT_EQ(server.Post(SyncData::LoadRequest("dev", SyncData::DeviceType::ANDROID)).first, 200);
}

TEST(GameServerOverHttp, ConnectionsAreLimitedPerPeerAddressAndInAll) {
    GameServerHttp::Limits limits;
    // With a single worker, held connections that each occupied a worker would leave nobody to
    // answer the request that is meant to succeed.
    limits.workers = 1;
    limits.connections = 12;
    limits.connectionsPerPeer = 8;
    HttpGameServer server(limits);
    // True only for a 200 within the time; a closed connection and plain silence both count as
    // refused. The connection closes on return and so gives its place back.
    auto answered = [&](const char* from) {
        RawConnection connection(server.port, from);
        std::string body = MsgPackRecord::Encode(SyncData::LoadRequest("dev", SyncData::DeviceType::ANDROID));
        connection.Send(std::string("POST ") + GameServerHttp::kPath +
                        " HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\n\r\n" + body);
        return connection.Reply(300).substr(0, 12) == "HTTP/1.1 200";
    };
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 8; ++i)
        held.push_back(std::make_unique<RawConnection>(server.port, "127.0.0.1"));
    EXPECT_FALSE(answered("127.0.0.1")) << "a peer past its share";
    // The eight held connections and this one make nine, within the total of twelve, and the new
    // address has none of its own yet.
    EXPECT_TRUE(answered("127.0.0.2")) << "another peer";
    // Four more bring the total to 8 + 4 = 12 while this address stays below its own share of
    // eight.
    for (int i = 0; i < 4; ++i)
        held.push_back(std::make_unique<RawConnection>(server.port, "127.0.0.2"));
    // The third address holds no connection, so only the total can be the reason for the refusal.
    EXPECT_FALSE(answered("127.0.0.3")) << "past the limit in all";
    held.clear();
    // The server learns of the closed connections only by reading them, so it gets a moment to
    // release their places.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(answered("127.0.0.1")) << "once the others are gone";
}

TEST(GameServerOverHttp, BodiesBeingReceivedShareOneBudget) {
    GameServerHttp::Limits limits;
    limits.bodyBytes = 256 * 1024;
    HttpGameServer server(limits);
    // Each request announces 200 KiB, but only 100 KiB is sent at first, which keeps its body
    // unfinished and its share of the budget taken.
    const std::string head = std::string("POST ") + GameServerHttp::kPath +
                             " HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(200 * 1024) +
                             "\r\n\r\n";
    // Two bodies held part-way take most of the budget; a third cannot have its share.
    std::vector<std::unique_ptr<RawConnection>> holding;
    for (int i = 0; i < 3; ++i) {
        holding.push_back(std::make_unique<RawConnection>(server.port));
        ASSERT_TRUE(holding.back()->Send(head + std::string(100 * 1024, '\x90')));
        // The pause lets each body arrive before the next one starts, so that it is the third that
        // finds the budget short: 100 + 100 fits into 256 KiB, 300 does not.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The first connection has neither been answered nor cut, so the shortage is not settled at
    // the expense of a body already held.
    EXPECT_FALSE(holding[0]->Readable(100));
    EXPECT_EQ(holding[2]->Reply(1000).substr(0, 12), "HTTP/1.1 503");
    EXPECT_EQ(server.Post(SyncData::LoadRequest("dev", SyncData::DeviceType::ANDROID)).first, 200)
        << "a small request still fits";
    holding.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    RawConnection whole(server.port);
    // A full body of 200 KiB fits into 256 KiB only if the 200 KiB held by the earlier connections
    // have been returned.
    ASSERT_TRUE(whole.Send(head + std::string(200 * 1024, '\x90')));
    EXPECT_EQ(whole.Reply(1000).substr(0, 12), "HTTP/1.1 200")
        << "the budget comes back with the connections";
}

TEST(GameServerOverHttp, OversizedProfilesAreRefusedAndRepliesStayBounded) {
    HttpGameServer server;
    // Returns the status inside the reply, or -1 if the reply does not decode. HTTP 200 is
    // expected even for a refused profile, since the refusal is carried in the record.
    auto push = [&](const UserProfile& profile) {
        auto [status, body] = server.Post(PushLeaderboardRequest{4, profile});
        EXPECT_EQ(status, 200);
        auto reply = MsgPackRecord::Decode<SyncData::BaseResponse>(body);
        return reply ? reply->status : -1;
    };
    UserProfile good;
    good.id = "fb-1";
    // The name and the ship list are exactly as long as allowed, so the accepted push shows that
    // the caps are inclusive and one more element in the cases below goes over.
    good.name = std::string(GameServerCaps::kMaxNameBytes, 'n');
    good.country = "vn";
    good.ships = std::vector<int32_t>(GameServerCaps::kMaxProfileList, 1);
    EXPECT_EQ(push(good), 0);
    struct Case {
        const char* what;
        std::function<void(UserProfile&)> grow;
    };
    const Case cases[] = {
        {"id", [](UserProfile& p) { p.id.resize(GameServerCaps::kMaxIdBytes + 1, 'i'); }},
        {"name", [](UserProfile& p) { p.name += "n"; }},
        {"country", [](UserProfile& p) { p.country.resize(GameServerCaps::kMaxCountryBytes + 1, 'c'); }},
        {"avatar", [](UserProfile& p) { p.avatar.resize(GameServerCaps::kMaxAvatarBytes + 1, 'a'); }},
        {"ships", [](UserProfile& p) { p.ships->push_back(1); }},
        {"list_ship_evolve",
         [](UserProfile& p) {
             p.list_ship_evolve = std::vector<int32_t>(GameServerCaps::kMaxProfileList + 1);
         }},
        {"list_ship_level",
         [](UserProfile& p) {
             p.list_ship_level = std::vector<int32_t>(GameServerCaps::kMaxProfileList + 1);
         }},
    };
    for (const Case& c : cases) {
        UserProfile profile = good;
        // Each case has its own id, so a profile stored by mistake would show up as an extra
        // record in the list read below. The id case then pads its id to one byte past the cap.
        profile.id = std::string("other-") + c.what;
        c.grow(profile);
        EXPECT_EQ(push(profile), GameServerHandler::kMalformed) << c.what;
    }
    // A profile stored before the caps were kept is left out of every list, so the list stays small.
    UserProfile old = good;
    old.id = "old";
    old.name = std::string(1 << 20, 'x');
    // Writing to the store directly skips the checks made on pushed profiles, which is how a name
    // of 1 MiB gets in at all.
    server.store.PushProfile(old);
    auto [topStatus, top] = server.Post(ReadLeaderboardRequest{5, "x", 50, ""});
    auto list = MsgPackRecord::Decode<ReadLeaderboardResponse>(top);
    ASSERT_TRUE(list && list->records);
    // Fifty records are asked for and only "fb-1" comes back: neither the old profile nor any of
    // the refused ones is listed.
    EXPECT_EQ(list->records->size(), 1u);
    EXPECT_LT(top.size(), 2048u);

    // A friend list naming one id many times answers it once.
    std::vector<std::string> ids(5000, "fb-1");
    auto [status, body] = server.Post(ReadLeaderboardFriendRequest{12, "x", ids});
    auto friends = MsgPackRecord::Decode<ReadLeaderboardResponse>(body);
    ASSERT_TRUE(friends && friends->records);
    // The 5000 entries all name the same stored profile, so the reply must grow with distinct
    // profiles and not with the length of the request.
    EXPECT_EQ(friends->records->size(), 1u);
    EXPECT_LT(body.size(), 2048u);
}

TEST(GameServerOverHttp, ReadersAndWritersSideBySideAreAllAnswered) {
    HttpGameServer server;
    // The 200 seeded profiles have levels 0 to 39 and are split evenly between the two countries,
    // so the reads have real lists to build.
    for (int i = 0; i < 200; ++i) {
        UserProfile p;
        p.id = "p" + std::to_string(i);
        p.level = i % 40;
        p.country = i % 2 ? "vn" : "us";
        server.store.PushProfile(p);
    }
    auto status = [&](const auto& request) {
        // Five seconds let a request wait its turn behind others, so that slowness alone is not
        // counted as a refusal.
        auto [http, body] = server.Post(request, 5);
        auto reply = MsgPackRecord::Decode<SyncData::BaseResponse>(body);
        return http == 200 && reply ? reply->status : -1;
    };
    std::atomic<int> failed = 0;
    std::atomic<int> answered = 0;
    std::vector<std::thread> clients;
    for (int c = 0; c < 24; ++c)
        clients.emplace_back([&, c] {
            for (int i = 0; i < 20; ++i) {
                int got = -1;
                // Of the 24 clients, six save backups, six push profiles and twelve read the
                // leaderboard.
                if (c % 4 == 0) {
                    SyncData::SaveRequest save;
                    save.data = SyncData::SaveData{"dev" + std::to_string(c), std::string(20000, 'd')};
                    got = status(save);
                } else if (c % 4 == 1) {
                    UserProfile p;
                    // All six pushing clients write the same ids, p0 to p19, so writers compete
                    // for the same profiles while the readers ask on behalf of p7, which is one of
                    // them.
                    p.id = "p" + std::to_string(i);
                    p.level = 50 + i;
                    p.country = "vn";
                    got = status(PushLeaderboardRequest{4, p});
                } else {
                    got = status(ReadLeaderboardRequest{5, "p7", 50, c % 2 ? "vn" : ""});
                }
                // Failures are only counted inside the threads and are judged once all have been
                // joined.
                failed += got != 0;
                ++answered;
            }
        });
    for (std::thread& client : clients)
        client.join();
    // 24 clients with 20 requests each make 480, so no thread left its loop early.
    EXPECT_EQ(answered, 24 * 20);
    EXPECT_EQ(failed, 0) << "no reader or writer is refused for another's lock";
    // Client 0 is one of the saving clients, so its backup must be stored and not merely
    // acknowledged.
    EXPECT_TRUE(server.store.LoadBackup("dev0"));
}
