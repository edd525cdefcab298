/*
 * Turns the panel's toggles, sliders and buttons into calls on the player's ship, the match and
 * the background. Init brings the controls and the ship to a common starting state; after that
 * each handler reads its control, changes the ship and rewrites its label. The ship is looked up
 * anew for each action and never stored, so handlers also work, without effect on a ship, when
 * there is no match. Only the ship level is kept here, as a counter of the panel's own.
 */
#include "devtools/TestPanel.h"

#include "arena/MatchFace.h"
#include "match/BGInGame.h"
#include "ships/craft/ShipController.h"

#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/object/GameObject.h"

using namespace engine;

ShipController* TestPanel::Ship() {
    MatchFace* match = MatchFace::Current();
    return match ? match->PlayerShip() : nullptr;
}

void TestPanel::Init() {
    ShipController* ship = Ship();
    // The controls are set without notifying, so no handler runs halfway through the set-up; what
    // a handler would have done is done here directly.
    if (showToggle)
        showToggle->SetIsOnWithoutNotify(false);
    if (testPanel)
        testPanel->SetActive(false);
    if (immortalToggle)
        immortalToggle->SetIsOnWithoutNotify(true);
    // The silent toggle above does not reach the ship, so the flag is set by hand to agree with
    // it.
    if (ship)
        ship->invulnerable = true;
    if (powerLevelSlider) {
        // Without a ship the range shrinks to 0 to 0.
        powerLevelSlider->setRange(0, ship ? static_cast<float>(ship->MaxPowerUp()) : 0);
        powerLevelSlider->SetValueWithoutNotify(0);
    }
    // Showing the panel therefore resets the ship's power to 0 and writes "Power 0". Evolve and
    // level go the other way: they are read from the ship.
    SetPowerValue();
    int evolve = ship ? ship->CurrentShipEvolve() : 0;
    if (evolveSlider) {
        evolveSlider->setRange(0, kMaxEvolve);
        evolveSlider->SetValueWithoutNotify(static_cast<float>(evolve));
    }
    if (evolveText)
        evolveText->setText("Evolve " + std::to_string(evolve));
    shipLevel = ship ? ship->CurrentShipLevel() : 1;
    maxShipLevel = kMaxShipLevel;
    WriteLevel();
}

void TestPanel::OnShowToggleChangeValue() {
    if (testPanel && showToggle)
        testPanel->SetActive(showToggle->isOn());
}

void TestPanel::OnImmortalToggleChangeValue() {
    if (ShipController* ship = Ship(); ship && immortalToggle)
        ship->invulnerable = immortalToggle->isOn();
}

void TestPanel::SetPowerValue() {
    int power = powerLevelSlider ? static_cast<int>(powerLevelSlider->value()) : 0;
    if (ShipController* ship = Ship())
        ship->ChangeShipPower(power);
    if (powerLevelText)
        powerLevelText->setText("Power " + std::to_string(power));
}

void TestPanel::OnEvolveChange() {
    int evolve = evolveSlider ? static_cast<int>(evolveSlider->value()) : 0;
    if (ShipController* ship = Ship())
        ship->ChangeShipEvolve(evolve);
    if (evolveText)
        evolveText->setText("Evolve " + std::to_string(evolve));
}

void TestPanel::NextShip() {
    if (ShipController* ship = Ship())
        ship->ChangeShip(true);
}

void TestPanel::PrevShip() {
    if (ShipController* ship = Ship())
        ship->ChangeShip(false);
}

void TestPanel::WriteLevel() {
    if (levelText)
        levelText->setText("Ship Level " + std::to_string(shipLevel));
}

// The counter moves even without a ship. At 59 a press gives 60; at 60 the next one changes
// nothing.
void TestPanel::LevelUp() {
    if (shipLevel >= maxShipLevel)
        return;
    ++shipLevel;
    if (ShipController* ship = Ship())
        ship->ChangeShipLevel(shipLevel);
    WriteLevel();
}

void TestPanel::LevelDown() {
    // Level 1 is the floor: 2 drops to 1, and 1 stays.
    if (shipLevel < 2)
        return;
    --shipLevel;
    if (ShipController* ship = Ship())
        ship->ChangeShipLevel(shipLevel);
    WriteLevel();
}

void TestPanel::ToggleDropItem(GameObject* panel) {
    // Flips the object's own active flag, whatever the state of its parents.
    if (panel)
        panel->SetActive(!panel->activeSelf());
}

void TestPanel::DropItem(const std::string& itemName) {
    if (MatchFace* match = MatchFace::Current())
        match->DropCertainItem(itemName);
}

void TestPanel::ChangeBG() {
    if (BGInGame* background = BGInGame::Instance())
        background->NextMap();
}
