/*
 * Drives the admin tools and the profile screens against a game server running inside the test.
 * Requests are either handed straight to the server's Handle to fill its store, or sent by a
 * Device whose scene objects are looked up and clicked from code. Answers arrive later, so checks
 * that need one wait with Until for the rows, toasts or request counts they expect. The store is
 * filled before the Device asks for it, and widgets are reached by child index, which ties these
 * tests to the layout of the scenes.
 */
#include "online_fixture.h"

#include "online/OnlineTemplates.h"
#include "online/giftcodes/GiftCodeManager.h"
#include "online/giftcodes/TestItSelect.h"
#include "online/leaderboard/LeaderboardManager.h"
#include "online/profiles/CreateUserInfoOther.h"
#include "online/profiles/EditTextPlayerNameController.h"
#include "online/profiles/FlagManager.h"
#include "online/profiles/PopupUserInfor.h"
#include "online/profiles/UserInfoOtherController.h"
#include "online/records/PushLeaderboardRequest.h"
#include "online/records/SaveGiftcodeRequest.h"
#include "online/server/GameServerConfig.h"
#include "shell/LayerManager.h"
#include "support/LocalHttpServer.h"

#include "engine/formats/MsgPackRecord.h"
#include "engine/gui/Image.h"
#include "engine/gui/InputField.h"
#include "engine/object/Ref.h"

using onlinetest::Device;
using testsupport::LocalGameServer;

namespace {
// Counts what reached the server by request type, so a test can show that a click sent nothing as
// well as that it sent something.
size_t AdminProfileCountOfType(const LocalGameServer& server, int64_t type) {
    auto types = server.RequestTypes();
    return static_cast<size_t>(std::count(types.begin(), types.end(), type));
}

engine::GameObject* Child(engine::GameObject* go, int i) {
    return go->transform()->GetChild(i)->gameObject();
}

// Which of a skill widget's three pips are lit.
std::vector<bool> Pips(engine::GameObject* widget) {
    std::vector<bool> lit;
    for (int i = 0; i < 3; ++i)
        lit.push_back(Child(Child(widget, 1), i)->activeSelf());
    return lit;
}

std::vector<bool> Stars(engine::GameObject* entry) {
    std::vector<bool> lit;
    // What is read is the first child of each star, not the star itself; its active state tells
    // lit from dark.
    engine::GameObject* stars = Child(Child(entry, 0), 1);
    for (int i = 0; i < stars->transform()->childCount(); ++i)
        lit.push_back(Child(Child(stars, i), 0)->activeSelf());
    return lit;
}
} // namespace

TEST(AdminTools, NewCodesByTheirMarkers) {
    struct Case {
        const char* typed;
        GiftcodeType type;
        const char* code;
        int remain;
    };
    // The first * or # decides the type and is the one character taken out: "A*B#C123" follows the
    // * and keeps the # in its code. With no marker the code is ONE_TIME. Only the limited type
    // starts with uses remaining.
    for (Case c : {Case{"GOLD*2020", GiftcodeType::MULTI_TIME, "GOLD2020", 0},
                   Case{"VIP#777", GiftcodeType::LIMIT_AMOUNT, "VIP777", 5},
                   Case{"A*B#C123", GiftcodeType::MULTI_TIME, "AB#C123", 0},
                   Case{"ABCDE*", GiftcodeType::MULTI_TIME, "ABCDE", 0},
                   Case{"PLAIN1", GiftcodeType::ONE_TIME, "PLAIN1", 0}}) {
        Giftcode code = GiftCodeManager::GenerateNewGifCode(c.typed, "{}");
        EXPECT_EQ(code.type, c.type) << c.typed;
        EXPECT_EQ(code.code, c.code) << c.typed;
        EXPECT_EQ(code.remain, c.remain) << c.typed;
        // 3600 days in milliseconds are 311,040,000,000, beyond the range of 32 bits, so the
        // product has to start from a long long.
        EXPECT_EQ(code.expiredTime - code.createdTime, 3600LL * 86400 * 1000);
        EXPECT_TRUE(code.enable);
        EXPECT_EQ(code.title, "CRYSTAL-GOLD");
    }
}

TEST(AdminTools, TheCreateFormTheListAndABlock) {
    LocalGameServer server;
    // Five more than the hundred rows expected after a fetch, so the limit itself is tested.
    // Starting at 1000 keeps the digits equal in number, and the names sort alike as text and as
    // numbers: CODE1000 to CODE1104.
    for (int i = 0; i < 105; ++i) {
        SaveGiftcodeRequest save;
        save.data = GiftCodeManager::GenerateNewGifCode("CODE" + std::to_string(1000 + i),
                                                        R"({"GOLD_SMALL_AMOUNT":1})");
        server.Handle(engine::MsgPackRecord::Encode(save));
    }
    for (const char* id : {"cheater", "honest"}) {
        PushLeaderboardRequest push;
        push.data = UserProfile{};
        push.data->id = id;
        push.data->name = id;
        push.data->country = "vn";
        // Compared as a std::string, because == on two char pointers would compare addresses.
        // Level 96 against 4 puts the cheater at the top of the board.
        push.data->level = std::string(id) == "cheater" ? 96 : 4;
        server.Handle(engine::MsgPackRecord::Encode(push));
    }
    Device device(server);
    device.host.LoadScene(kAdminToolsScene);
    device.host.Step();
    auto* tool = engine::FindObjectOfType<GiftCodeManager>();
    ASSERT_GT(tool->contentView->childCount(), 0) << "one row per item with an icon";
    for (engine::Transform* row : tool->contentView->children())
        EXPECT_FALSE(
            tool->_ItemConfig.GetSpriteItemWithName(*ParseItemName(row->gameObject()->name())).empty());

    // Counts: digits are kept, anything else dropped; nothing or zero leaves the row unselected.
    auto* select = tool->contentView->GetChild(0)->gameObject()->GetComponent<TestItSelect>();
    struct Count {
        const char* typed;
        bool selected;
        int sum;
    };
    // "1a2" becomes 12 and "000" is zero. The eleven nines are beyond the range of an int and end
    // like an empty count, not as a wrapped number.
    for (Count c : {Count{"1a2", true, 12}, Count{"abc", false, 0}, Count{"000", false, 0},
                    Count{"99999999999", false, 0}}) {
        // Each case starts unselected, so the outcome of the click rests on the typed text.
        select->ChangeSelect(false);
        select->inputSumItem->setText(c.typed);
        select->SelectOnclick();
        EXPECT_EQ(select->GetIsSelect(), c.selected) << c.typed;
        EXPECT_EQ(select->GetSumItem(), c.sum) << c.typed;
    }
    select->SelectOnclick();
    EXPECT_FALSE(select->GetIsSelect()) << "a second tap unselects";

    // Nothing selected, then a code too short: the two refusals, nothing sent.
    tool->inputCode->setText("LONGENOUGH");
    // This code is long enough, so the missing item is what gets refused. Once an item is picked,
    // the five letters of ABCDE fall one short of the six asked for.
    tool->CreateGiftCodeOnClick();
    EXPECT_EQ(device.Toast(), "Cần chọn ít nhất 1 Item để tạo gift code!");
    select->inputSumItem->setText("5");
    select->SelectOnclick();
    tool->inputCode->setText("ABCDE");
    tool->CreateGiftCodeOnClick();
    EXPECT_EQ(device.Toast(), "Độ dài gift code phải có ít nhất 6 ký tự!");
    EXPECT_EQ(AdminProfileCountOfType(server, 7), 0u);

    tool->TestFetchGiftCode();
    ASSERT_TRUE(device.Until([&] { return tool->contentViewFetch->childCount() == 100; }));
    engine::GameObject* first = tool->contentViewFetch->GetChild(0)->gameObject();
    EXPECT_EQ(first->name(), "CODE1000");
    EXPECT_EQ(Child(first, 2)->GetComponent<engine::Text>()->text(), "Used = false");
    tool->RemoveGiftCodeOnClick(first);
    // The fetch was the first request of type 8, and the removal brings the count to two.
    ASSERT_TRUE(device.Until([&] { return AdminProfileCountOfType(server, 8) == 2; }));
    EXPECT_FALSE(server.store().FindGiftcode("CODE1000"));

    auto* board = engine::FindObjectOfType<LeaderboardManager>();
    board->inputField->setText("vn");
    board->PetchOnClick();
    ASSERT_TRUE(device.Until([&] { return board->contentView->childCount() == 2; }));
    engine::GameObject* top = board->contentView->GetChild(0)->gameObject();
    EXPECT_EQ(top->name(), "cheater");
    EXPECT_EQ(Child(top, 1)->GetComponent<engine::Text>()->text(), "Level:96 - Stars: 0 - Endless: 0");
    board->BlockUser(top);
    ASSERT_TRUE(device.Until([&] { return device.Toast() == "Khóa thành công userId = cheater"; }));
    // The && asks for the first child only once a single row is left, so a list caught empty while
    // it is being refilled is not indexed.
    ASSERT_TRUE(device.Until([&] {
        return board->contentView->childCount() == 1 &&
               board->contentView->GetChild(0)->gameObject()->name() == "honest";
    }));
}

TEST(AdminTools, WithoutTheServersAdminOptionEveryRequestFails) {
    LocalGameServer server(false);
    Device device(server);
    device.host.LoadScene(kAdminToolsScene);
    device.host.Step();
    auto* tool = engine::FindObjectOfType<GiftCodeManager>();
    tool->TestFetchGiftCode();
    ASSERT_TRUE(device.Until([&] { return AdminProfileCountOfType(server, 8) == 1; }));
    // The server can have counted the request before the device has dealt with its answer, so a
    // few more frames run before the toast is read.
    device.host.Step(3);
    // The refusal's own toast is replaced at once by the sender's.
    EXPECT_EQ(device.Toast(), "____________Ok!");
    EXPECT_EQ(tool->contentViewFetch->childCount(), 0);
    server.SetFault(LocalGameServer::Fault::Refuse);
    server.UseAsServer();
    tool->TestFetchGiftCode();
    ASSERT_TRUE(device.Until([&] { return device.Toast() == "isNetworkError!"; }));
}

TEST(Profiles, TheCountryIsLookedUpOnceAndStoredInLowerCase) {
    testsupport::LocalHttpServer lookup;
    // The handler runs on the HTTP server's own thread while the test reads the count, so the
    // counter is atomic.
    std::atomic<int> asked{0};
    lookup.server().Get("/json", [&](const httplib::Request&, httplib::Response& res) {
        ++asked;
        res.set_content(R"({"ip":"1.2.3.4","country":"VN"})", "application/json");
    });
    lookup.Start();
    LocalGameServer server;
    {
        Device device(server, [&] {
            engine::SettingsStore::SetString(GameServerConfig::kCountryLookupKey, lookup.Url("/json"));
        });
        ASSERT_TRUE(device.Until([] { return FlagManager::Instance()->GetIsReady(); }));
        EXPECT_EQ(engine::SettingsStore::GetString("countryCode"), "vn");
        EXPECT_EQ(FlagManager::Instance()->GetMyContryName(), "Viet Nam");
        EXPECT_EQ(FlagManager::Instance()->GetCountryFlag("us"), "us");
        EXPECT_EQ(FlagManager::Instance()->GetCountryFlag("zz"), "");
        EXPECT_EQ(asked.load(), 1);
        engine::SettingsStore::Save();
        // A second run on the same data folder would read the stored code: simulate the restart.
    }
    Device again(server, [&] {
        engine::SettingsStore::SetString(GameServerConfig::kCountryLookupKey, lookup.Url("/json"));
        engine::SettingsStore::SetString("countryCode", "vn");
    });
    // One step is enough here, where the first device had to wait for an answer. The counter is
    // shared by both devices, so a 1 below means that no second request was made.
    again.host.Step();
    EXPECT_TRUE(FlagManager::Instance()->GetIsReady()) << "a stored code needs no lookup";
    EXPECT_EQ(asked.load(), 1);
}

TEST(Profiles, AnotherPlayersProfileWithShortListsAndTheOwnProfile) {
    LocalGameServer server;
    Device device(server);
    UserProfile profile;
    profile.name = "Ann";
    profile.stars = 12;
    profile.level = 5;
    profile.lv_shield = 2;
    // The level list is shorter than the ship list: ship 0 has level 7, while ship 2 finds no
    // entry and must not read past the end. An evolve value of 2 lights three of the four stars,
    // and 0 still lights one.
    profile.ships = std::vector<int32_t>{0, 2};
    profile.list_ship_level = std::vector<int32_t>{7};
    profile.list_ship_evolve = std::vector<int32_t>{2, 0};
    profile.avatar = "abc";
    CreateUserInfoOther::Instance().Init(profile);
    device.host.Step();
    auto* view = engine::FindObjectOfType<UserInfoOtherController>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->lb_campaign_max_level->text(), "5");
    // Pips fill from the last child backwards, so level 2 leaves only the first one dark. The gun
    // upgrade was not set in the profile and lights none.
    EXPECT_EQ(Pips(view->trainingShield.get()), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(Pips(view->trainingGunUpgrade.get()), (std::vector<bool>{false, false, false}));
    // Entries are placed by ship number, so ship 1, which is not owned, stands between these two
    // and keeps its cover.
    engine::GameObject* ship0 = Child(view->listShips.get(), 0);
    engine::GameObject* ship2 = Child(view->listShips.get(), 2);
    EXPECT_FALSE(Child(ship0, 1)->activeSelf()) << "the cover is off an owned ship";
    EXPECT_TRUE(Child(Child(view->listShips.get(), 1), 1)->activeSelf());
    EXPECT_EQ(Child(Child(ship0, 0), 0)->GetComponent<engine::Text>()->text(), "Lv 7");
    EXPECT_FALSE(Child(Child(ship2, 0), 0)->activeSelf()) << "past the end of the level list: label hidden";
    EXPECT_EQ(Stars(ship0), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(Stars(ship2), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(view->avatarIcon->sprite(), "avatar_default");
    EXPECT_TRUE(device.Logged("Set Avatar default"));

    // The own profile, as a popup layer, and its name field.
    auto* layers = LayerManager::instance();
    ASSERT_NE(layers, nullptr);
    // The home scene declares the profile layer itself.
    PopupUserInfor* own = PopupUserInfor::GetInstance();
    ASSERT_NE(own, nullptr);
    own->Show(LAYER_TYPE::POPUP);
    device.host.Step();
    EXPECT_EQ(own->lb_campaign_stars->text(), std::to_string(device.keeper().TotalStar()));
    auto* edit = own->inputText->gameObject()->GetComponent<EditTextPlayerNameController>();
    own->inputText->setText("Pilot Joe");
    edit->LockInput(own->inputText.get());
    EXPECT_EQ(device.keeper().GetPlayerFbName(), "Pilot Joe");
    // Called by hand, as happens when the popup is opened again. The field is emptied after it, so
    // it is the second LockInput that brings the name back.
    edit->OnEnable();
    own->inputText->setText("");
    edit->LockInput(own->inputText.get());
    EXPECT_EQ(own->inputText->text(), "Pilot Joe") << "an emptied field shows the stored name again";
    // Taken while the popup is still alive. After the close and one step, own may point at freed
    // memory and must not be used.
    engine::Ref<PopupUserInfor> closed(own);
    own->Close_OnClick();
    device.host.Step();
    // Its memory may serve the next popup, so the handle, not the address, says it is gone.
    EXPECT_FALSE(closed);
}
