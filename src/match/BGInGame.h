#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// Chooses and shows the background map of an in-game scene. The scene holds two sets of maps; one
// set is in use and one of its maps shows: in the campaign the map follows the player's progress
// (remembered in the settings), in the endless mode a shuffled order.
class BGInGame : public engine::Component {
public:
    static BGInGame* Instance() { return instance.get(); }

    engine::Ref<engine::Transform> newMapContainer;
    engine::Ref<engine::Transform> oldMapContainer;
    int currentMapId = 1; // from 1
    int lastMapId = 1;
    int randomMapIdIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> maps;
    std::vector<int> randomMapIds;
    engine::Ref<engine::Transform> inUseMaps;

    int CurrentMapId() const { return currentMapId; }

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    // Shows currentMapId (clamped to the maps there are) and hides lastMapId.
    void LoadMap();
    void NextMap();
    void PrevMap();
    void EndlessNextMap();

private:
    static inline engine::Ref<BGInGame> instance;
    int MapCount() const { return static_cast<int>(maps.size()); }
    void ChooseCampaignMap(int level);
};
