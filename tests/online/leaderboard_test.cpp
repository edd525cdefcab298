/*
 * Tests the leaderboards from request to popup. A headless device exchanges msgpack requests with
 * a local server; BMain sends them and stores what the replies bring in the static lists and rank
 * of LeaderboardStatic, from which the popup is then filled. BMain also sends account transfers
 * and confirms received gift codes, so the tests count requests by type. Because replies arrive in
 * real time while the game advances in frames, a test waits with Until before it checks, and
 * faults or pushed profiles are set before the read that should meet them.
 */
#include "online_fixture.h"

#include "core/Static.h"
#include "online/leaderboard/BMain.h"
#include "online/leaderboard/CreateLeaderboard.h"
#include "online/leaderboard/ItemLeaderboard.h"
#include "online/leaderboard/LeaderboardController.h"
#include "online/leaderboard/LeaderboardStatic.h"
#include "online/profiles/CreateUserInfoOther.h"
#include "online/profiles/FbFriendController.h"
#include "online/profiles/FlagManager.h"
#include "online/profiles/UserInfoOtherController.h"
#include "online/records/PushLeaderboardRequest.h"
#include "online/records/ReadLeaderboardResponse.h"
#include "online/records/TransferIdLeaderboardRequest.h"
#include "online/records/UseGiftcodeRequest.h"
#include "online/server/GameServerConfig.h"
#include "ui/screens/TabPlayMode.h"

#include "engine/formats/MsgPackRecord.h"
#include "engine/gui/RectTransform.h"
#include "support/LocalHttpServer.h"

#include <algorithm>
#include <filesystem>

using onlinetest::Device;
using testsupport::LocalGameServer;

namespace {
// Types as the tests use them: 4 is the device's own push, 6 a transfer, 10 the confirmation of a
// gift code. The count covers everything recorded since the server was made or last cleared, so a
// test waits for totals, not for the next request.
size_t LeaderboardCountOfType(const LocalGameServer& server, int64_t type) {
    auto types = server.RequestTypes();
    return static_cast<size_t>(std::count(types.begin(), types.end(), type));
}

void KnownCountry() {
    engine::SettingsStore::SetString("countryCode", "vn");
}

UserProfile LeaderboardProfile(const std::string& id, int level, const std::string& country = "vn") {
    UserProfile p;
    p.id = id;
    p.name = "Pilot " + id;
    p.level = level;
    p.country = country;
    return p;
}

// Goes to the server object without a network request. These pushes do not show in the count of
// type 4: the first test makes three and then still waits for a total of 2.
void LeaderboardPush(LocalGameServer& server, const UserProfile& p) {
    PushLeaderboardRequest push;
    push.data = p;
    server.Handle(engine::MsgPackRecord::Encode(push));
}

engine::GameObject* Child(engine::GameObject* go, int i) {
    return go->transform()->GetChild(i)->gameObject();
}
} // namespace

TEST(Leaderboards, BothPlayersRankAndThePopupShowsMedalsForTheFirstThree) {
    LocalGameServer server;
    std::string firstId;
    {
        // The first device must be gone before the second starts, since both drive the same game
        // singletons. Each has its own data folder and so its own id, which is read here while the
        // first one is alive.
        Device first(server, KnownCountry);
        firstId = Static::GetDeviceId();
        ASSERT_TRUE(first.Until([&] { return LeaderboardCountOfType(server, 4) == 1; }));
    }
    for (int i = 0; i < 3; ++i)
        LeaderboardPush(server,
                        LeaderboardProfile("other-" + std::to_string(i), 50 - i, i == 0 ? "us" : "vn"));
    Device second(server, KnownCountry);
    ASSERT_TRUE(FlagManager::Instance()->GetIsReady()) << "a stored country with a flag is ready at once";
    // The start-up read the lists before this device's own push landed; read them again after it.
    ASSERT_TRUE(second.Until([&] { return LeaderboardCountOfType(server, 4) == 2; }));
    BMain::Instance()->ReadLeaderboardGlobal();
    BMain::Instance()->ReadLeaderboardCountry();
    // Two devices and three pushed players make 5. The country list has 4, as other-0 is from
    // "us".
    ASSERT_TRUE(second.Until([&] {
        return LeaderboardStatic::__LIST_LEADERBOARD_GLOBAL__.size() == 5 &&
               LeaderboardStatic::__LIST_LEADERBOARD_COUNTRY__.size() == 4;
    }));
    std::vector<std::string> ids;
    for (const UserProfile& p : LeaderboardStatic::__LIST_LEADERBOARD_GLOBAL__)
        ids.push_back(p.id);
    EXPECT_NE(std::find(ids.begin(), ids.end(), firstId), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), Static::GetDeviceId()), ids.end());
    EXPECT_TRUE(LeaderboardStatic::myRankGlobal.has_value());

    CreateLeaderboard::Instance().Init();
    second.host.Step(2);
    ASSERT_TRUE(CreateLeaderboard::Instance().IsActive());
    auto* board = engine::FindObjectOfType<LeaderboardController>();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->contentViewGlobal->childCount(), 5);
    // Child 0 of a row's rank object is the medal and child 1 the number; exactly one of them is
    // on. Rows count from 0, so row 3 is the first with a number, and it reads "4".
    for (int row = 0; row < 5; ++row) {
        auto* rank = board->contentViewGlobal->GetChild(row)
                         ->gameObject()
                         ->GetComponent<ItemLeaderboard>()
                         ->rankObj.get();
        EXPECT_EQ(Child(rank, 0)->activeSelf(), row < 3) << row;
        EXPECT_EQ(Child(rank, 1)->activeSelf(), row >= 3) << row;
    }
    auto* fourth = board->contentViewGlobal->GetChild(3)->gameObject()->GetComponent<ItemLeaderboard>();
    EXPECT_EQ(Child(fourth->rankObj.get(), 1)->GetComponent<engine::Text>()->text(), "4");
    // The button of the list being shown is disabled, so its state tells which tab is open: global
    // first, country after the click.
    EXPECT_FALSE(board->btn_global->interactable);
    board->CountryOnClick();
    EXPECT_TRUE(board->btn_global->interactable);
    EXPECT_FALSE(board->scrollGlobal->activeSelf());

    // A row's tap opens that player's profile.
    board->GlobalOnClick();
    second.host.Step(20);
    second.TapOn(board->contentViewGlobal->GetChild(0)->gameObject()->GetComponent<ItemLeaderboard>());
    second.host.Step();
    ASSERT_TRUE(CreateUserInfoOther::Instance().IsActive());
    auto* other = engine::FindObjectOfType<UserInfoOtherController>();
    EXPECT_EQ(other->lb_user_name->text(), "Pilot other-0");
}

TEST(Leaderboards, NamesAndTheRankFromOutsideAreCutToTheirFieldWithAnEllipsis) {
    // A server without limits, answering every request with five profiles named by a megabyte each
    // and a rank as long.
    ReadLeaderboardResponse reply;
    reply.status = 0;
    reply.records.emplace();
    for (int i = 0; i < 5; ++i) {
        UserProfile p = LeaderboardProfile("long-" + std::to_string(i), 50 - i);
        p.name = std::string(1 << 20, 'W');
        reply.records->push_back(p);
    }
    reply.rank = std::string(1 << 20, '7');
    const std::string body = engine::MsgPackRecord::Encode(reply);
    testsupport::LocalHttpServer unlimited;
    unlimited.server().Post("/api2/jux/pack", [&body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/x-msgpack");
    });
    unlimited.Start();
    LocalGameServer unused;
    Device device(unused,
                  [&] { engine::SettingsStore::SetString(GameServerConfig::kServerKey, unlimited.Url("")); });
    ASSERT_TRUE(device.Until([] {
        return LeaderboardStatic::__LIST_LEADERBOARD_GLOBAL__.size() == 5 && LeaderboardStatic::myRankGlobal;
    }));
    device.host.EnableDrawing();
    CreateLeaderboard::Instance().Init();
    device.host.StepSeconds(0.5);
    auto shot = device.host.dataPath() / "leaderboard_long_names.png";
    ASSERT_TRUE(device.host.Screenshot(shot));
    if (const char* keep = std::getenv("STARLANE_SHOTS"))
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / shot.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    auto* board = engine::FindObjectOfType<LeaderboardController>();
    ASSERT_NE(board, nullptr);
    // The ellipsis takes three bytes in UTF-8, so a size above 6 means at least four of the
    // original letters are left. The last check compares the text's natural width with the room it
    // has, which a limit on the number of letters alone would not ensure, W being a wide letter.
    auto expectCut = [](engine::Text* label, float width, const std::string& what) {
        const std::string& text = label->text();
        EXPECT_LT(text.size(), 200u) << what;
        EXPECT_TRUE(text.ends_with("\u2026")) << what;
        EXPECT_GT(text.size(), 6u) << what << ": as much as fits is kept";
        EXPECT_LE(label->preferredWidth(), width) << what;
    };
    ASSERT_EQ(board->contentViewGlobal->childCount(), 5);
    for (int row = 0; row < 5; ++row) {
        engine::Text* name = board->contentViewGlobal->GetChild(row)
                                 ->gameObject()
                                 ->GetComponent<ItemLeaderboard>()
                                 ->nameText.get();
        expectCut(name, name->rectTransform()->rect().width, "row " + std::to_string(row));
    }
    ItemLeaderboard* mine = board->myItemLeaderboard.get();
    // In the list's rows the number object itself holds the text; in the player's own row the
    // label is one level deeper. It is measured against the width of the whole row, not of its own
    // rectangle.
    auto* rank = Child(Child(mine->rankObj.get(), 1), 0)->GetComponent<engine::Text>();
    expectCut(rank, static_cast<engine::RectTransform*>(mine->transform())->rect().width, "my rank");

    device.TapOn(board->contentViewGlobal->GetChild(0)->gameObject()->GetComponent<ItemLeaderboard>());
    device.host.Step();
    auto* other = engine::FindObjectOfType<UserInfoOtherController>();
    ASSERT_NE(other, nullptr);
    expectCut(other->lb_user_name.get(), other->lb_user_name->rectTransform()->rect().width, "profile");
}

TEST(Leaderboards, CyclesEvery301FramesWhileAListIsEmptyAndEvery300SecondsOnceFull) {
    LocalGameServer server;
    // No country is stored here, so the country list stays empty and the short cycle applies.
    Device device(server);
    ASSERT_TRUE(device.Until([&] { return LeaderboardCountOfType(server, 4) == 1; }));
    // Zeroed after the start-up's push, so the frames are counted from a known point: 300 bring
    // nothing, the 301st sends.
    BMain::Instance()->countTimePushDataLeaderboard = 0;
    device.host.Step(300);
    EXPECT_EQ(LeaderboardCountOfType(server, 4), 1u);
    device.host.Step(1);
    EXPECT_TRUE(device.Until([&] { return LeaderboardCountOfType(server, 4) == 2; }))
        << "the country is unknown: 301 frames";

    // Both lists are needed: one empty list is enough to keep the cycle at 301 frames.
    LeaderboardStatic::__LIST_LEADERBOARD_GLOBAL__ = {LeaderboardProfile("a", 1)};
    LeaderboardStatic::__LIST_LEADERBOARD_COUNTRY__ = {LeaderboardProfile("a", 1)};
    BMain::Instance()->countTimePushDataLeaderboard = 0;
    // At a quarter second a frame, 299 seconds are 1196 frames. Staying silent that long shows
    // that seconds have replaced the frame count; two more seconds pass the 300.
    device.host.StepSeconds(299, 0.25);
    EXPECT_EQ(LeaderboardCountOfType(server, 4), 2u);
    device.host.StepSeconds(2, 0.25);
    EXPECT_TRUE(device.Until([&] { return LeaderboardCountOfType(server, 4) == 3; }));
}

TEST(Leaderboards, ATransferIsResentUntilTheServerTakesIt) {
    LocalGameServer server;
    server.SetFault(LocalGameServer::Fault::Http500);
    Device device(server);
    BMain::Instance()->TransferIdLeaderboard("fb-42");
    ASSERT_TRUE(device.Until([&] { return LeaderboardCountOfType(server, 6) == 1; }));
    device.host.Step(5);
    // The new id is kept in the settings while transfer_done is still 0, so a failed transfer is
    // not forgotten.
    EXPECT_EQ(engine::SettingsStore::GetInt("transfer_done"), 0);
    EXPECT_EQ(engine::SettingsStore::GetString("id_transfer"), "fb-42");
    device.host.Step(302);
    ASSERT_TRUE(device.Until([&] { return LeaderboardCountOfType(server, 6) == 2; }))
        << "sent again at the next cycle";
    server.SetFault(LocalGameServer::Fault::None);
    device.host.Step(302);
    ASSERT_TRUE(device.Until([&] { return engine::SettingsStore::GetInt("transfer_done") == 1; }));
    // The recorded bodies include the failed attempts, so every resend is checked to carry the
    // same two ids. Other requests may decode as a transfer too, hence the test of the type.
    for (const std::string& body : server.Requests())
        if (auto transfer = engine::MsgPackRecord::Decode<TransferIdLeaderboardRequest>(body);
            transfer && transfer->type == 6) {
            EXPECT_EQ(transfer->oldId, Static::GetDeviceId());
            EXPECT_EQ(transfer->newId, "fb-42");
        }
    size_t sent = LeaderboardCountOfType(server, 6);
    device.host.Step(302);
    device.Until([&] { return LeaderboardCountOfType(server, 4) >= 4; });
    EXPECT_EQ(LeaderboardCountOfType(server, 6), sent) << "no transfer once one succeeded";
}

TEST(Leaderboards, TheOldestReceivedCodeIsConfirmedAndRemovedWhateverTheStatus) {
    LocalGameServer server;
    Device device(server);
    device.keeper().AddGiftCodeReceved("AAA111");
    device.keeper().AddGiftCodeReceved("BBB222");
    server.ClearRequests();
    BMain::Instance()->RemoveListGiftCodeReceved();
    // The codes are stored as one string with a comma after each: "AAA111,BBB222," becomes
    // "BBB222,". One call sends and removes just the first.
    ASSERT_TRUE(device.Until([&] { return device.keeper().GetListGiftCodeReceved() == "BBB222,"; }));
    ASSERT_EQ(LeaderboardCountOfType(server, 10), 1u);
    for (const std::string& body : server.Requests())
        if (auto use = engine::MsgPackRecord::Decode<UseGiftcodeRequest>(body); use && use->type == 10) {
            EXPECT_EQ(use->code, "AAA111");
            EXPECT_EQ(use->id, Static::GetMyIdLeaderboard());
        }
    // Without a decodable reply the code stays for a later cycle.
    server.SetFault(LocalGameServer::Fault::Garbage);
    BMain::Instance()->RemoveListGiftCodeReceved();
    ASSERT_TRUE(device.Until([&] { return LeaderboardCountOfType(server, 10) == 2; }));
    device.host.Step(3);
    EXPECT_EQ(device.keeper().GetListGiftCodeReceved(), "BBB222,");
}

TEST(Leaderboards, EveryFaultLeavesTheListsAsTheyWere) {
    using Fault = LocalGameServer::Fault;
    for (Fault fault : {Fault::Refuse, Fault::Http500, Fault::Garbage, Fault::Empty, Fault::NoStatus}) {
        // A new server and device for each fault, so that a log line left by one fault cannot
        // satisfy the check of the next.
        LocalGameServer server;
        LeaderboardPush(server, LeaderboardProfile("someone", 3));
        server.SetFault(fault);
        Device device(server, KnownCountry);
        LeaderboardStatic::__LIST_LEADERBOARD_GLOBAL__ = {LeaderboardProfile("kept", 9)};
        LeaderboardStatic::myRankGlobal = "7";
        BMain::Instance()->ReadLeaderboardGlobal();
        device.host.Step(30);
        device.Until([] { return engine::Http::PendingCount() == 0; });
        device.host.Step(2);
        ASSERT_EQ(LeaderboardStatic::__LIST_LEADERBOARD_GLOBAL__.size(), 1u) << static_cast<int>(fault);
        EXPECT_EQ(LeaderboardStatic::__LIST_LEADERBOARD_GLOBAL__[0].id, "kept");
        EXPECT_EQ(LeaderboardStatic::myRankGlobal, "7");
        // Two messages tell where a read failed: with no connection, an HTTP 500 or an empty body
        // there is no result at all; with garbage or a reply lacking its status there was a body,
        // but not a usable one.
        EXPECT_TRUE(device.Logged(fault == Fault::Refuse || fault == Fault::Http500 || fault == Fault::Empty
                                      ? "Result NUll"
                                      : "Response NUll or status != 0"))
            << static_cast<int>(fault);
    }
}

TEST(Leaderboards, FriendsLandOnTheLevelTheyHaveWon) {
    LocalGameServer server;
    // f1 and f2 share level 2 to show that the first in the friend list wins; "stranger" is never
    // pushed to the server and so has no level to land on.
    LeaderboardPush(server, LeaderboardProfile("f1", 2));
    LeaderboardPush(server, LeaderboardProfile("f2", 2));
    LeaderboardPush(server, LeaderboardProfile("f3", 3));
    Device device(server);
    device.keeper().GetListFriendsFB() = {"f1", "f2", "f3", "stranger"};
    auto* map = engine::GameObject::Create("Map")->AddComponent<TabPlayMode>();
    std::vector<FbFriendController*> markers;
    // Node n - 1 stands for level n. The marker goes in after three other children, which puts it
    // at index 3 of its node.
    for (int level = 1; level <= 4; ++level) {
        auto* node = engine::GameObject::Create("Level" + std::to_string(level));
        for (int child = 0; child < 3; ++child)
            engine::GameObject::Create("Part", node->transform());
        auto* marker = engine::GameObject::Create("Friend", node->transform());
        markers.push_back(marker->AddComponent<FbFriendController>());
        map->levelNodes.push_back(node);
    }
    ASSERT_TRUE(device.Until([&] { return markers[1]->hasProfile; }));
    EXPECT_FALSE(markers[0]->gameObject()->activeSelf());
    EXPECT_TRUE(markers[1]->gameObject()->activeSelf());
    EXPECT_EQ(markers[1]->userProfile.id, "f1") << "the first friend of that level";
    EXPECT_TRUE(markers[2]->gameObject()->activeSelf());
    EXPECT_FALSE(markers[3]->gameObject()->activeSelf());
    markers[1]->AvatarOnclick();
    EXPECT_TRUE(CreateUserInfoOther::Instance().IsActive());
}
