#pragma once

#include "data/save/ShipInfo.h"
#include "data/types/ModePlay.h"
#include "ui/PopupEndTestShip.h"

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine
class TutorialUnlock;

// The in-game popup controller: it copies the level, ship and mode of the play state when the scene
// opens, keeps the power bar, and opens the match's result popups. The victory popup pays and records
// the win as it opens; the revive offer waits 3.5 s of real time for a revive before the defeat ends
// the match; a few seconds after a result the scene goes home.
class UINaviInGame : public engine::Component {
public:
    static UINaviInGame* Instance() { return instance.get(); }

    int curLevel = 1;
    ShipInfo mShip;
    MODE_PLAY mode = MODE_PLAY::CAMPAIGN;
    static constexpr int kRevivesPerLevel = 3;
    int reviveCount = kRevivesPerLevel;
    int numPowerActivated = 0;
    float percent = 0; // the share of the level done, for the defeat popup

    engine::Ref<engine::GameObject> popupWarning;
    engine::Ref<engine::GameObject> popupVictory;
    engine::Ref<engine::Text> victoryText;
    engine::Ref<engine::GameObject> popupDieCountDown;
    engine::Ref<engine::Text> countDownText;
    engine::Ref<engine::GameObject> popupDefeat;
    engine::Ref<engine::Text> defeatText;
    engine::Ref<PopupEndTestShip> popupEndTestShip;   // in the try-ship scene only
    engine::Ref<engine::GameObject> popupQuestInGame; // carries QuestInGame
    engine::Ref<TutorialUnlock> tutUnlock;            // the level's unlock-tutorial overlay
    engine::Ref<engine::Text> powerBarText;
    // The power bar's slots, lit up to numPowerActivated.
    std::vector<engine::Ref<engine::GameObject>> barPowerSlots;

    // How long the boss warning shows, how long the revive offer waits (real time), and how long a
    // result shows before the scene goes home.
    float warningShowTime = 3;
    float reviveOfferTime = 3.5f;
    float resultShowTime = 3;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    int GetCurLevel() const { return curLevel; }
    const ShipInfo& GetCurrentShip() const { return mShip; }
    MODE_PLAY GetCurMode() const { return mode; }
    // The level being played already has stars: the match pays no first-clear reward.
    bool isLevelPassed() const;

    void ShowPopupWarning();
    // When the last wave is cleared: the quest notice shows when a finished quest is there to name.
    void ShowPopupQuestInGame();
    // The three star conditions, then the gold rows: collected gold and, on a first clear, the reward.
    void ShowPopupVictory(bool status1, bool status2, bool status3, const std::vector<int>& goldReward);
    void ShowPopupDieCownDown(float percent);
    // The end of a try-ship level: the popup opens and leaves for the upgrade tab at once.
    void ShowPopupEndTestShip() {
        if (!popupEndTestShip)
            return;
        popupEndTestShip->gameObject()->SetActive(true);
        popupEndTestShip->Quit();
    }

    void SetPowerBarCount();
    void SetNumPowerActivated(int currentPowerup);
    void InCreaseNumPowerActived();
    engine::Vector3 NextPowerUpPosition() const;

private:
    static inline engine::Ref<UINaviInGame> instance;
    engine::Routine HideWarningLater();
    engine::Routine ReviveOffer();
    engine::Routine GoHomeLater();
    void ShowPowerBar();
    bool waitingForRevive = false;
};
