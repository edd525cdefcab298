#pragma once

#include "online/server/GameServer.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class InputField;
}
struct CheckGiftcodeRequest;

// The gift-code redeem popup: the player types a code, the game server checks it (the fallback server
// once when the main one cannot be reached), and a good answer opens the result popup that grants the
// code's content. The code then waits in the save until the server confirms its use. The loading
// overlay gives up after its own time, which the main server's attempt takes whole when it hangs: the
// fallback's answer may then come after the overlay closed, and still grants.
class GiftCodeController : public engine::Component {
public:
    static constexpr size_t GIFTCODE_LENGHT = 6;
    static constexpr float kLoadingTimeOut = 10;
    static constexpr int kMaxRedeemRequests = 100;
    static constexpr GameServer::Copy kSender{10, "Request Gift Code Successful", true};
    static constexpr GameServer::Copy kFallbackSender{10, "Request Gift Code Successful", true};
    static constexpr const char* kCannotConnect = "Cannot connect to server. Please try again later!";
    static constexpr const char* kInvalid = "Invalid code!";
    static constexpr const char* kEmpty = "Please enter your gift code!";

    engine::Ref<engine::InputField> inputField;

    void ConfirmGiftCode();
    void ClosePopup();
    void Update() override;
    void SendUseGiftcodeRequest(const std::string& code);
    // Whether the list of codes awaiting confirmation holds this exact code.
    static bool IsAwaitingConfirmation(const std::string& list, const std::string& code);

private:
    void OnReply(const std::string& code, const GameServerReply& reply);
};
