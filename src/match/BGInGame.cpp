/*
 * Shows one background map at a time and moves between the maps by number. Start gathers the maps
 * from the container in use, picks the first by campaign level or from a shuffled list, and leaves
 * the switching to LoadMap, as the stepping methods do. Map ids count from 1, so LoadMap takes one
 * off to index the list.
 */
#include "match/BGInGame.h"

#include "arena/NaviFace.h"
#include "core/Static.h"
#include "match/GameController.h"

#include "engine/io/SettingsStore.h"
#include "engine/object/GameObject.h"

#include <algorithm>

using namespace engine;

void BGInGame::Awake() {
    instance = this;
}

void BGInGame::OnDestroy() {
    // A newer instance may have taken the place in its Awake; the check keeps that one registered.
    if (instance.get() == this)
        instance = nullptr;
}

void BGInGame::Start() {
    inUseMaps = SettingsStore::GetInt("inusemaps", 1) != 0 ? oldMapContainer : newMapContainer;
    if (!inUseMaps)
        return;
    inUseMaps->gameObject()->SetActive(true);
    maps.clear();
    for (Transform* child : inUseMaps->children())
        maps.emplace_back(child->gameObject());
    randomMapIds.clear();
    for (int id = 1; id <= MapCount(); ++id)
        randomMapIds.push_back(id);
    Static::Shuffle(randomMapIds);
    GameController* match = GameController::Instance();
    if (match && match->isEndless() && !randomMapIds.empty()) {
        randomMapIdIndex = 0;
        currentMapId = lastMapId = randomMapIds[0];
    } else {
        ChooseCampaignMap(NaviFace::Current() ? NaviFace::Current()->GetCurLevel() : 1);
    }
    LoadMap();
}

// Levels up to 4 ask for map 1 and levels 5 to 8 for map 2; after that the map moves on once 8
// levels have passed since the stored one. With 1 under lvlmap, level 9 gives 8, so map 2 becomes
// 3 and 9 is stored; the next change comes at level 17. Past the last map it wraps to 1.
void BGInGame::ChooseCampaignMap(int level) {
    currentMapId = SettingsStore::GetInt("bgmapid", 1);
    int advancedAt = SettingsStore::GetInt("lvlmap", 1);
    if (level <= 4) {
        currentMapId = 1;
        SettingsStore::SetInt("lvlmap", 1);
    } else if (level <= 8) {
        currentMapId = 2;
        SettingsStore::SetInt("lvlmap", 1);
    } else if (level - advancedAt >= 8) {
        currentMapId = currentMapId + 1 > MapCount() ? 1 : currentMapId + 1;
        SettingsStore::SetInt("lvlmap", level);
    }
    lastMapId = currentMapId;
    SettingsStore::SetInt("bgmapid", currentMapId);
}

void BGInGame::LoadMap() {
    if (maps.empty())
        return;
    currentMapId = std::clamp(currentMapId, 1, MapCount());
    // A stored map beyond the maps there are (another set, or fewer maps) was never shown.
    lastMapId = std::clamp(lastMapId, 1, MapCount());
    // Hiding comes before showing: when both ids are the same, the map must end up active.
    if (GameObject* last = maps[static_cast<size_t>(lastMapId - 1)].get())
        last->SetActive(false);
    if (GameObject* current = maps[static_cast<size_t>(currentMapId - 1)].get())
        current->SetActive(true);
    lastMapId = currentMapId;
}

void BGInGame::NextMap() {
    currentMapId = currentMapId + 1 > MapCount() ? 1 : currentMapId + 1;
    LoadMap();
}

void BGInGame::PrevMap() {
    currentMapId = currentMapId >= 2 ? currentMapId - 1 : MapCount();
    LoadMap();
}

void BGInGame::EndlessNextMap() {
    if (randomMapIds.empty())
        return;
    if (++randomMapIdIndex >= static_cast<int>(randomMapIds.size())) {
        randomMapIdIndex = 0;
        Static::Shuffle(randomMapIds);
    }
    currentMapId = randomMapIds[static_cast<size_t>(randomMapIdIndex)];
    LoadMap();
}
