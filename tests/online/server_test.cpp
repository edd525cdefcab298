/*
 * Feeds encoded requests to a local game server and checks the decoded replies; one test goes
 * through the HTTP sender instead. Small builders make profiles and gift codes that the server
 * accepts, so a test need change just the field it is about. Tests share no server, but within a
 * test the steps depend on order, since later checks read the ranks, uses and backups left by
 * earlier ones. Two tests plant profiles beneath the request path, one through the store and one
 * through raw SQLite, because a request carrying them would be refused.
 */
#include "support/LocalGameServer.h"

#include "online/records/BlockUser.h"
#include "online/records/CheckGiftcodeRequest.h"
#include "online/records/DeleteGiftcodeRequest.h"
#include "online/records/DeleteGiftcodeResponse.h"
#include "online/records/FetchGiftcodeRequest.h"
#include "online/records/FetchGiftcodeResponse.h"
#include "online/records/PushLeaderboardRequest.h"
#include "online/records/PushLeaderboardResponse.h"
#include "online/records/ReadLeaderboardFriendRequest.h"
#include "online/records/ReadLeaderboardRequest.h"
#include "online/records/ReadLeaderboardResponse.h"
#include "online/records/SaveGiftcodeRequest.h"
#include "online/records/SaveGiftcodeResponse.h"
#include "online/records/SyncDataRecords.h"
#include "online/records/TransferIdLeaderboardRequest.h"
#include "online/records/TransferIdLeaderboardResponse.h"
#include "online/records/UseGiftcodeRequest.h"
#include "online/records/UseGiftcodeResponse.h"
#include "online/server/GameServer.h"

#include "engine/formats/MsgPackRecord.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <msgpack.hpp>
#include <sqlite3.h>

using engine::MsgPackRecord;
using testsupport::LocalGameServer;

namespace {
// Goes straight through Handle, so no network or waiting is involved. A reply that does not decode
// fails the test but still returns a default Reply, which keeps callers from dereferencing an
// empty optional.
template <typename Reply, typename Request> Reply Ask(LocalGameServer& server, const Request& request) {
    auto reply = MsgPackRecord::Decode<Reply>(server.Handle(MsgPackRecord::Encode(request)));
    EXPECT_TRUE(reply) << "undecodable reply";
    return reply.value_or(Reply{});
}

// The parameters are the values that decide ranking and board membership. The fixed fields stay
// within the server's caps, so when a test grows one field, a refusal can be put down to that
// field alone.
UserProfile ServerProfile(const std::string& id, int level, int stars, int endless,
                          const std::string& country) {
    UserProfile p;
    p.id = id;
    p.name = "Pilot " + id;
    p.level = level;
    p.stars = stars;
    p.endless = endless;
    p.country = country;
    p.ships = std::vector<int32_t>{0, 2};
    p.list_ship_level = std::vector<int32_t>{5, 7};
    p.list_ship_evolve = std::vector<int32_t>{1, 0};
    p.lv_shield = 2;
    return p;
}

// Expects success, so it suits profiles within the caps only; a test that wants a refusal has to
// send the request itself.
void ServerPush(LocalGameServer& server, const UserProfile& p) {
    PushLeaderboardRequest push;
    push.data = p;
    EXPECT_EQ(Ask<PushLeaderboardResponse>(server, push).status, 0);
}

// Asks for at most 50 records. An empty country means the board of all countries, and the reply's
// rank is the place of id on that same board, counted past the 50 records returned.
ReadLeaderboardResponse Top(LocalGameServer& server, const std::string& id, const std::string& country) {
    ReadLeaderboardRequest read;
    read.id = id;
    read.size = 50;
    read.country = country;
    return Ask<ReadLeaderboardResponse>(server, read);
}

// The code is enabled and its expiry is the largest possible time, so by default nothing but its
// type limits it. The remain count matters to LIMIT_AMOUNT; the other types here are saved with 0.
Giftcode ServerCode(const std::string& text, GiftcodeType type, int remain = 0) {
    Giftcode code;
    code.code = text;
    code.type = type;
    code.createdTime = 1;
    code.expiredTime = INT64_MAX;
    code.enable = true;
    code.content = R"({"GOLD_SMALL_AMOUNT":500})";
    code.remain = remain;
    return code;
}

// Type 14 asks whether the player could use the code and leaves it unspent. Any other value sends
// the type 10 confirmation, which spends a use. Both replies are read as UseGiftcodeResponse, so
// callers compare plain statuses.
int Check(LocalGameServer& server, const std::string& code, const std::string& player, int type = 14) {
    if (type == 14)
        return Ask<UseGiftcodeResponse>(server, CheckGiftcodeRequest{14, code, player}).status;
    return Ask<UseGiftcodeResponse>(server, UseGiftcodeRequest{10, code, player}).status;
}
} // namespace

TEST(LocalGameServer, BackupsAreKeptByIdAndSurviveARestart) {
    // The process id in the name keeps test runs going on at the same time from opening each
    // other's database.
    auto file =
        std::filesystem::temp_directory_path() / ("starlane_server_" + std::to_string(::getpid()) + ".db");
    {
        // This block ends before the second server starts, so the file is closed and the backup
        // can come only from disk, not from memory.
        LocalGameServer server(false, file.string());
        // An id that was never saved still gets a readable reply, just one without data.
        EXPECT_FALSE(
            Ask<SyncData::LoadResponse>(server, SyncData::LoadRequest("dev-1", SyncData::DeviceType::ANDROID))
                .data);
        SyncData::SaveRequest save;
        save.data = SyncData::SaveData{"dev-1", R"({"pd":"x"})"};
        EXPECT_EQ(Ask<SyncData::SaveResponse>(server, save).status, 0);
    }
    {
        LocalGameServer again(false, file.string());
        auto load =
            Ask<SyncData::LoadResponse>(again, SyncData::LoadRequest("dev-1", SyncData::DeviceType::ANDROID));
        EXPECT_EQ(load.status, 0);
        // This has to be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(load.data);
        EXPECT_EQ(load.data->data, R"({"pd":"x"})");
    }
    // Closed first, so that the store's journal files are down too and nothing is left behind.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix);
}

// Level decides first, then stars, then endless. Here d has 90 stars but level 3, so it comes
// last; b and c beat a by 25 stars to 20; c beats b by endless 9 to 1. The order is c, b, a, d.
TEST(LocalGameServer, RanksByLevelStarsThenEndlessWithTheAskersPlace) {
    LocalGameServer server;
    ServerPush(server, ServerProfile("a", 10, 20, 5, "vn"));
    ServerPush(server, ServerProfile("b", 10, 25, 1, "us"));
    ServerPush(server, ServerProfile("c", 10, 25, 9, "vn"));
    ServerPush(server, ServerProfile("d", 3, 90, 90, "vn"));
    auto all = Top(server, "a", "");
    ASSERT_TRUE(all.records);
    std::vector<std::string> order;
    for (const UserProfile& p : *all.records)
        order.push_back(p.id);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a", "d"}));
    // The rank is text and counts from one, so the third place of a reads "3".
    EXPECT_EQ(all.rank, "3");
    EXPECT_EQ((*all.records)[0].list_ship_level, (std::vector<int32_t>{5, 7}))
        << "the whole profile comes back";
    // A country board ranks among its own players: without b from "us" the list is c, a, d, and a
    // moves up from third to second.
    auto vn = Top(server, "a", "vn");
    EXPECT_EQ(vn.records->size(), 3u);
    EXPECT_EQ(vn.rank, "2");
    EXPECT_FALSE(Top(server, "b", "vn").rank) << "no place in a list one is not in";

    // The transfer moves the device's entry to the social id; friends are read by id; a block hides.
    EXPECT_EQ(Ask<TransferIdLeaderboardResponse>(server, TransferIdLeaderboardRequest{6, "a", "fb-a"}).status,
              0);
    // The id "nobody" has no profile and is skipped without failing the request, so three ids give
    // two records. Finding fb-a shows that the transferred profile is now stored under its new id.
    auto friends = Ask<ReadLeaderboardResponse>(
        server, ReadLeaderboardFriendRequest{12, "x", std::vector<std::string>{"fb-a", "nobody", "d"}});
    ASSERT_TRUE(friends.records);
    ASSERT_EQ(friends.records->size(), 2u);
    EXPECT_EQ((*friends.records)[0].id, "fb-a");
    EXPECT_EQ(Ask<ReadLeaderboardResponse>(server, BlockUser{11, "c", true}).status, 0);
    // Four profiles less the blocked c leave three. The blocked player also gets no rank when
    // asking for the board.
    EXPECT_EQ(Top(server, "c", "").records->size(), 3u);
    EXPECT_FALSE(Top(server, "c", "").rank);
    // Blocking an id that has no profile is reported as an error rather than passed over.
    EXPECT_NE(Ask<ReadLeaderboardResponse>(server, BlockUser{11, "nobody", true}).status, 0);
}

// All five codes are saved first and then used in turn. Each group of checks relies on the uses
// spent just before it, so the lines within a group cannot be reordered.
TEST(LocalGameServer, GiftCodeRulesByType) {
    LocalGameServer server;
    SaveGiftcodeRequest save;
    // The loop variable is a copy because the elements of an initializer list are const, and two
    // of the codes are altered before they are saved.
    for (Giftcode code :
         {ServerCode("ONCE01", GiftcodeType::ONE_TIME), ServerCode("MULTI1", GiftcodeType::MULTI_TIME),
          ServerCode("LIMIT1", GiftcodeType::LIMIT_AMOUNT, 2), ServerCode("OFF001", GiftcodeType::MULTI_TIME),
          ServerCode("OLD001", GiftcodeType::MULTI_TIME)}) {
        if (code.code == "OFF001")
            code.enable = false;
        if (code.code == "OLD001")
            code.expiredTime = 1000;
        save.data = code;
        EXPECT_EQ(Ask<SaveGiftcodeResponse>(server, save).status, 0);
    }
    // A check changes nothing; the confirmation spends the use.
    EXPECT_EQ(Check(server, "ONCE01", "p1"), 0);
    // The check by p1 just above spent nothing, so the one-time code is still open to p2.
    EXPECT_EQ(Check(server, "ONCE01", "p2"), 0);
    EXPECT_EQ(Check(server, "ONCE01", "p1", 10), 0);
    EXPECT_NE(Check(server, "ONCE01", "p2"), 0) << "a one-time code is used up by anyone";
    // A confirmation applies the rules again for itself; the successful check p2 made earlier
    // reserves nothing.
    EXPECT_NE(Check(server, "ONCE01", "p2", 10), 0);

    EXPECT_EQ(Check(server, "MULTI1", "p1", 10), 0);
    EXPECT_NE(Check(server, "MULTI1", "p1"), 0) << "once per player";
    // Use of a MULTI_TIME code is counted per player, so the redemption by p1 does not shut out
    // p2.
    EXPECT_EQ(Check(server, "MULTI1", "p2"), 0);

    // The code starts with remain at 2. The confirmations by p1 and p2 bring it to 0, so p3 is
    // refused although p3 has never used it.
    EXPECT_EQ(Check(server, "LIMIT1", "p1", 10), 0);
    EXPECT_EQ(Check(server, "LIMIT1", "p2", 10), 0);
    EXPECT_NE(Check(server, "LIMIT1", "p3"), 0) << "no redemptions remain";

    for (const char* refused : {"OFF001", "OLD001", "NOSUCH", "once01"})
        EXPECT_NE(Check(server, refused, "p1"), 0) << refused;

    // The admin listing leaves out nothing: the disabled, expired and used-up codes are counted
    // too, so all five saved codes come back.
    auto page = Ask<FetchGiftcodeResponse>(server, FetchGiftcodeRequest{8, 0, 100});
    ASSERT_TRUE(page.records);
    EXPECT_EQ(page.records->size(), 5u);
    EXPECT_EQ(Ask<DeleteGiftcodeResponse>(server, DeleteGiftcodeRequest{9, "MULTI1"}).status, 0);
    // The player p3 never redeemed MULTI1, so this refusal comes from the deletion and not from
    // the once-per-player rule.
    EXPECT_NE(Check(server, "MULTI1", "p3"), 0);
}

// The false argument leaves the admin request types switched off, which the last part of the test
// relies on.
TEST(LocalGameServer, RefusesMalformedRequestsAndAdminWithoutItsOption) {
    LocalGameServer server(false);
    // Only the status matters here, so replies of every kind are read as BaseResponse. An
    // undecodable reply becomes -999, which fails the checks for zero and for a positive status
    // alike.
    auto status = [&](const std::string& body) {
        auto reply = MsgPackRecord::Decode<SyncData::BaseResponse>(server.Handle(body));
        return reply ? reply->status : -999;
    };
    SyncData::LoadRequest load("x", SyncData::DeviceType::ANDROID);
    std::string good = MsgPackRecord::Encode(load);
    // The well-formed request is shown to succeed first, so the refusal of its truncated copy
    // below is due to the missing last byte.
    EXPECT_EQ(status(good), 0);
    std::string tooBig(GameServerCaps::kMaxBodyBytes + 1, '\x90');
    SyncData::SaveRequest strangeDevice;
    strangeDevice.data = SyncData::SaveData{"x", "{}"};
    // The cast makes a device type the server does not know, while the rest of the save is valid.
    strangeDevice.deviceType = static_cast<SyncData::DeviceType>(7);
    // The bodies run from unreadable bytes to records that decode but do not fit: type 99, type 3
    // on a transfer record, a push without a profile and a device type of -1. Each must get a
    // positive status, so even nonsense is answered with a readable reply.
    for (const std::string& body :
         {std::string(), std::string("\x93\x01\x02\x03", 4), std::string("garbage"),
          good.substr(0, good.size() - 1),
          MsgPackRecord::Encode(ReadLeaderboardFriendRequest{99, "x", std::nullopt}),
          MsgPackRecord::Encode(TransferIdLeaderboardRequest{3, "a", "b"}), tooBig,
          MsgPackRecord::Encode(PushLeaderboardRequest{4, std::nullopt}),
          MsgPackRecord::Encode(strangeDevice),
          MsgPackRecord::Encode(SyncData::LoadRequest("x", static_cast<SyncData::DeviceType>(-1)))})
        EXPECT_GT(status(body), 0) << testing::PrintToString(body.substr(0, 16));
    // The id is the one the save with device type 7 used, so an empty result shows that the
    // refusal came before anything was stored.
    EXPECT_FALSE(
        Ask<SyncData::LoadResponse>(server, SyncData::LoadRequest("x", SyncData::DeviceType::ANDROID)).data)
        << "a backup from an unknown kind of device is not kept";
    // The admin types are refused without the option, whatever they carry.
    EXPECT_EQ(status(MsgPackRecord::Encode(FetchGiftcodeRequest{8, 0, 100})), GameServerHandler::kAdminOff);
    EXPECT_EQ(status(MsgPackRecord::Encode(BlockUser{11, "a", true})), GameServerHandler::kAdminOff);
    SaveGiftcodeRequest save;
    save.data = ServerCode("FREE99", GiftcodeType::MULTI_TIME);
    EXPECT_EQ(status(MsgPackRecord::Encode(save)), GameServerHandler::kAdminOff);
    // Checking a code is open to players without the admin option. It fails here because the
    // refused save left no such code behind.
    EXPECT_GT(Check(server, "FREE99", "p1"), 0);
}

TEST(LocalGameServer, AnswersOverHttpThroughTheGameSender) {
    engine::testing::TestHost host;
    // An empty scene is enough to hold the component that owns the request; no game screen is
    // needed.
    engine::SceneManager::Register("Empty", [] {});
    host.LoadScene("Empty");
    auto* owner = engine::GameObject::Create("Owner")->AddComponent<engine::Component>();
    LocalGameServer server;
    std::optional<GameServerReply> reply;
    // The callback writes to a local by reference, so reply has to stay alive until the answer has
    // come.
    GameServer::Request(*owner, server.BaseUrl() + "/api2/jux/pack",
                        SyncData::LoadRequest("abc", SyncData::DeviceType::ANDROID),
                        {3, "Request Successful"}, [&](const GameServerReply& r) { reply = r; });
    // The answer arrives through the callback while the host runs, so frames are stepped until it
    // is set. Stopping on failure keeps the lines below from dereferencing an empty reply.
    ASSERT_TRUE(testsupport::StepUntilReal(host, [&] { return reply.has_value(); }));
    auto load = reply->Read<SyncData::LoadResponse>();
    ASSERT_TRUE(load);
    EXPECT_EQ(load->status, 0);
    // Exactly one request of type 3 was logged, so the sender neither repeated the load nor sent
    // anything beside it.
    EXPECT_EQ(server.RequestTypes(), (std::vector<int64_t>{3}));
}

// Tests the caps as a table: each row builds a request in which one field has a chosen size, and
// the loop at the end sends it at the cap and one past it. A new request field with a cap needs a
// row of its own here.
TEST(LocalGameServer, EveryRequestKindIsHeldToTheCapsOfEveryField) {
    LocalGameServer server;
    auto status = [&](const std::string& body) {
        auto reply = MsgPackRecord::Decode<SyncData::BaseResponse>(server.Handle(body));
        return reply ? reply->status : -999;
    };
    using Caps = GameServerCaps;
    // Each request made with one field of n bytes (or entries).
    struct Case {
        const char* what;
        size_t cap;
        // Takes the size of the field under test and returns the whole encoded body, so the loop
        // needs to know nothing of the record types.
        std::function<std::string(size_t)> request;
    };
    // One-byte characters make the length in characters equal to the length in bytes, which is how
    // the caps are counted.
    auto text = [](size_t n) { return std::string(n, 'x'); };
    // Turns a function that enlarges one profile field into a request builder. The inner lambda
    // copies grow, because it is called after this function has returned and the parameter is
    // gone.
    auto profile = [&](auto grow) {
        return [=](size_t n) {
            PushLeaderboardRequest push;
            push.data = ServerProfile("p", 1, 1, 1, "vn");
            grow(*push.data, n);
            return MsgPackRecord::Encode(push);
        };
    };
    // Works as the profile builder does, starting from a valid gift code.
    auto giftcode = [&](auto grow) {
        return [=](size_t n) {
            SaveGiftcodeRequest save;
            save.data = ServerCode("CODE01", GiftcodeType::MULTI_TIME);
            grow(*save.data, n);
            return MsgPackRecord::Encode(save);
        };
    };
    const Case cases[] = {
        {"save: id", Caps::kMaxIdBytes,
         [&](size_t n) {
             SyncData::SaveRequest save;
             save.data = SyncData::SaveData{text(n), "{}"};
             return MsgPackRecord::Encode(save);
         }},
        {"load: id", Caps::kMaxIdBytes,
         [&](size_t n) {
             return MsgPackRecord::Encode(SyncData::LoadRequest(text(n), SyncData::DeviceType::ANDROID));
         }},
        {"push: id", Caps::kMaxIdBytes, profile([&](UserProfile& p, size_t n) { p.id = text(n); })},
        {"push: name", Caps::kMaxNameBytes, profile([&](UserProfile& p, size_t n) { p.name = text(n); })},
        {"push: country", Caps::kMaxCountryBytes,
         profile([&](UserProfile& p, size_t n) { p.country = text(n); })},
        {"push: avatar", Caps::kMaxAvatarBytes,
         profile([&](UserProfile& p, size_t n) { p.avatar = text(n); })},
        {"push: ships", Caps::kMaxProfileList,
         profile([](UserProfile& p, size_t n) { p.ships = std::vector<int32_t>(n, 1); })},
        {"push: list_ship_evolve", Caps::kMaxProfileList,
         profile([](UserProfile& p, size_t n) { p.list_ship_evolve = std::vector<int32_t>(n, 1); })},
        {"push: list_ship_level", Caps::kMaxProfileList,
         profile([](UserProfile& p, size_t n) { p.list_ship_level = std::vector<int32_t>(n, 1); })},
        {"board: id", Caps::kMaxIdBytes,
         [&](size_t n) {
             return MsgPackRecord::Encode(ReadLeaderboardRequest{5, text(n), 50, ""});
         }},
        {"board: country", Caps::kMaxCountryBytes,
         [&](size_t n) {
             return MsgPackRecord::Encode(ReadLeaderboardRequest{5, "p", 50, text(n)});
         }},
        {"transfer: oldId", Caps::kMaxIdBytes,
         [&](size_t n) {
             return MsgPackRecord::Encode(TransferIdLeaderboardRequest{6, text(n), "fb"});
         }},
        {"transfer: newId", Caps::kMaxIdBytes,
         [&](size_t n) {
             return MsgPackRecord::Encode(TransferIdLeaderboardRequest{6, "p", text(n)});
         }},
        {"new code: code", Caps::kMaxIdBytes, giftcode([&](Giftcode& c, size_t n) { c.code = text(n); })},
        {"new code: title", Caps::kMaxNameBytes, giftcode([&](Giftcode& c, size_t n) { c.title = text(n); })},
        {"new code: content", Caps::kMaxGiftContentBytes,
         giftcode([&](Giftcode& c, size_t n) { c.content = text(n); })},
        {"new code: description", Caps::kMaxGiftContentBytes,
         giftcode([&](Giftcode& c, size_t n) { c.description = text(n); })},
        {"delete code: code", Caps::kMaxIdBytes,
         [&](size_t n) {
             return MsgPackRecord::Encode(DeleteGiftcodeRequest{9, text(n)});
         }},
        {"confirm: code", Caps::kMaxIdBytes,
         [&](size_t n) {
             return MsgPackRecord::Encode(UseGiftcodeRequest{10, text(n), "p"});
         }},
        {"confirm: id", Caps::kMaxIdBytes,
         [&](size_t n) {
             return MsgPackRecord::Encode(UseGiftcodeRequest{10, "CODE01", text(n)});
         }},
        {"block: userId", Caps::kMaxIdBytes,
         [&](size_t n) {
             return MsgPackRecord::Encode(BlockUser{11, text(n), true});
         }},
        {"friends: id", Caps::kMaxIdBytes,
         [&](size_t n) {
             return MsgPackRecord::Encode(
                 ReadLeaderboardFriendRequest{12, text(n), std::vector<std::string>{"a"}});
         }},
        {"friends: an fId", Caps::kMaxIdBytes,
         [&](size_t n) {
             // The oversized id comes second, after a short one, so a server that measured just
             // the first entry of the list would fail this row.
             return MsgPackRecord::Encode(
                 ReadLeaderboardFriendRequest{12, "p", std::vector<std::string>{"a", text(n)}});
         }},
        {"check: code", Caps::kMaxIdBytes,
         [&](size_t n) {
             return MsgPackRecord::Encode(CheckGiftcodeRequest{14, text(n), "p"});
         }},
        {"check: id", Caps::kMaxIdBytes,
         [&](size_t n) {
             return MsgPackRecord::Encode(CheckGiftcodeRequest{14, "CODE01", text(n)});
         }},
    };
    for (const Case& c : cases) {
        // At the cap the test asks only that the body is not malformed, since a request may still
        // fail for other reasons: blocking an id of full length, for instance, finds no such
        // profile.
        EXPECT_NE(status(c.request(c.cap)), GameServerHandler::kMalformed) << c.what << " at its cap";
        EXPECT_EQ(status(c.request(c.cap + 1)), GameServerHandler::kMalformed) << c.what << " past its cap";
    }
}

TEST(LocalGameServer, ProfilesPastTheCapsHideNoHonestPlayerFromTheBoardsOrTheirRanks) {
    LocalGameServer server;
    // Both honest players sit below every other profile in this test, so any oversized profile
    // that was counted would push them down.
    ServerPush(server, ServerProfile("honest-1", 5, 10, 3, "vn"));
    ServerPush(server, ServerProfile("honest-2", 4, 10, 3, "vn"));
    // Leaders that a transfer would move to huge ids: refused, so they stay as they were.
    for (int i = 0; i < 100; ++i) {
        std::string id = "leader-" + std::to_string(i);
        ServerPush(server, ServerProfile(id, 90, 200, 50, "vn"));
        // The new id is 512,000 bytes long, far past the id cap. If the transfer went through, the
        // leader would no longer be listed under its "leader-" id below.
        TransferIdLeaderboardRequest transfer{6, id, std::string(500 * 1024, 'x')};
        EXPECT_EQ(Ask<TransferIdLeaderboardResponse>(server, transfer).status, GameServerHandler::kMalformed);
    }
    // Profiles stored before the caps were kept, all ranked above the honest players: left out.
    for (int i = 0; i < 150; ++i) {
        // Level 96 places these above the leaders at 90. They go straight into the store because a
        // push request with a 1000-byte name would be refused.
        UserProfile old = ServerProfile("old-" + std::to_string(i), 96, 300, 99, "vn");
        old.name = std::string(1000, 'n');
        server.store().PushProfile(old);
    }
    // The board of all countries and the board of one country are both checked, as each must leave
    // out the oversized profiles.
    for (const std::string& country : {std::string(), std::string("vn")}) {
        auto board = Top(server, "honest-1", country);
        ASSERT_TRUE(board.records);
        // A full page shows that oversized profiles are dropped before the limit of 50 is applied.
        // Dropped afterwards, the 150 at the top would use up the page and leave it empty.
        ASSERT_EQ(board.records->size(), 50u);
        for (const UserProfile& p : *board.records)
            EXPECT_EQ(p.id.substr(0, 7), "leader-");
        // The 100 leaders rank above honest-1, which makes it 101st; counting the 150 oversized
        // profiles as well would give 251.
        EXPECT_EQ(board.rank, "101") << "only the listed profiles rank above";
    }
    // Reading by id follows the same rule: old-1 is in the store but is left out, so one record
    // comes back for two ids.
    auto friends = Ask<ReadLeaderboardResponse>(
        server, ReadLeaderboardFriendRequest{12, "x", std::vector<std::string>{"old-1", "honest-2"}});
    ASSERT_TRUE(friends.records);
    ASSERT_EQ(friends.records->size(), 1u);
    EXPECT_EQ((*friends.records)[0].id, "honest-2");
}

TEST(LocalGameServer, AStoreFromBeforeTheCapsLeavesOutItsOversizedProfilesWhenOpened) {
    auto file = std::filesystem::temp_directory_path() /
                ("starlane_server_old_" + std::to_string(::getpid()) + ".db");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // The table is made by hand before any server opens the file, so opening it has to deal
        // with rows that never passed the request checks.
        sqlite3_exec(
            db,
            "CREATE TABLE profiles (id TEXT PRIMARY KEY, level INTEGER, stars INTEGER, endless INTEGER, "
            "country TEXT, blocked INTEGER NOT NULL DEFAULT 0, profile BLOB)",
            nullptr, nullptr, nullptr);
        UserProfile big = ServerProfile("big", 50, 1, 1, "vn");
        // The avatar alone makes this profile oversized. Its level of 50 would put it above small,
        // so small ranking first shows that it is not counted either.
        big.avatar = std::string(5000, 'a');
        for (const UserProfile& p : {big, ServerProfile("small", 1, 1, 1, "vn")}) {
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO profiles VALUES (?1, ?2, 0, 0, 'vn', 0, ?3)", -1, &insert,
                               nullptr);
            std::string blob = MsgPackRecord::Encode(p);
            // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes, so the binding does
            // not depend on how long the string lives.
            sqlite3_bind_text(insert, 1, p.id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, p.level);
            sqlite3_bind_blob(insert, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            // Each statement is finalized before the connection closes, because sqlite3_close
            // refuses to close while statements are still open.
            sqlite3_finalize(insert);
        }
        sqlite3_close(db);
    }
    {
        LocalGameServer server(false, file.string());
        auto board = Top(server, "small", "vn");
        ASSERT_TRUE(board.records);
        ASSERT_EQ(board.records->size(), 1u);
        EXPECT_EQ((*board.records)[0].id, "small");
        EXPECT_EQ(board.rank, "1");
    }
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix);
}

TEST(LocalGameServer, ABodyIsBoundedInElementsBeforeItIsDecoded) {
    LocalGameServer server;
    auto status = [&](const std::string& body) {
        auto reply = MsgPackRecord::Decode<SyncData::BaseResponse>(server.Handle(body));
        return reply ? reply->status : -999;
    };
    ServerPush(server, ServerProfile("fb-1", 1, 1, 1, "vn"));
    // A friends' list at the element cap is served; one of nils, or a map of tiny entries, past it is
    // refused whole.
    std::vector<std::string> ids(GameServerCaps::kMaxElements - 16, "fb-1");
    // Taking 16 off the cap leaves room for the map and its other entries, which count as elements
    // too. The same id may be repeated throughout the list.
    EXPECT_EQ(status(MsgPackRecord::Encode(ReadLeaderboardFriendRequest{12, "x", ids})), 0);
    // Each would be served whole without the cap: nils read as empty ids, and unknown keys are skipped.
    auto friends = [](uint32_t nils, uint32_t junk) {
        msgpack::sbuffer buffer;
        msgpack::packer<msgpack::sbuffer> packer(buffer);
        // MessagePack writes the number of pairs ahead of them, so the three named pairs and the
        // junk pairs are counted together here.
        packer.pack_map(3 + junk);
        packer.pack("type");
        packer.pack(12);
        packer.pack("id");
        packer.pack("x");
        packer.pack("fId");
        packer.pack_array(nils);
        for (uint32_t i = 0; i < nils; ++i)
            packer.pack_nil();
        for (uint32_t i = 0; i < junk; ++i) {
            // The mask makes the keys repeat after 128. Each key takes two bytes and its nil one,
            // so 260,000 pairs come to about 780,000 bytes.
            packer.pack_fix_uint8(static_cast<uint8_t>(i & 0x7f));
            packer.pack_nil();
        }
        return std::string(buffer.data(), buffer.size());
    };
    // The same hand-packed shape is accepted when small, so the refusals below are due to the
    // number of elements and not to nils or unknown keys.
    EXPECT_EQ(status(friends(1, 8)), 0);
    std::string nils = friends(500'000, 0);
    std::string tinyMap = friends(1, 260'000);
    for (const std::string& body : {nils, tinyMap}) {
        // Both bodies fit within the byte cap, so it cannot be what refuses them.
        ASSERT_LE(body.size(), GameServerCaps::kMaxBodyBytes);
        EXPECT_EQ(status(body), GameServerHandler::kMalformed);
    }
}
