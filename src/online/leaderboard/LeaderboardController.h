#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
struct Template;
class Text;
class Transform;
} // namespace engine
class ItemLeaderboard;
struct UserProfile;

// The leaderboard popup: a global and a country tab over the lists that BMain last read, with the
// player's own row fixed below them. Its rows are built once, when it opens.
class LeaderboardController : public engine::Component {
public:
    // The gap between rows that the template's list layout keeps.
    static constexpr float kRowSpacing = 8;
    engine::Ref<engine::Button> btn_global, btn_country;
    engine::Ref<engine::Transform> contentViewGlobal, contentViewCountry;
    const engine::Template* itemBase = nullptr;
    engine::Ref<engine::GameObject> scrollGlobal, scrollCountry;
    engine::Ref<ItemLeaderboard> myItemLeaderboard;
    engine::Ref<engine::Text> textCountry;
    // Shown over a tab whose list is empty (offline, or nothing fetched yet).
    engine::Ref<engine::GameObject> emptyMessage;

    void Start() override;
    void GlobalOnClick();
    void CountryOnClick();
    static void ClearChildListview(engine::Transform* listView);

private:
    void Fill(engine::Transform* content, const std::vector<UserProfile>& list,
              const std::optional<std::string>& rank);
    void ShowTab(bool country);
    static std::string EmptyListKey(bool country);
};
