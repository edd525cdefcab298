#pragma once

namespace engine {
class RectTransform;
}
class ConfigTestPanel;

// The layouts of the developer panels.
class DevPanelLayout {
public:
    // The save configuration panel over the start scene, hidden until the start-up shows it.
    static ConfigTestPanel* ConfigPanel(engine::RectTransform* canvas);
};
