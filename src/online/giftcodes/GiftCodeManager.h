#pragma once

#include "data/config/ItemConfig.h"
#include "online/records/Giftcode.h"
#include "online/server/GameServer.h"

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class InputField;
struct Template;
class Transform;
} // namespace engine

// The operators' gift-code tool: makes codes from a set of items with counts, lists the codes on the
// server and deletes them. Opened by no screen of the game; it sits on the admin scene.
class GiftCodeManager : public engine::Component {
public:
    static constexpr const char* CHARACTERS_CODE = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr size_t CODE_LENGHT = 6;
    static constexpr int kLimitAmountRemain = 5;
    static constexpr int64_t kLifetimeMs = 3600LL * 86400 * 1000;
    static constexpr int kFetchLimit = 100;
    static constexpr float kToastSeconds = 3;
    static constexpr GameServer::Copy kSender{10, "Request Gift Code Successful", false};

    const engine::Template* ItemSelectTemp = nullptr;
    engine::Ref<engine::Transform> contentView;
    engine::Ref<engine::InputField> inputCode;
    ItemConfig _ItemConfig;
    const engine::Template* ItemFetchTemp = nullptr;
    engine::Ref<engine::Transform> contentViewFetch;

    void Awake() override;
    void CreateListItemSelect();
    void CreateGiftCodeOnClick();
    void TestCreateGiftCode(const std::string& strCode, const std::string& contentCode);
    static Giftcode GenerateNewGifCode(const std::string& strCode, const std::string& content);
    void TestFetchGiftCode();
    void RemoveGiftCodeOnClick(engine::GameObject* go);
    void TestDeleteGiftCode(const std::string& code);
    engine::Routine DelayAction(float dTime, std::function<void()> callback);

private:
    // The sender of this tool: its callback runs only for a reply with a body, and a toast reports
    // every exchange.
    template <typename T>
    void Request(const T& request, std::function<void(const GameServerReply&)> callback);
};
