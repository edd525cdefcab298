/*
 * Sends a typed gift code to the game server and acts on the answer. ConfirmGiftCode filters the
 * input locally, SendUseGiftcodeRequest sends it, and the deciding reply ends in OnReply. A
 * granted code joins the list in the save, which ConfirmGiftCode consults so that a waiting code
 * is not sent twice.
 */
#include "online/giftcodes/GiftCodeController.h"

#include "core/OutGameSound.h"
#include "core/Static.h"
#include "core/ui/CreateLoading.h"
#include "core/ui/CreateToastMessage.h"
#include "data/GameData.h"
#include "online/giftcodes/CreateGiftCode.h"
#include "online/giftcodes/CreatePopupReceivedGiftCode.h"
#include "online/leaderboard/BMain.h"
#include "online/records/CheckGiftcodeRequest.h"
#include "online/records/UseGiftcodeResponse.h"
#include "online/server/GameServerConfig.h"

#include "engine/gui/InputField.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/net/Http.h"

using namespace engine;

namespace {
constexpr float kToastSeconds = 3;

void GiftCodeControllerToast(const char* message) {
    CreateToastMessage::Instance().ShowMessage(message, kToastSeconds);
}

void ClickSound() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
}
} // namespace

// Compares whole comma-separated entries, so part of a longer code does not match. For
// "ABC123,XYZ789" and "XYZ789" the first entry fails, from becomes 7, and the six characters up to
// the end match.
bool GiftCodeController::IsAwaitingConfirmation(const std::string& list, const std::string& code) {
    if (code.empty())
        return false;
    size_t from = 0;
    // After a trailing comma, from equals the list's size; that last entry is empty and cannot
    // match, since an empty code was refused above.
    while (from <= list.size()) {
        size_t comma = list.find(',', from);
        size_t end = comma == std::string::npos ? list.size() : comma;
        if (list.compare(from, end - from, code) == 0 && end - from == code.size())
            return true;
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return false;
}

void GiftCodeController::ConfirmGiftCode() {
    std::string code = inputField->text();
    DataKeeper* keeper = GameData::Keeper();
    // The first failing check picks the message. Five characters close the popup as invalid, and
    // so does a request count of 101, while 100 still passes. The connection branch leaves the
    // popup open with the typed text.
    if (code.empty()) {
        GiftCodeControllerToast(kEmpty);
    } else if (code.size() < GIFTCODE_LENGHT ||
               (keeper && keeper->GetCountSendGiftCode() > kMaxRedeemRequests)) {
        GiftCodeControllerToast(kInvalid);
        ClosePopup();
    } else if (!Http::IsNetworkReachable() || !keeper ||
               IsAwaitingConfirmation(keeper->GetListGiftCodeReceved(), code)) {
        GiftCodeControllerToast(kCannotConnect);
    } else {
        SendUseGiftcodeRequest(code);
        CreateLoading::Instance().InitTimeOut(kLoadingTimeOut);
    }
    ClickSound();
}

void GiftCodeController::ClosePopup() {
    ClickSound();
    CreateGiftCode::Instance().Close();
}

void GiftCodeController::Update() {
    // Closes directly instead of through ClosePopup, so the keys make no click sound.
    if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back))
        CreateGiftCode::Instance().Close();
}

void GiftCodeController::SendUseGiftcodeRequest(const std::string& code) {
    CheckGiftcodeRequest request;
    request.code = code;
    request.id = Static::GetMyIdLeaderboard();
    Log::Info("checkGiftcodeRequest: {}", code);
    GameServer::Request(*this, GameServerConfig::ServerEndpoint(), request, kSender,
                        [this, code, request](const GameServerReply& reply) {
                            // Any other outcome of the main server is final, even an empty reply.
                            if (reply.outcome != GameServerReply::Outcome::NetworkError) {
                                OnReply(code, reply);
                                return;
                            }
                            // Only an unreachable main server leads to the fallback, and only once.
                            GameServer::Request(
                                *this, GameServerConfig::FallbackEndpoint(), request, kFallbackSender,
                                [this, code](const GameServerReply& late) { OnReply(code, late); });
                        });
}

void GiftCodeController::OnReply(const std::string& code, const GameServerReply& reply) {
    // Popup and overlay close before the reply is examined, so every early return below leaves
    // both closed.
    ClosePopup();
    CreateLoading::Instance().Close();
    if (reply.outcome != GameServerReply::Outcome::Body) {
        GiftCodeControllerToast(kCannotConnect);
        Log::Info("Result Giftcode NUll");
        return;
    }
    // A success without a gift code in it is a reply to some other request, as good as none.
    auto response = reply.Read<UseGiftcodeResponse>();
    if (!response || (response->status == 0 && !response->data)) {
        GiftCodeControllerToast(kCannotConnect);
        Log::Info("Response Giftcode NUll or status != 0");
        return;
    }
    if (response->status != 0) {
        GiftCodeControllerToast(kInvalid);
        return;
    }
    // The checks above guarantee that data is present. Init hands out the items while the result
    // popup is being filled, so the code is noted in the save after the grant.
    CreatePopupReceivedGiftCode::Instance().Init(response->data->content);
    if (DataKeeper* keeper = GameData::Keeper())
        keeper->AddGiftCodeReceved(code);
    if (BMain* driver = BMain::Instance())
        driver->RemoveListGiftCodeReceved();
    Log::Info("Use Giftcode: {}", response->data->code);
    Log::Info("Received Items: {}", response->data->content);
}
