/*
 * Fetches a country's top list into rows and lets an operator block the player of a row.
 * PetchOnClick sends the typed country and rebuilds the rows from the reply, storing each player's
 * id as the row's object name. BlockUser reads the id back from that name, sends the block and,
 * once it is accepted, fetches the list again. A missing or refused reply to either request ends
 * in a toast and leaves the rows as they are.
 */
#include "online/leaderboard/LeaderboardManager.h"

#include "core/ui/CreateToastMessage.h"
#include "online/records/BlockUser.h"
#include "online/records/ReadLeaderboardRequest.h"
#include "online/records/ReadLeaderboardResponse.h"
#include "online/server/GameServerConfig.h"
#include "shell/UtilsFunction.h"

#include "engine/gui/InputField.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

using namespace engine;

namespace {
void LeaderboardToast(const std::string& message) {
    CreateToastMessage::Instance().ShowMessage(message, LeaderboardManager::kToastSeconds);
}

// Gives null both for a child that does not exist and for one without a Text, so a template with
// fewer parts still yields a row.
Text* ChildText(GameObject* row, int index) {
    if (index >= row->transform()->childCount())
        return nullptr;
    return row->transform()->GetChild(index)->gameObject()->GetComponent<Text>();
}
} // namespace

void LeaderboardManager::PetchOnClick() {
    ReadLeaderboardRequest request;
    request.id = "1";
    request.size = 50;
    // The country goes out exactly as typed, with no trimming or check of its form.
    request.country = inputField->text();
    GameServer::Request(*this, GameServerConfig::ServerEndpoint(), request, kSender,
                        [this, asked = request.size](const GameServerReply& reply) {
                            auto response = reply.Read<ReadLeaderboardResponse>();
                            if (!response || response->status != 0) {
                                LeaderboardToast("Result NUll");
                                return;
                            }
                            // Cuts the reply to the 50 records asked for, which bounds the number
                            // of rows and avatar loads below.
                            response->KeepAtMost(asked);
                            // Checked before the old rows are destroyed, so a reply without
                            // records does not empty the view.
                            if (!response->records || !itemBase)
                                return;
                            // The loop runs over a copy of the child list because it destroys
                            // those children.
                            for (Transform* child : std::vector<Transform*>(contentView->children()))
                                Destroy(child->gameObject());
                            for (const UserProfile& profile : *response->records) {
                                GameObject* row = Instantiate(*itemBase, contentView.get());
                                // BlockUser depends on this name: renaming a row would block the
                                // wrong id.
                                row->setName(profile.id);
                                if (Text* name = ChildText(row, 0))
                                    name->setTextCutToWidth(profile.name);
                                if (Text* figures = ChildText(row, 1))
                                    figures->setText("Level:" + std::to_string(profile.level) +
                                                     " - Stars: " + std::to_string(profile.stars) +
                                                     " - Endless: " + std::to_string(profile.endless));
                                // The avatar needs a third child, so a count of 3 or more is
                                // required before index 2 is used.
                                if (row->transform()->childCount() > 2)
                                    LoadSpriteImageFromUrl(profile.avatar,
                                                           row->transform()->GetChild(2)->gameObject());
                                row->SetActive(true);
                            }
                        });
}

void LeaderboardManager::BlockUser(GameObject* go) {
    if (!go)
        return;
    // Copied out of the row, and later into the callback, because the row may be destroyed by
    // another fetch before the reply arrives.
    std::string userId = go->name();
    ::BlockUser request{11, userId, true};
    GameServer::Request(*this, GameServerConfig::ServerEndpoint(), request, kSender,
                        [this, userId](const GameServerReply& reply) {
                            // Only the status of this reply is used; 0 means the block was
                            // accepted.
                            auto response = reply.Read<ReadLeaderboardResponse>();
                            if (!response || response->status != 0) {
                                LeaderboardToast("Result NUll");
                                return;
                            }
                            LeaderboardToast("Khóa thành công userId = " + userId);
                            // The new fetch uses whatever the country field holds now, which may
                            // differ from the list the row came from.
                            PetchOnClick();
                        });
}

void LeaderboardManager::LoadSpriteImageFromUrl(const std::string& avatar_url, GameObject* g) {
    UtilsFunction::LoadSpriteImageFromUrl(avatar_url, g);
}
