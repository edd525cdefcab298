#pragma once

#include "core/ItemName.h"
#include "core/ScreenName.h"
#include "data/types/BoosterType.h"

#include "engine/object/Ref.h"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Text;
} // namespace engine
class DataKeeper;
class InGameSound;
class UIPlayerInfor;
struct BoosterConfig;

// The few calls every in-game screen makes of the services around it, each answering sensibly when
// the service is not there (a screen tested on its own, a scene opened from the command line).
namespace UiCalls {

// The language table's value of a key, with the key's text style applied to `text` when given.
std::string Localized(std::string_view key, engine::Text* text = nullptr);
void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
bool Active(const engine::Ref<engine::GameObject>& object);
DataKeeper& Keeper();
UIPlayerInfor* Play();
InGameSound* Sound();
void StopAllSoundAndMusic();
// Saves and changes the scene (a change already under way ignores it).
void GotoScreen(SCREEN_NAME screen);
// The campaign level of the play state (1 without one).
int CurrentLevel();
bool InScene(std::string_view sceneName);
// The result popups' sound as they open: effects and loops stopped and muted, the defeat music.
void PlayDefeatSound();
// The result popups' pointer to a pending home-screen tutorial: shown when tutorials are on, at step 0,
// for a queue head up to pilot training other than the new-ship choice; a head already finished is
// dropped from the queue and the pointer left as it is.
void ShowMenuTutorialFocus(const engine::Ref<engine::GameObject>& focus);
// The floating cross-promotion icon of the result popups: shown only past the first levels (an unlock
// level above 16), hidden on every exit.
void ShowCrossPromotion();
void HideCrossPromotion();
// The upgrade tab is open at the player's unlock level.
bool UpgradeUnlocked();
// The item a booster of a kind is granted as, and one booster row drawn uniformly (null without rows).
ITEM_NAME BoosterItem(BOOSTER_TYPE type);
const BoosterConfig* RandomBoosterRow();

} // namespace UiCalls
