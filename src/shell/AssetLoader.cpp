#include "shell/AssetLoader.h"

#include "core/PersistentInstance.h"
#include "data/GameData.h"

#include "engine/net/Http.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

using namespace engine;

namespace {
Ref<AssetLoader> instance;
}

AssetLoader* AssetLoader::Instance() {
    return instance.get();
}

void AssetLoader::Awake() {
    if (!ClaimPersistentInstance(instance, this))
        return;
    if (GameData* data = GameData::Instance())
        data->WakeUP();
}

void AssetLoader::OnDestroy() {
    if (instance.get() == this)
        instance.reset();
}

void AssetLoader::Start() {
    if (instance.get() == this)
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
