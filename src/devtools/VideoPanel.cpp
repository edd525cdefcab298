/*
 * Reads the current ship and background into the filming panel's controls, and applies the
 * controls back to them. SetVideoPanel is the one place that refreshes toggles, map index and
 * preview; the map buttons call it after each step. Ship and background are looked up on every
 * use, and a missing one makes its action do nothing.
 */
#include "devtools/VideoPanel.h"

#include "arena/MatchFace.h"
#include "match/BGInGame.h"
#include "ships/craft/BaseShip.h"
#include "ships/craft/ShipController.h"

#include "engine/gui/Image.h"
#include "engine/gui/Toggle.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"

using namespace engine;

GameObject* VideoPanel::ShipObject() {
    MatchFace* match = MatchFace::Current();
    ShipController* ship = match ? match->PlayerShip() : nullptr;
    // The toggle acts on the craft's object, not on the ShipController that owns the reference,
    // and there may be a controller without a current craft.
    return ship && ship->currentShip ? ship->currentShip->gameObject() : nullptr;
}

GameObject* VideoPanel::Background() {
    BGInGame* background = BGInGame::Instance();
    return background ? background->gameObject() : nullptr;
}

void VideoPanel::ShowMapPreview() {
    // An index without a sprite leaves the previous preview in place. With three maps, only 0 to 2
    // are accepted.
    if (mapImage && currentMapIndex >= 0 && currentMapIndex < static_cast<int>(maps.size()))
        mapImage->setSprite(maps[static_cast<size_t>(currentMapIndex)]);
}

void VideoPanel::SetVideoPanel() {
    // Set silently, since a notification could switch the very object whose state is being read.
    if (shipToggle)
        shipToggle->SetIsOnWithoutNotify(ShipObject() && ShipObject()->activeSelf());
    if (bgToggle)
        bgToggle->SetIsOnWithoutNotify(Background() && Background()->activeSelf());
    // Map ids count from 1 and the sprites from 0, so map 1 shows maps[0]. Without a background
    // the last index stays.
    if (BGInGame* background = BGInGame::Instance())
        currentMapIndex = background->CurrentMapId() - 1;
    ShowMapPreview();
}

void VideoPanel::ShipToggle() {
    if (GameObject* ship = ShipObject(); ship && shipToggle)
        ship->SetActive(shipToggle->isOn());
}

void VideoPanel::BGToggle() {
    if (GameObject* background = Background(); background && bgToggle)
        background->SetActive(bgToggle->isOn());
}

void VideoPanel::NextMap() {
    if (BGInGame* background = BGInGame::Instance())
        background->NextMap();
    // The index is read back from the background rather than counted here, so the preview follows
    // whatever map it chose.
    SetVideoPanel();
}

void VideoPanel::PrevMap() {
    if (BGInGame* background = BGInGame::Instance())
        background->PrevMap();
    SetVideoPanel();
}

void VideoPanel::SetBGColor(const std::string& color) {
    // Only the exact text "green" selects green; any other string gives blue.
    if (Camera* camera = Camera::main())
        camera->backgroundColor = color == "green" ? green : blue;
}

void VideoPanel::Close() {
    if (videoPanel)
        videoPanel->SetActive(false);
}
