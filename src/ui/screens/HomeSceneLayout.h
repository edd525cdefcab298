#pragma once

namespace engine {
class RectTransform;
}

// The home scene's own objects under its safe area: the background, the layer stack with the layers
// it can open, the tab bar and header (UINavigatorController), the unlock-tutorial overlay.
class HomeSceneLayout {
public:
    static void Build(engine::RectTransform* safeArea);
};
