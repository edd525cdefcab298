#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"

#include <functional>
#include <string>

// Fills the game-data registry in one step when the game starts. Kept across scenes; the first
// instance wins and later copies destroy themselves.
class AssetLoader : public engine::Component {
public:
    enum class VersionConfigKey { game_version = 0, game_version_ios = 1 };

    static AssetLoader* Instance();

    bool isLoaded = false;
    bool isUpdated = false;
    int gameVersion = 0;
    VersionConfigKey configKeyGameVersion = VersionConfigKey::game_version;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Configuration, user-data map, content tables, balance asset, save keeper; then isLoaded.
    void Init();
    bool IsNetworkAvailable() const;

    // Kept for a bundle-based update path that the desktop build never takes.
    void CheckBundleWhenNetworkOn() {}
    engine::Routine CheckBundleVersion();
    engine::Routine CheckNewGameVersion();
};
