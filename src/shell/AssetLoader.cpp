/*
 * Keeps one loader across scenes and has it fill the game data at start-up. Awake claims the slot
 * and wakes the registry, then Start loads it through Init. Without a GameData instance, Init
 * leaves both flags as they are.
 */
#include "shell/AssetLoader.h"

#include "core/PersistentInstance.h"
#include "data/GameData.h"

#include "engine/net/Http.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

using namespace engine;

namespace {
Ref<AssetLoader> assetLoaderInstance;
}

AssetLoader* AssetLoader::Instance() {
    return assetLoaderInstance.get();
}

void AssetLoader::Awake() {
    if (!ClaimPersistentInstance(assetLoaderInstance, this))
        return;
    if (GameData* data = GameData::Instance())
        data->WakeUP();
}

void AssetLoader::OnDestroy() {
    // A rejected copy is destroyed too, and must not clear the winner's slot.
    if (assetLoaderInstance.get() == this)
        assetLoaderInstance.reset();
}

void AssetLoader::Start() {
    // A copy that lost the claim may still reach Start before it is gone; this keeps it from
    // loading everything a second time.
    if (assetLoaderInstance.get() == this)
        Init();
}

void AssetLoader::Init() {
    GameData* data = GameData::Instance();
    if (!data)
        return;
    data->LoadAll();
    isLoaded = true;
    isUpdated = true;
}

bool AssetLoader::IsNetworkAvailable() const {
    return Http::IsNetworkReachable();
}

Routine AssetLoader::CheckNewGameVersion() {
    bool popupShowing = false;
    co_await WaitUntil([&popupShowing] { return !popupShowing; });
}

Routine AssetLoader::CheckBundleVersion() {
    co_await CheckNewGameVersion();
    GameData* data = GameData::Instance();
    if (data) {
        data->LoadLevelData();
        data->LoadDifficultScaling();
        data->InitDataQuest();
    }
    isUpdated = true;
    isLoaded = true;
}
