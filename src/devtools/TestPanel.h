#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Slider;
class Text;
class Toggle;
} // namespace engine
class ShipController;

// The developer panel over a level: immortality, gun power, evolve, ship level and type, pick-up
// drops and the background, all on the match's player ship.
class TestPanel : public engine::Component {
public:
    static constexpr int kMaxShipLevel = 60;
    static constexpr int kMaxEvolve = 3;

    engine::Ref<engine::GameObject> testPanel;
    engine::Ref<engine::Toggle> showToggle, immortalToggle;
    engine::Ref<engine::Slider> powerLevelSlider, evolveSlider;
    engine::Ref<engine::Text> powerLevelText, evolveText, levelText;
    int shipLevel = 1;
    int maxShipLevel = kMaxShipLevel;

    void Init();
    void OnShowToggleChangeValue();
    void OnImmortalToggleChangeValue();
    void SetPowerValue();
    void OnEvolveChange();
    void NextShip();
    void PrevShip();
    void LevelUp();
    void LevelDown();
    void ToggleDropItem(engine::GameObject* panel);
    void DropItem(const std::string& itemName);
    void ChangeBG();

private:
    static ShipController* Ship();
    void WriteLevel();
};
