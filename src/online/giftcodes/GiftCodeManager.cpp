/*
 * Builds gift codes from items picked in a list, stores them on the game server, and shows or
 * deletes the stored ones. Every server call goes through Request, so the callbacks here deal only
 * with replies that have a body and judge them by their status. A successful create or delete
 * fetches the list again instead of editing the rows locally. Row names carry data: an item row is
 * named after its item, a fetched row after its code.
 */
#include "online/giftcodes/GiftCodeManager.h"

#include "core/Static.h"
#include "core/ui/CreateToastMessage.h"
#include "data/config/UIConfig.h"
#include "online/giftcodes/TestItSelect.h"
#include "online/records/DeleteGiftcodeRequest.h"
#include "online/records/DeleteGiftcodeResponse.h"
#include "online/records/FetchGiftcodeRequest.h"
#include "online/records/FetchGiftcodeResponse.h"
#include "online/records/SaveGiftcodeRequest.h"
#include "online/records/SaveGiftcodeResponse.h"
#include "online/server/GameServerConfig.h"

#include "engine/gui/Image.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Text.h"
#include "engine/io/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {
void GiftCodeToast(const std::string& message) {
    CreateToastMessage::Instance().ShowMessage(message, GiftCodeManager::kToastSeconds);
}

// Removes every occurrence, not just the first: "*AB*CD" without '*' gives "ABCD".
std::string Without(std::string text, char marker) {
    std::erase(text, marker);
    return text;
}

// Used for the log alone; a value outside the two named cases is reported as ONE_TIME.
const char* TypeName(GiftcodeType type) {
    switch (type) {
    case GiftcodeType::MULTI_TIME:
        return "MULTI_TIME";
    case GiftcodeType::LIMIT_AMOUNT:
        return "LIMIT_AMOUNT";
    default:
        return "ONE_TIME";
    }
}

// A row with too few children, or a child without a Text, is left as it is, so the template may
// show fewer fields.
void SetRowChildText(GameObject* row, int index, const std::string& text) {
    if (index < row->transform()->childCount())
        if (auto* label = row->transform()->GetChild(index)->gameObject()->GetComponent<Text>())
            label->setText(text);
}
} // namespace

// The body can stay in this file because the template is private and its callers are all here.
template <typename T>
void GiftCodeManager::Request(const T& request, std::function<void(const GameServerReply&)> callback) {
    GameServer::Request(*this, GameServerConfig::ServerEndpoint(), request, kSender,
                        [callback](const GameServerReply& reply) {
                            if (reply.outcome == GameServerReply::Outcome::NetworkError) {
                                GiftCodeToast("isNetworkError!");
                            } else if (reply.outcome == GameServerReply::Outcome::Empty) {
                                GiftCodeToast("bytes.Length == 0");
                            } else {
                                // The closing toast says only that a body arrived. Whether the
                                // server accepted the request is for the callback to decide, and
                                // its own toast is raised first.
                                callback(reply);
                                GiftCodeToast("____________Ok!");
                            }
                        });
}

void GiftCodeManager::Awake() {
    // The config must be in place before the rows are built, because each row takes its icon from
    // it.
    _ItemConfig = UIConfig::Instance().GetItemConfig();
    CreateListItemSelect();
}

void GiftCodeManager::CreateListItemSelect() {
    if (!ItemSelectTemp || !contentView)
        return;
    for (int i = 0; i < kItemNameCount; ++i) {
        auto item = static_cast<ITEM_NAME>(i);
        std::string icon = _ItemConfig.GetSpriteItemWithName(item);
        // An item without an icon gets no row and so cannot be put into a code.
        if (icon.empty())
            continue;
        GameObject* row = Instantiate(*ItemSelectTemp, contentView.get());
        // This name becomes the item's key in the code's content, and the result popup looks items
        // up by the same ToString text. Renaming a row would make its reward unreadable there.
        row->setName(ToString(item));
        if (auto* image = row->GetComponent<Image>())
            image->setSprite(icon);
        if (auto* select = row->GetComponent<TestItSelect>())
            select->ChangeSelect(false);
        // Shown last, once the icon and the unselected state are set.
        row->SetActive(true);
    }
}

void GiftCodeManager::CreateGiftCodeOnClick() {
    // Collects the content as a JSON object from item name to count: a selected row with a sum of
    // 50 adds its name with the value 50. Unselected rows and sums of zero or less are left out,
    // and an object that stays empty stops the creation.
    nlohmann::ordered_json content = nlohmann::ordered_json::object();
    for (Transform* child : contentView->children())
        if (auto* select = child->gameObject()->GetComponent<TestItSelect>();
            select && select->GetIsSelect() && select->GetSumItem() > 0)
            content[child->gameObject()->name()] = select->GetSumItem();
    if (content.empty())
        GiftCodeToast("Cần chọn ít nhất 1 Item để tạo gift code!");
    else if (inputCode->text().size() < CODE_LENGHT)
        GiftCodeToast("Độ dài gift code phải có ít nhất 6 ký tự!");
    else
        TestCreateGiftCode(inputCode->text(), content.dump());
}

// A marker in the typed text picks the type, and '*' is tested before '#'. "AB*CD#EF" therefore
// becomes MULTI_TIME with the code "ABCD#EF", since just the chosen type's marker is removed. Text
// without a marker is ONE_TIME and is kept unchanged.
Giftcode GiftCodeManager::GenerateNewGifCode(const std::string& strCode, const std::string& content) {
    Giftcode code;
    if (strCode.find('*') != std::string::npos) {
        code.type = GiftcodeType::MULTI_TIME;
        code.code = Without(strCode, '*');
    } else if (strCode.find('#') != std::string::npos) {
        code.type = GiftcodeType::LIMIT_AMOUNT;
        code.code = Without(strCode, '#');
        // Set for this type alone; the other two keep the default of Giftcode.
        code.remain = kLimitAmountRemain;
    } else {
        code.type = GiftcodeType::ONE_TIME;
        code.code = strCode;
    }
    code.createdTime = Static::CurrentTimeInMilisec();
    // Both times are in milliseconds. The lifetime is 3600 days of 86400 seconds, or 311040000000
    // ms, which needs 64 bits.
    code.expiredTime = code.createdTime + kLifetimeMs;
    code.enable = true;
    code.used = false;
    code.usedTime = 0;
    code.title = "CRYSTAL-GOLD";
    code.content = content;
    code.description = "";
    return code;
}

void GiftCodeManager::TestCreateGiftCode(const std::string& strCode, const std::string& contentCode) {
    SaveGiftcodeRequest request;
    request.data = GenerateNewGifCode(strCode, contentCode);
    Log::Info("Create GiftCode: {} {}", request.data->code, request.data->content);
    // The typed text is captured by value because the reply can arrive after this call has
    // returned. The success toast shows it with its marker, while the request carries the stripped
    // code.
    Request(request, [this, strCode](const GameServerReply& reply) {
        auto response = reply.Read<SaveGiftcodeResponse>();
        if (response && response->status == 0) {
            GiftCodeToast("Gift code: " + strCode + " được tạo thành công!");
            TestFetchGiftCode();
        } else {
            GiftCodeToast("Tạo code lỗi, hãy kiểm tra kết nối mạng và thử lại!");
        }
    });
}

void GiftCodeManager::TestFetchGiftCode() {
    Request(FetchGiftcodeRequest{8, 0, kFetchLimit}, [this](const GameServerReply& reply) {
        auto response = reply.Read<FetchGiftcodeResponse>();
        // A failed fetch, or one without records, returns before the old rows are destroyed, so
        // the last good list stays visible.
        if (!response || response->status != 0) {
            GiftCodeToast("Fetch Giftcode lỗi, hãy kiểm tra kết nối mạng và thử lại!");
            return;
        }
        if (!response->records || !ItemFetchTemp)
            return;
        // Loops over a copy of the child list, so destroying rows cannot disturb the iteration.
        for (Transform* child : std::vector<Transform*>(contentViewFetch->children()))
            Destroy(child->gameObject());
        for (size_t i = 0; i < response->records->size(); ++i) {
            const Giftcode& code = (*response->records)[i];
            GameObject* row = Instantiate(*ItemFetchTemp, contentViewFetch.get());
            // RemoveGiftCodeOnClick reads the code to delete back from this name, so it must stay
            // the exact code.
            row->setName(code.code);
            // The template's children are addressed by position: code, content, then the used
            // flag.
            SetRowChildText(row, 0, code.code);
            SetRowChildText(row, 1, code.content);
            SetRowChildText(row, 2, code.used ? "Used = true" : "Used = false");
            row->SetActive(true);
            Log::Info("Gift Code {}: {}", i, code.code);
            Log::Info("type: {}", TypeName(code.type));
            Log::Info("createdTime: {}", code.createdTime);
            Log::Info("expiredTime: {}", code.expiredTime);
            Log::Info("enable: {}", code.enable);
            Log::Info("used: {}", code.used);
            Log::Info("usedTime: {}", code.usedTime);
            Log::Info("title: {}", code.title);
            Log::Info("content: {}", code.content);
            Log::Info("description: {}", code.description);
        }
    });
}

void GiftCodeManager::RemoveGiftCodeOnClick(GameObject* go) {
    if (go)
        TestDeleteGiftCode(go->name());
}

void GiftCodeManager::TestDeleteGiftCode(const std::string& code) {
    Request(DeleteGiftcodeRequest{9, code}, [this](const GameServerReply& reply) {
        auto response = reply.Read<DeleteGiftcodeResponse>();
        // The row disappears through the new fetch; after a failure the list is left alone.
        if (response && response->status == 0)
            TestFetchGiftCode();
        else
            GiftCodeToast("Xóa Giftcode lỗi, hãy kiểm tra kết nối mạng và thử lại!");
    });
}

// Both parameters are taken by value so that they live in the coroutine across the wait; a
// reference could dangle by the time the callback runs.
Routine GiftCodeManager::DelayAction(float dTime, std::function<void()> callback) {
    co_await WaitForSeconds(dTime);
    callback();
}
