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

using engine::MsgPackRecord;
using testsupport::LocalGameServer;

namespace {
template <typename Reply, typename Request> Reply Ask(LocalGameServer& server, const Request& request) {
    auto reply = MsgPackRecord::Decode<Reply>(server.Handle(MsgPackRecord::Encode(request)));
    EXPECT_TRUE(reply) << "undecodable reply";
    return reply.value_or(Reply{});
}

UserProfile Profile(const std::string& id, int level, int stars, int endless, const std::string& country) {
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

void Push(LocalGameServer& server, const UserProfile& p) {
    PushLeaderboardRequest push;
    push.data = p;
    EXPECT_EQ(Ask<PushLeaderboardResponse>(server, push).status, 0);
}

ReadLeaderboardResponse Top(LocalGameServer& server, const std::string& id, const std::string& country) {
    ReadLeaderboardRequest read;
    read.id = id;
    read.size = 50;
    read.country = country;
    return Ask<ReadLeaderboardResponse>(server, read);
}

Giftcode Code(const std::string& text, GiftcodeType type, int remain = 0) {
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

int Check(LocalGameServer& server, const std::string& code, const std::string& player, int type = 14) {
    if (type == 14)
        return Ask<UseGiftcodeResponse>(server, CheckGiftcodeRequest{14, code, player}).status;
    return Ask<UseGiftcodeResponse>(server, UseGiftcodeRequest{10, code, player}).status;
}
} // namespace

TEST(LocalGameServer, BackupsAreKeptByIdAndSurviveARestart) {
    auto file =
        std::filesystem::temp_directory_path() / ("starlane_server_" + std::to_string(::getpid()) + ".db");
    {
        LocalGameServer server(false, file.string());
        EXPECT_FALSE(
            Ask<SyncData::LoadResponse>(server, SyncData::LoadRequest("dev-1", SyncData::DeviceType::ANDROID))
                .data);
        SyncData::SaveRequest save;
        save.data = SyncData::SaveData{"dev-1", R"({"pd":"x"})"};
        EXPECT_EQ(Ask<SyncData::SaveResponse>(server, save).status, 0);
    }
    LocalGameServer again(false, file.string());
    auto load =
        Ask<SyncData::LoadResponse>(again, SyncData::LoadRequest("dev-1", SyncData::DeviceType::ANDROID));
    EXPECT_EQ(load.status, 0);
    ASSERT_TRUE(load.data);
    EXPECT_EQ(load.data->data, R"({"pd":"x"})");
    std::filesystem::remove(file);
}

TEST(LocalGameServer, RanksByLevelStarsThenEndlessWithTheAskersPlace) {
    LocalGameServer server;
    Push(server, Profile("a", 10, 20, 5, "vn"));
    Push(server, Profile("b", 10, 25, 1, "us"));
    Push(server, Profile("c", 10, 25, 9, "vn"));
    Push(server, Profile("d", 3, 90, 90, "vn"));
    auto all = Top(server, "a", "");
    ASSERT_TRUE(all.records);
    std::vector<std::string> order;
    for (const UserProfile& p : *all.records)
        order.push_back(p.id);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a", "d"}));
    EXPECT_EQ(all.rank, "3");
    EXPECT_EQ((*all.records)[0].list_ship_level, (std::vector<int32_t>{5, 7}))
        << "the whole profile comes back";
    auto vn = Top(server, "a", "vn");
    EXPECT_EQ(vn.records->size(), 3u);
    EXPECT_EQ(vn.rank, "2");
    EXPECT_FALSE(Top(server, "b", "vn").rank) << "no place in a list one is not in";

    // The transfer moves the device's entry to the social id; friends are read by id; a block hides.
    EXPECT_EQ(Ask<TransferIdLeaderboardResponse>(server, TransferIdLeaderboardRequest{6, "a", "fb-a"}).status,
              0);
    auto friends = Ask<ReadLeaderboardResponse>(
        server, ReadLeaderboardFriendRequest{12, "x", std::vector<std::string>{"fb-a", "nobody", "d"}});
    ASSERT_TRUE(friends.records);
    ASSERT_EQ(friends.records->size(), 2u);
    EXPECT_EQ((*friends.records)[0].id, "fb-a");
    EXPECT_EQ(Ask<ReadLeaderboardResponse>(server, BlockUser{11, "c", true}).status, 0);
    EXPECT_EQ(Top(server, "c", "").records->size(), 3u);
    EXPECT_FALSE(Top(server, "c", "").rank);
    EXPECT_NE(Ask<ReadLeaderboardResponse>(server, BlockUser{11, "nobody", true}).status, 0);
}

TEST(LocalGameServer, GiftCodeRulesByType) {
    LocalGameServer server;
    SaveGiftcodeRequest save;
    for (Giftcode code :
         {Code("ONCE01", GiftcodeType::ONE_TIME), Code("MULTI1", GiftcodeType::MULTI_TIME),
          Code("LIMIT1", GiftcodeType::LIMIT_AMOUNT, 2), Code("OFF001", GiftcodeType::MULTI_TIME),
          Code("OLD001", GiftcodeType::MULTI_TIME)}) {
        if (code.code == "OFF001")
            code.enable = false;
        if (code.code == "OLD001")
            code.expiredTime = 1000;
        save.data = code;
        EXPECT_EQ(Ask<SaveGiftcodeResponse>(server, save).status, 0);
    }
    // A check changes nothing; the confirmation spends the use.
    EXPECT_EQ(Check(server, "ONCE01", "p1"), 0);
    EXPECT_EQ(Check(server, "ONCE01", "p2"), 0);
    EXPECT_EQ(Check(server, "ONCE01", "p1", 10), 0);
    EXPECT_NE(Check(server, "ONCE01", "p2"), 0) << "a one-time code is used up by anyone";
    EXPECT_NE(Check(server, "ONCE01", "p2", 10), 0);

    EXPECT_EQ(Check(server, "MULTI1", "p1", 10), 0);
    EXPECT_NE(Check(server, "MULTI1", "p1"), 0) << "once per player";
    EXPECT_EQ(Check(server, "MULTI1", "p2"), 0);

    EXPECT_EQ(Check(server, "LIMIT1", "p1", 10), 0);
    EXPECT_EQ(Check(server, "LIMIT1", "p2", 10), 0);
    EXPECT_NE(Check(server, "LIMIT1", "p3"), 0) << "no redemptions remain";

    for (const char* refused : {"OFF001", "OLD001", "NOSUCH", "once01"})
        EXPECT_NE(Check(server, refused, "p1"), 0) << refused;

    auto page = Ask<FetchGiftcodeResponse>(server, FetchGiftcodeRequest{8, 0, 100});
    ASSERT_TRUE(page.records);
    EXPECT_EQ(page.records->size(), 5u);
    EXPECT_EQ(Ask<DeleteGiftcodeResponse>(server, DeleteGiftcodeRequest{9, "MULTI1"}).status, 0);
    EXPECT_NE(Check(server, "MULTI1", "p3"), 0);
}

TEST(LocalGameServer, RefusesMalformedRequestsAndAdminWithoutItsOption) {
    LocalGameServer server(false);
    auto status = [&](const std::string& body) {
        auto reply = MsgPackRecord::Decode<SyncData::BaseResponse>(server.Handle(body));
        return reply ? reply->status : -999;
    };
    SyncData::LoadRequest load("x", SyncData::DeviceType::ANDROID);
    std::string good = MsgPackRecord::Encode(load);
    EXPECT_EQ(status(good), 0);
    std::string tooBig(GameServerHandler::kMaxBodyBytes + 1, '\x90');
    for (const std::string& body :
         {std::string(), std::string("\x93\x01\x02\x03", 4), std::string("garbage"),
          good.substr(0, good.size() - 1),
          MsgPackRecord::Encode(ReadLeaderboardFriendRequest{99, "x", std::nullopt}),
          MsgPackRecord::Encode(TransferIdLeaderboardRequest{3, "a", "b"}), tooBig,
          MsgPackRecord::Encode(PushLeaderboardRequest{4, std::nullopt})})
        EXPECT_GT(status(body), 0) << testing::PrintToString(body.substr(0, 16));
    // The admin types are refused without the option, whatever they carry.
    EXPECT_EQ(status(MsgPackRecord::Encode(FetchGiftcodeRequest{8, 0, 100})), GameServerHandler::kAdminOff);
    EXPECT_EQ(status(MsgPackRecord::Encode(BlockUser{11, "a", true})), GameServerHandler::kAdminOff);
    SaveGiftcodeRequest save;
    save.data = Code("FREE99", GiftcodeType::MULTI_TIME);
    EXPECT_EQ(status(MsgPackRecord::Encode(save)), GameServerHandler::kAdminOff);
    EXPECT_GT(Check(server, "FREE99", "p1"), 0);
}

TEST(LocalGameServer, AnswersOverHttpThroughTheGameSender) {
    engine::testing::TestHost host;
    engine::SceneManager::Register("Empty", [] {});
    host.LoadScene("Empty");
    auto* owner = engine::GameObject::Create("Owner")->AddComponent<engine::Component>();
    LocalGameServer server;
    std::optional<GameServerReply> reply;
    GameServer::Request(*owner, server.BaseUrl() + "/api2/jux/pack",
                        SyncData::LoadRequest("abc", SyncData::DeviceType::ANDROID),
                        {3, "Request Successful"}, [&](const GameServerReply& r) { reply = r; });
    ASSERT_TRUE(testsupport::StepUntilReal(host, [&] { return reply.has_value(); }));
    auto load = reply->Read<SyncData::LoadResponse>();
    ASSERT_TRUE(load);
    EXPECT_EQ(load->status, 0);
    EXPECT_EQ(server.RequestTypes(), (std::vector<int64_t>{3}));
}
