#pragma once

#include "online/server/GameServer.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class GameObject;
class InputField;
struct Template;
class Transform;
} // namespace engine

// The operators' leaderboard tool: reads any country's top list (or the global one) and blocks a
// listed player as a cheater. Opened by no screen of the game; it sits on the admin scene. A row is
// named after the player's id: child 0 the name, child 1 the figures, child 2 the avatar.
class LeaderboardManager : public engine::Component {
public:
    static constexpr GameServer::Copy kSender{3, "Request Gift Code Successful", false};
    static constexpr float kToastSeconds = 3;

    engine::Ref<engine::InputField> inputField;
    const engine::Template* itemBase = nullptr;
    engine::Ref<engine::Transform> contentView;

    void PetchOnClick();
    void BlockUser(engine::GameObject* go);
    // The game's one avatar loader (its cache, size cap and time-out), with this tool as the target's owner.
    void LoadSpriteImageFromUrl(const std::string& avatar_url, engine::GameObject* g);
};
