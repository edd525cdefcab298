/*
 * Fills the pause menu with the level and wave, keeps its three switches in step with the sound
 * manager and the ship, and leads back into the match or out of it. OnEnable rewrites the label at
 * each opening, while Start loads the switches and then sets isInited; until then Toogle_OnCLick
 * ignores its calls. A press redraws the switch and then passes the new state to the sound manager
 * or the ship. Leaving an endless run stays in the scene and opens the game-over popup, while the
 * other ways out change the screen.
 */
#include "ui/ingame/PopupMenuInGame.h"

#include "core/EventDispatcher.h"
#include "core/InGameSound.h"
#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "data/types/PlayerEvents.h"
#include "match/GameController.h"
#include "ships/craft/ShipController.h"
#include "state/CheckLiveTime.h"
#include "state/UIPlayerInfor.h"
#include "ui/UINaviInGame.h"
#include "ui/widgets/UiCalls.h"

#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/object/GameObject.h"

using namespace engine;

namespace {
// Null when there is no match. The callers accept that: the control switch then shows as on, and
// pressing it changes no ship.
ShipController* MenuShip() {
    GameController* match = GameController::Instance();
    return match ? match->PlayerShip() : nullptr;
}

// Moves the child along x only, with y and z reset to 0; a switch without that child is left as it
// is.
void PlaceChild(Toggle* toggle, int child, float x) {
    Transform* t = toggle->transform();
    if (child < t->childCount())
        t->GetChild(child)->setLocalPosition({x, 0, 0});
}
} // namespace

void PopupMenuInGame::OnEnable() {
    if (GameController* match = GameController::Instance()) {
        int n = static_cast<int>(match->WaveLists().size());
        // The index counts from 0 and the label from 1. With 10 waves, index 3 shows as 4; index
        // 10, past the last wave, would give 11, so the index itself is shown and the label stays
        // at 10.
        int w = match->currentWaveIndex + 1;
        SetLabelLevelInfor(match->currentLevelNumber, w > n ? match->currentWaveIndex : w, n);
    }
    if (SoundManager* sound = SoundManager::Instance())
        sound->MuteSound(false);
}

void PopupMenuInGame::OnDisable() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->MuteSound(true);
}

void PopupMenuInGame::Start() {
    LoadStatusToggle();
    isInited = true;
}

// A switch whose sound manager or ship is absent is shown as on.
void PopupMenuInGame::LoadStatusToggle() {
    SoundManager* sound = SoundManager::Instance();
    ShipController* ship = MenuShip();
    // Loaded without notice: the first opening neither switches anything nor clicks.
    if (tog_sound)
        tog_sound->SetIsOnWithoutNotify(sound ? sound->SoundOn() : true);
    if (tog_music)
        tog_music->SetIsOnWithoutNotify(sound ? sound->MusicOn() : true);
    if (tog_control)
        tog_control->SetIsOnWithoutNotify(ship ? ship->ControlStyleA() : true);
    // Setting the state without notice triggers no handler, so the knobs and labels have to be
    // placed here.
    for (Toggle* toggle : {tog_sound.get(), tog_music.get(), tog_control.get()})
        if (toggle)
            SetStatusViewToggle(toggle);
}

void PopupMenuInGame::SetStatusViewToggle(Toggle* toggle) {
    PlaceChild(toggle, 1, toggle->isOn() ? kKnobOnX : kKnobOffX);
    PlaceChild(toggle, 2, toggle->isOn() ? kLabelOnX : kLabelOffX);
    // The control switch is told apart by identity, and it alone gets the A/B text; sound and
    // music share the localized on and off.
    SetToggleText(toggle, toggle != tog_control.get());
}

void PopupMenuInGame::SetToggleText(Toggle* toggle, bool sound) {
    Transform* t = toggle->transform();
    // The label is child 2, so at least three children are needed before it can be fetched.
    Text* label = t->childCount() > 2 ? t->GetChild(2)->gameObject()->GetComponent<Text>() : nullptr;
    if (!label)
        return;
    if (sound)
        label->setText(UiCalls::Localized(toggle->isOn() ? "lbl_on" : "lbl_off", label));
    else
        label->setText(toggle->isOn() ? "A" : "B");
}

void PopupMenuInGame::SetLabelLevelInfor(int level, int curWave, int sumWave) {
    if (!level_infor)
        return;
    GameController* match = GameController::Instance();
    // The test scene is checked first and so wins over an endless match. An endless match ignores
    // the level and wave arguments and reads its own wave number.
    if (UiCalls::InScene("SceneTestShip"))
        level_infor->setText(Localization::LocalizationManager::Format(
            UiCalls::Localized("lbl_pause_current_wave", level_infor.get()), curWave));
    else if (match && match->isEndless())
        level_infor->setText(Localization::LocalizationManager::Format(
            UiCalls::Localized("lbl_pause_current_wave", level_infor.get()),
            UINaviInGame::EndlessWaveNumber()));
    else
        level_infor->setText(Localization::LocalizationManager::Format(
            UiCalls::Localized("lbl_pause_current_level_wave", level_infor.get()), level, curWave, sumWave));
}

void PopupMenuInGame::Toogle_OnCLick(Toggle* pSender) {
    // Before Start has loaded the real states, a call here could write a switch's default into the
    // settings.
    if (!isInited || !pSender)
        return;
    if (InGameSound* sound = UiCalls::Sound())
        sound->ButtonClick();
    SetStatusViewToggle(pSender);
    SoundManager* sound = SoundManager::Instance();
    if (pSender == tog_music.get() && sound)
        sound->SetMusicState(pSender->isOn());
    else if (pSender == tog_sound.get() && sound)
        sound->SetSoundState(pSender->isOn());
    else if (pSender == tog_control.get())
        if (ShipController* ship = MenuShip())
            ship->ChangeControlStyle(pSender->isOn());
}

// The navigator closes the menu when there is one; otherwise the popup switches itself off.
void PopupMenuInGame::Resume_OnClick() {
    if (UINaviInGame* navi = UINaviInGame::Instance())
        navi->HidePopupMenu();
    else
        gameObject()->SetActive(false);
    if (InGameSound* sound = UiCalls::Sound())
        sound->ButtonClick();
}

void PopupMenuInGame::Back_MainMenu() {
    // The menu is closed first on every route, including the endless one, where the scene stays
    // and the next popup opens in it.
    Resume_OnClick();
    UiCalls::StopAllSoundAndMusic();
    GameController* match = GameController::Instance();
    // Leaving the test scene publishes no LevelQuit. The upgrade tab is selected before HOME
    // opens.
    if (UiCalls::InScene("SceneTestShip")) {
        if (UIPlayerInfor* play = UiCalls::Play())
            play->curTab(TAB_TYPE::TAB_UPGRADE);
        UiCalls::GotoScreen(SCREEN_NAME::HOME);
        return;
    }
    bool endless = match && match->isEndless();
    // Outside endless mode the event carries a fixed 1 instead of a wave number.
    EventDispatcher::Publish(LevelQuit{endless, endless ? UINaviInGame::EndlessWaveNumber() : 1});
    if (InGameSound* sound = UiCalls::Sound())
        sound->ButtonBack();
    if (endless) {
        // The run ends in place: the game-over popup counts the wave and pays the gold.
        match->ClearAllEnemy();
        // The ship stays in the scene behind the game-over popup, so its hit boxes and guns are
        // turned off. match cannot be null here, since endless is true only with a match.
        if (ShipController* ship = MenuShip()) {
            ship->DisableAllHitBox();
            ship->ShipStopShooting();
        }
        if (UINaviInGame* navi = UINaviInGame::Instance())
            navi->ShowPopupLoseEndless(UINaviInGame::EndlessWaveNumber(), {match->collectedGold});
        return;
    }
    CheckLiveTime* live = CheckLiveTime::Instance();
    UiCalls::GotoScreen(live && live->CheckHasNewUnLockProgress() ? SCREEN_NAME::HOME
                                                                  : SCREEN_NAME::LEVELMAP);
}
