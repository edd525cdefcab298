#pragma once

namespace engine {
class RectTransform;
}
class ConfigTestPanel;
class TestController;

// The layouts of the developer panels.
class DevPanelLayout {
public:
    // The save configuration panel over the start scene, hidden until the start-up shows it.
    static ConfigTestPanel* ConfigPanel(engine::RectTransform* canvas);
    // The object "TestController" of a level scene with its test panel, hidden until the level starts
    // with the developer switch on.
    static TestController* LevelPanel(engine::RectTransform* canvas);
};
