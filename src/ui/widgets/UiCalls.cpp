/*
 * Wraps the sound, scene, language, player-data and advert services in short calls for the in-game
 * screens. Services that may be absent are looked up on each call and tested before use, so the
 * call then does nothing or returns a plain default. The tutorial, promotion and upgrade checks
 * read the player's progress through Keeper.
 */
#include "ui/widgets/UiCalls.h"

#include "core/InGameSound.h"
#include "core/SoundManager.h"
#include "core/UILocalization.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "online/plugin/CrossAdsManager.h"
#include "shell/FaderScene.h"
#include "state/UIPlayerInfor.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

#include <algorithm>

namespace UiCalls {

// Without the language table the key itself is returned and `text` is left unstyled.
std::string Localized(std::string_view key, engine::Text* text) {
    UILocalization* localization = UILocalization::Instance();
    return localization ? localization->GetLocalizedValue(key, text) : std::string(key);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

// False for an empty reference, and also for an object switched on under an inactive parent, so
// SetActive(true) alone does not make this true.
bool Active(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

DataKeeper& Keeper() {
    return *GameData::Keeper();
}

UIPlayerInfor* Play() {
    return UIPlayerInfor::Instance();
}

InGameSound* Sound() {
    return InGameSound::Instance();
}

void StopAllSoundAndMusic() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->StopAllSoundAndMusic();
}

void GotoScreen(SCREEN_NAME screen) {
    if (FaderScene* fader = FaderScene::Instance())
        fader->GotoScreen(screen);
}

int CurrentLevel() {
    UIPlayerInfor* play = Play();
    return play ? play->CurrentLevel() : 1;
}

bool InScene(std::string_view sceneName) {
    return engine::SceneManager::GetActiveScene().name() == sceneName;
}

// The two sound services are tested separately, so either does its part without the other.
void PlayDefeatSound() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopAllEffectSound();
        sound->MuteSound(false);
        sound->MuteLoopSound();
    }
    if (InGameSound* sound = Sound()) {
        sound->StopSoundTrack();
        sound->PlayDefeat();
    }
}

void ShowMenuTutorialFocus(const engine::Ref<engine::GameObject>& focus) {
    DataKeeper& keeper = Keeper();
    auto& queue = keeper.GetTutorialQueue();
    if (queue.empty()) {
        SetActive(focus, false);
        return;
    }
    // A copy, since the queue is held by reference and the call below changes it.
    TutorialData head = queue.front();
    auto& finished = keeper.GetTutorialSuccess();
    // One finished head is dropped per call; the next entry is looked at on the next call.
    if (std::find(finished.begin(), finished.end(), head) != finished.end()) {
        keeper.ChangeTutorialQueue(head, false);
        return;
    }
    // Compares by the order of the enumerators: one inserted before PilotTraining would count as a
    // home tutorial as well.
    bool homeTutorial = head <= TutorialData::PilotTraining && head != TutorialData::SelectNewShip;
    SetActive(focus, keeper.GetEnableTutorial() && keeper.GetTutorialStep() == 0 && homeTutorial);
}

void ShowCrossPromotion() {
    // Level 16 still shows nothing; 17 is the first that does.
    if (Keeper().GetCurrentLevelUnlockProgression() > 16)
        if (auto* ads = QOVPlugins::CrossAdsManager::Instance())
            ads->ShowFloatAds();
}

void HideCrossPromotion() {
    QOVPlugins::CrossAdsManager::HideFloatAds();
}

bool UpgradeUnlocked() {
    return UIConfig::Instance().GetUnlockConfig().CheckAbleUnlockProgression(
        UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP, Keeper().GetCurrentLevelUnlockProgression());
}

// GUN leaves the switch and, like a value outside the cases, gives DAMAGE_BOOST.
ITEM_NAME BoosterItem(BOOSTER_TYPE type) {
    switch (type) {
    case BOOSTER_TYPE::SHIELD:
        return ITEM_NAME::SHIELD_BOOST;
    case BOOSTER_TYPE::OVERLOAD:
        return ITEM_NAME::OVERLOAD_BOOST;
    case BOOSTER_TYPE::GUN:
        break;
    }
    return ITEM_NAME::DAMAGE_BOOST;
}

const BoosterConfig* RandomBoosterRow() {
    const auto& rows = UIConfig::Instance().GetBoostConfig().GetListBooster();
    if (rows.empty())
        return nullptr;
    // The index relies on Range leaving out its upper end: three rows give 0, 1 or 2. The caller
    // gets a pointer into the list and does not own the row.
    return &rows[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(rows.size())))];
}

} // namespace UiCalls
