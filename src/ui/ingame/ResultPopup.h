#pragma once

#include "economy/RewardVictory.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Component;
} // namespace engine

// The steps the end-of-match popups (defeat, victory, endless game over) take alike: leaving the
// match, the title's rise, the reward cells and their doubled gold, the locked upgrade, and the exits.
namespace ResultPopup {

// The match ends behind the popup: its enemies cleared (the player's ship frozen first when asked),
// then the match over as a loss.
void EndMatch(bool freezeShip);
// The HUD's warning off and the level counted toward the next interstitial.
void FinishLevel();
// The sound as a result popup closes: effects unmuted, the loops muted.
void RestoreSound();
// An exit's sound: everything stopped, then the replay or main-menu click.
void PressSound(bool retry);

// Moves the title up to `y` (canvas units) in half a second.
void RaiseTitle(const engine::Ref<engine::GameObject>& title, float y);
void ShowButton(const engine::Ref<engine::Button>& button, bool shown);
// A new reward cell from the template at the end of the list, which stays hidden until revealed; null
// without the template or the list.
engine::GameObject* NewRewardCell(const engine::Ref<engine::GameObject>& list,
                                  const std::string& cellTemplate);
// Offers the rewarded video that raises the gold cells (doubled or by the bonus, shown as `kind`); once
// earned, `watched` is set. The button goes either way.
void BonusGoldForVideo(engine::Component& popup, const std::vector<engine::Ref<engine::GameObject>>& cells,
                       bool doubled, GOLD_REWARD kind, bool& watched,
                       const engine::Ref<engine::Button>& button);
// The upgrade button open at the player's unlock level; locked, its press-and-hold explains why.
void GateUpgrade(engine::Button* upgrade, std::function<void(int)> showTip, std::function<void(int)> hideTip);

// Home on the upgrade tab.
void OpenUpgradeTab();
// The level map, or home when the endless tutorial is next.
void BackToMap();
// The level confirmation for the current level; its play starts the match again.
void ConfirmRetry();
void ShowQuestProgress();

} // namespace ResultPopup
