#pragma once

#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Toggle;
} // namespace engine

// The filming panel of a level: hides the ship or the background, steps through the background
// maps and puts a plain green or blue backdrop behind everything for keying.
class VideoPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> videoPanel;
    engine::Ref<engine::Toggle> shipToggle, enemyToggle, bossToggle, bgToggle;
    // A preview sprite per background map, in map order.
    std::vector<std::string> maps;
    engine::Ref<engine::Image> mapImage;
    engine::Color green = engine::Color::FromBytes(0, 255, 0);
    engine::Color blue = engine::Color::FromBytes(0, 0, 255);
    int currentMapIndex = 0;

    void SetVideoPanel();
    void ShipToggle();
    void BGToggle();
    void NextMap();
    void PrevMap();
    void SetBGColor(const std::string& color);
    void Close();

private:
    static engine::GameObject* ShipObject();
    static engine::GameObject* Background();
    void ShowMapPreview();
};
