/*
 * Plays the redemption of gift codes against local game servers: a code is saved on a server,
 * typed into the popup and confirmed, then toasts, popups, balances, the waiting list and the
 * requests sent are checked. Requests are told apart by type: 8 saves a code, 14 redeems one and
 * 10 confirms that it was received. A good reply to 14 grants the items at once, opens the result
 * popup and sends the 10 that empties the waiting list. Faults set on the main or the fallback
 * server lead through the failure paths.
 */
#include "online_fixture.h"

#include "core/ui/CreateLoading.h"
#include "online/OnlineTemplates.h"
#include "online/giftcodes/CreateGiftCode.h"
#include "online/giftcodes/CreatePopupReceivedGiftCode.h"
#include "online/giftcodes/GiftCodeController.h"
#include "online/giftcodes/GiftCodeManager.h"
#include "online/giftcodes/PopupReceivedGiftCodeController.h"
#include "online/giftcodes/TestItSelect.h"
#include "online/records/SaveGiftcodeRequest.h"
#include "online/records/SaveGiftcodeResponse.h"
#include "online/server/GameServerConfig.h"

#include "engine/formats/MsgPackRecord.h"
#include "engine/gui/InputField.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"

using onlinetest::Device;
using testsupport::LocalGameServer;

namespace {
size_t GiftcodeCountOfType(const LocalGameServer& server, int64_t type) {
    auto types = server.RequestTypes();
    return static_cast<size_t>(std::count(types.begin(), types.end(), type));
}

// Goes through the server's own handling of a save request, unlike store().SaveGiftcode, so a text
// which that handling refuses is not stored. The reply is dropped, so a refusal passes unnoticed
// here.
void AddCode(LocalGameServer& server, const std::string& text, const std::string& content,
             GiftcodeType type = GiftcodeType::ONE_TIME) {
    SaveGiftcodeRequest save;
    save.data = GiftCodeManager::GenerateNewGifCode(text, content);
    save.data->type = type;
    server.Handle(engine::MsgPackRecord::Encode(save));
}

// Only opens and fills the popup; the caller confirms. The frame between Init and the search lets
// the popup come up before its controller is looked for.
GiftCodeController* OpenAndType(Device& device, const std::string& code) {
    CreateGiftCode::Instance().Init();
    device.host.Step();
    auto* controller = engine::FindObjectOfType<GiftCodeController>();
    controller->inputField->setText(code);
    return controller;
}

// Where a test that uses this checks a balance, it checks the gold, so a grant shows as 5000 more.
const std::string kGold = R"({"GOLD_SMALL_AMOUNT":5000,"CRYSTAL_SMALL_AMOUNT":50})";
} // namespace

// Kept are the whole number in quotes, 1500, and 1000000, which equals the cap. Dropped are the
// negative, the fraction, "3x", the unknown name, the zero and 1000001, one above the cap.
// SHIELD_CARD stands last in the text and first in the result, as the order is that of the items.
TEST(GiftCodes, ParsesWholeCountsWithinTheCapInItemOrder) {
    auto items = PopupReceivedGiftCodeController::ParseContent(
        R"({"SHIELD_BOOST":"2","CRYSTAL_SMALL_AMOUNT":1500,"GOLD_SMALL_AMOUNT":-5,"VALIANT_PIECES":1.5,)"
        R"("DAMAGE_BOOST":"3x","NOPE":3,"GOLD_BOOST":0,"MAGNET_CARD":1000001,"SHIELD_CARD":1000000})",
        1000000);
    std::vector<ItemCystalsPacksValue> expected = {{ITEM_NAME::SHIELD_CARD, 1000000},
                                                   {ITEM_NAME::CRYSTAL_SMALL_AMOUNT, 1500},
                                                   {ITEM_NAME::SHIELD_BOOST, 2}};
    EXPECT_EQ(items, expected);
    EXPECT_TRUE(PopupReceivedGiftCodeController::ParseContent("not json", 10).empty());
    EXPECT_TRUE(GiftCodeController::IsAwaitingConfirmation("ABC,GOLD2020,", "GOLD2020"));
    // A comma ends each waiting code, and only a whole entry matches: neither the start or end of
    // one nor a text that spans two.
    for (const char* part : {"GOLD", "2020", "OLD2020", "ABC,GOLD2020", ""})
        EXPECT_FALSE(GiftCodeController::IsAwaitingConfirmation("ABC,GOLD2020,", part)) << part;
}

// Four rows end before a redeem request leaves the device; the last one is sent. That row also
// shows that a waiting GOLD2020 does not block GOLD20, which is merely its beginning.
TEST(GiftCodes, TheConfirmStepsTable) {
    struct Case {
        std::string typed;
        bool online;
        std::string awaiting;
        std::string toast;
        bool popupStays;
        bool sent;
    };
    const std::string cannot = GiftCodeController::kCannotConnect;
    for (const Case& c : {Case{"", true, "", GiftCodeController::kEmpty, true, false},
                          Case{"ABC", true, "", GiftCodeController::kInvalid, false, false},
                          Case{"GOLD2020", false, "", cannot, true, false},
                          Case{"GOLD2020", true, "XX1234,GOLD2020,", cannot, true, false},
                          Case{"GOLD20", true, "GOLD2020,", "", false, true}}) {
        LocalGameServer server;
        AddCode(server, "GOLD20", kGold);
        Device device(server);
        engine::Http::SetReachabilityOverride(c.online);
        for (const std::string& code : {std::string("XX1234"), std::string("GOLD2020")})
            if (c.awaiting.find(code + ",") != std::string::npos)
                device.keeper().AddGiftCodeReceved(code);
        // Forgets whatever the setup sent, so that the count below concerns the typed code alone.
        server.ClearRequests();
        GiftCodeController* controller = OpenAndType(device, c.typed);
        controller->ConfirmGiftCode();
        device.host.Step();
        if (c.sent) {
            ASSERT_TRUE(device.Until([] { return CreatePopupReceivedGiftCode::Instance().IsActive(); }))
                << c.typed;
        } else {
            EXPECT_EQ(device.Toast(), c.toast) << c.typed;
            EXPECT_EQ(GiftcodeCountOfType(server, 14), 0u) << c.typed;
        }
        // Gives a closing popup time to go before its state is read.
        device.host.StepSeconds(0.3);
        EXPECT_EQ(CreateGiftCode::Instance().IsActive(), c.popupStays) << c.typed;
    }
}

// Follows one code through both sides: made in the admin scene, redeemed in the home scene, then
// tried a second time.
TEST(GiftCodes, AnAdminCodeIsRedeemedOnceGrantedAtOnceAndConfirmed) {
    LocalGameServer server;
    Device device(server);
    device.host.LoadScene(kAdminToolsScene);
    device.host.Step();
    auto* tool = engine::FindObjectOfType<GiftCodeManager>();
    ASSERT_NE(tool, nullptr);
    tool->inputCode->setText("SPRING");
    for (engine::Transform* row : tool->contentView->children()) {
        auto* select = row->gameObject()->GetComponent<TestItSelect>();
        if (row->gameObject()->name() == "CRYSTAL_SMALL_AMOUNT" ||
            row->gameObject()->name() == "SHIELD_BOOST") {
            // The crystal amount is typed with letters mixed in. The grant of 1500 further down
            // shows that only the digits of "1x5y0z0" are kept.
            select->inputSumItem->setText(row->gameObject()->name() == "SHIELD_BOOST" ? "2" : "1x5y0z0");
            select->SelectOnclick();
        }
    }
    tool->CreateGiftCodeOnClick();
    ASSERT_TRUE(device.Until([&] { return GiftcodeCountOfType(server, 8) == 1; }));
    device.Until([&] { return tool->contentViewFetch->childCount() == 1; });
    EXPECT_EQ(device.Toast(), "____________Ok!") << "the sender's toast comes last";

    device.host.LoadScene("HomeScene");
    device.host.Step();
    int crystal = device.keeper().Crystal();
    OpenAndType(device, "SPRING")->ConfirmGiftCode();
    EXPECT_TRUE(CreateLoading::Instance().IsShowing());
    ASSERT_TRUE(device.Until([] { return CreatePopupReceivedGiftCode::Instance().IsActive(); }));
    EXPECT_EQ(device.keeper().Crystal(), crystal + 1500) << "granted before OK is pressed";
    auto* result = engine::FindObjectOfType<PopupReceivedGiftCodeController>();
    ASSERT_EQ(result->contentView->childCount(), 2);
    auto countText = [&](int cell) {
        return result->contentView->GetChild(cell)
            ->GetChild(1)
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text();
    };
    // Crystals are shown as an amount with a thousands separator, boosts as a count with an x in
    // front.
    EXPECT_EQ(countText(0), "1,500");
    EXPECT_EQ(countText(1), "x2");
    EXPECT_FLOAT_EQ(result->contentView->offsetMax().y, -160);
    // The confirmation goes out at once and clears the waiting list.
    ASSERT_TRUE(device.Until([&] {
        return device.keeper().GetListGiftCodeReceved().empty() && GiftcodeCountOfType(server, 10) == 1;
    }));
    EXPECT_TRUE(server.store().FindGiftcode("SPRING")->used);

    // The code is now marked as used, so the server refuses it and the balance stays where the
    // first grant left it.
    OpenAndType(device, "SPRING")->ConfirmGiftCode();
    ASSERT_TRUE(device.Until([&] { return device.Toast() == GiftCodeController::kInvalid; }));
    EXPECT_EQ(device.keeper().Crystal(), crystal + 1500);
}

TEST(GiftCodes, AnHttpErrorTriesTheFallbackExactlyOnce) {
    LocalGameServer main, fallback;
    AddCode(fallback, "GIFT01", kGold);
    main.SetFault(LocalGameServer::Fault::Http500);
    // The main server is the device's first choice; the function passed along puts the second
    // server in place as the fallback.
    Device device(main, [&] { fallback.UseAsFallback(); });
    int gold = device.keeper().Gold();
    OpenAndType(device, "GIFT01")->ConfirmGiftCode();
    ASSERT_TRUE(device.Until([] { return CreatePopupReceivedGiftCode::Instance().IsActive(); }));
    EXPECT_EQ(GiftcodeCountOfType(main, 14), 1u);
    EXPECT_EQ(GiftcodeCountOfType(fallback, 14), 1u);
    EXPECT_EQ(device.keeper().Gold(), gold + 5000);

    // Both failing: one try each, then the failure toast.
    fallback.SetFault(LocalGameServer::Fault::Http500);
    OpenAndType(device, "GIFT02")->ConfirmGiftCode();
    ASSERT_TRUE(device.Until([&] { return device.Toast() == GiftCodeController::kCannotConnect; }));
    // Running totals: one request for GIFT01 and one for GIFT02 on each server. A repeated try
    // would make this 3.
    EXPECT_EQ(GiftcodeCountOfType(main, 14), 2u);
    EXPECT_EQ(GiftcodeCountOfType(fallback, 14), 2u);
}

// Times are counted from start on the frame clock. The main server hangs until its attempt ends at
// 10, when the fallback gets the request. By 10.4 the overlay is gone and the failure toast is up,
// yet the popup stays open. At 12 the fallback's answer is let go and still grants the gold.
TEST(GiftCodes, AMainServerThatHangsHasTenSecondsThenTheOverlayGoesAndTheFallbacksLateAnswerGrants) {
    LocalGameServer main, fallback;
    AddCode(fallback, "GIFT01", kGold);
    main.SetFault(LocalGameServer::Fault::Hang);
    fallback.SetFault(LocalGameServer::Fault::Held);
    Device device(main, [&] { fallback.UseAsFallback(); });
    // Time-outs count on the frame clock here, so that seconds of frames pass in no time; the network
    // still gets real moments where a step must reach the servers.
    engine::Http::SetClockOverride([] { return engine::Time::realtimeAsDouble(); });
    const double start = engine::Time::realtimeAsDouble();
    // Steps to a time measured from start and not by a length, so the overshoot of one call does
    // not add to the next.
    auto stepTo = [&](double seconds) {
        while (engine::Time::realtimeAsDouble() - start < seconds)
            device.host.Step(1, 0.05);
    };
    // Frames of 0.0001 s hardly move the frame clock while real time passes for the sockets, so
    // waiting here does not bring a time-out nearer.
    auto letTheNetworkWork = [&](const std::function<bool()>& done, double realSeconds) {
        return testsupport::StepUntilReal(device.host, done, realSeconds, 0.0001);
    };
    int gold = device.keeper().Gold();
    OpenAndType(device, "GIFT01")->ConfirmGiftCode();

    stepTo(9.7);
    // The condition is never true, so the full 0.3 real seconds pass and a request sent too early
    // would have time to reach the fallback.
    letTheNetworkWork([] { return false; }, 0.3);
    EXPECT_TRUE(fallback.Requests().empty()) << "the main server's attempt lasts ten seconds";
    EXPECT_TRUE(CreateLoading::Instance().IsShowing());

    stepTo(10.1);
    ASSERT_TRUE(letTheNetworkWork([&] { return GiftcodeCountOfType(fallback, 14) == 1; }, 3));
    stepTo(10.4);
    EXPECT_FALSE(CreateLoading::Instance().IsShowing());
    EXPECT_EQ(device.Toast(), GiftCodeController::kCannotConnect);
    EXPECT_TRUE(CreateGiftCode::Instance().IsActive()) << "the redeem popup stays while the fallback works";
    EXPECT_EQ(device.keeper().Gold(), gold);

    stepTo(12);
    fallback.Release();
    ASSERT_TRUE(letTheNetworkWork([] { return CreatePopupReceivedGiftCode::Instance().IsActive(); }, 3));
    EXPECT_EQ(device.keeper().Gold(), gold + 5000);
    EXPECT_EQ(GiftcodeCountOfType(fallback, 14), 1u);
    device.host.StepSeconds(0.3);
    EXPECT_FALSE(CreateGiftCode::Instance().IsActive());
}

// NoStatus alone is reported as an invalid code; the other four faults read as a failed
// connection.
TEST(GiftCodes, EveryFaultEndsInItsToastAndNothingGranted) {
    using Fault = LocalGameServer::Fault;
    struct Case {
        Fault fault;
        std::string toast;
    };
    for (const Case& c : {Case{Fault::Refuse, GiftCodeController::kCannotConnect},
                          Case{Fault::Garbage, GiftCodeController::kCannotConnect},
                          Case{Fault::Empty, GiftCodeController::kCannotConnect},
                          Case{Fault::NoStatus, GiftCodeController::kInvalid},
                          Case{Fault::OtherKind, GiftCodeController::kCannotConnect}}) {
        LocalGameServer server;
        AddCode(server, "GIFT01", kGold);
        server.SetFault(c.fault);
        // The same server is also the fallback, so the second attempt meets the same fault and
        // cannot rescue the first.
        Device device(server, [&] { server.UseAsFallback(); });
        int gold = device.keeper().Gold();
        OpenAndType(device, "GIFT01")->ConfirmGiftCode();
        ASSERT_TRUE(device.Until([&] { return device.Toast() == c.toast; })) << static_cast<int>(c.fault);
        // A few more frames, in which a wrongly opened popup or a late grant would show.
        device.host.Step(3);
        EXPECT_FALSE(CreatePopupReceivedGiftCode::Instance().IsActive());
        EXPECT_EQ(device.keeper().Gold(), gold);
        EXPECT_TRUE(device.keeper().GetListGiftCodeReceved().empty());
        EXPECT_EQ(GiftcodeCountOfType(server, 10), 0u) << "nothing to confirm";
    }
}

// The reply is good but arrives after the popup has been closed, and must then be dropped.
TEST(GiftCodes, TheBackKeyWhileWaitingClosesThePopupAndGrantsNothing) {
    LocalGameServer server;
    AddCode(server, "GIFT01", kGold);
    server.SetFault(LocalGameServer::Fault::Late);
    server.lateSeconds = 0.5;
    Device device(server);
    int gold = device.keeper().Gold();
    OpenAndType(device, "GIFT01")->ConfirmGiftCode();
    engine::Input::QueueKeyDown(engine::Key::Back);
    device.host.Step(12);
    EXPECT_FALSE(CreateGiftCode::Instance().IsActive());
    // Waits until no request is pending, so that the checks below judge a reply that has come in
    // and not one still on its way.
    device.Until([] { return engine::Http::PendingCount() == 0; });
    device.host.Step(3);
    EXPECT_FALSE(CreatePopupReceivedGiftCode::Instance().IsActive());
    EXPECT_EQ(device.keeper().Gold(), gold);
    // The loading overlay must go as well, and the player sees the failure toast although the
    // server did answer.
    ASSERT_TRUE(device.host.StepUntil([] { return !CreateLoading::Instance().IsShowing(); }, 11));
    EXPECT_EQ(device.Toast(), GiftCodeController::kCannotConnect);
}

TEST(GiftCodes, ACodeIsMatchedWholeAsTypedSpendingNoOtherCode) {
    LocalGameServer server;
    // A one-time code whose text the waiting list would split, kept from before such codes were
    // refused, and two codes named like its pieces.
    Giftcode joined = GiftCodeManager::GenerateNewGifCode("AAAAAA,BBBBBB", kGold);
    // Put straight into the store, because a save request with a comma in the code is refused, as
    // the end of this test shows.
    server.store().SaveGiftcode(joined);
    // The lookups below find these two codes without the trailing #, so they bear exactly the
    // names of the joined code's pieces.
    AddCode(server, "AAAAAA#", kGold, GiftcodeType::LIMIT_AMOUNT);
    AddCode(server, "BBBBBB#", kGold, GiftcodeType::LIMIT_AMOUNT);
    Device device(server);
    int gold = device.keeper().Gold();
    // The second text has a leading space: it is not trimmed, so it does not match AAAAAA.
    for (const char* typed : {"AAAAAA,BBBBBB", " AAAAAA"}) {
        OpenAndType(device, typed)->ConfirmGiftCode();
        ASSERT_TRUE(device.Until([&] { return device.Toast() == GiftCodeController::kInvalid; })) << typed;
        device.host.Step(3);
        EXPECT_EQ(device.keeper().Gold(), gold) << typed;
        EXPECT_TRUE(device.keeper().GetListGiftCodeReceved().empty()) << typed;
        // Lets the toast run out. Otherwise the next round's wait for the same text could be met
        // by the old one.
        device.host.StepSeconds(3.5);
    }
    EXPECT_EQ(GiftcodeCountOfType(server, 10), 0u);
    // Neither piece lost a use, and the joined code itself was not spent either.
    EXPECT_EQ(server.store().FindGiftcode("AAAAAA")->remain, 5);
    EXPECT_EQ(server.store().FindGiftcode("BBBBBB")->remain, 5);
    EXPECT_FALSE(server.store().FindGiftcode("AAAAAA,BBBBBB")->used);

    // No such code can be made either.
    SaveGiftcodeRequest save;
    // Sent by hand and not through AddCode, since the status in the reply is needed here: anything
    // but 0 is a refusal.
    save.data = GiftCodeManager::GenerateNewGifCode("CCCCCC,DDDDDD", kGold);
    auto reply = engine::MsgPackRecord::Decode<SaveGiftcodeResponse>(
        server.Handle(engine::MsgPackRecord::Encode(save)));
    ASSERT_TRUE(reply);
    EXPECT_NE(reply->status, 0);
    EXPECT_FALSE(server.store().FindGiftcode("CCCCCC,DDDDDD"));
}
