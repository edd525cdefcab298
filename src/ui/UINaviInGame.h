#pragma once

#include "arena/NaviFace.h"
#include "data/save/ShipInfo.h"
#include "data/types/ModePlay.h"

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

class PopupDefeat;
class PopupDieCountDown;
class PopupEndTestShip;
class PopupGameOverEndless;
class PopupMenuInGame;
class PopupVictory;
class PopupWarning;
class TutorialUnlock;

// The in-game popup controller: it copies the level, ship and mode of the play state when the scene
// opens, opens the pause menu (button, back key, focus regained), routes a death to the revive offer or
// the result popup, opens the popups the match asks for, and lights the power bar's slots. Its popups
// are children of the in-game canvas, switched on and off; none is a layer.
class UINaviInGame : public NaviFace {
public:
    static UINaviInGame* Instance() { return static_cast<UINaviInGame*>(current.get()); }

    std::string spPowerActive = "power_slot_on";
    std::string spPowerInActive = "power_slot_off";
    engine::Ref<engine::GameObject> popupMenu; // carries PopupMenuInGame
    engine::Ref<engine::GameObject> popupWarning;
    engine::Ref<engine::GameObject> bar_power; // its children are the slots, in order
    engine::Ref<PopupDefeat> popupLose;
    engine::Ref<PopupVictory> popupVictory;
    engine::Ref<engine::GameObject> popupDieCountDown; // carries PopupDieCountDown
    engine::Ref<engine::GameObject> popupQuestInGame;  // carries QuestInGame
    engine::Ref<PopupGameOverEndless> popupGameOverEndless;
    engine::Ref<PopupEndTestShip> popupEndTestShip; // in the try-ship scene only
    engine::Ref<TutorialUnlock> tutUnlock;
    engine::Ref<engine::GameObject> aniUpPower; // the flash over a slot that has just lit
    // How long the flash over a newly lit slot stays, in game seconds.
    float powerUpEffectTime = 2.5f;

    static constexpr int kRevivesPerLevel = 3;
    int reviveCount = kRevivesPerLevel;
    bool watchingAds = false;
    int numPowerActivated = 0;
    ShipInfo mShip;
    MODE_PLAY mode = MODE_PLAY::CAMPAIGN;
    int curLevel = 1;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;

    bool isLevelPassed() const override;
    int GetCurLevel() const override { return curLevel; }
    const ShipInfo& GetCurrentShip() const override { return mShip; }
    MODE_PLAY GetCurMode() const { return mode; }
    int GetShipBattle() const { return mShip.shipId; }
    int GetNumEvolveShip() const { return mShip.evolve; }
    float GetPowerShip() const { return mShip.power; }
    int GetLevelShip() const { return mShip.level; }

    // The match's requests.
    void ShowPopupDieCownDown(float percent) override;
    void ShowPopupVictory(bool status1, bool status2, bool status3,
                          const std::vector<int>& goldReward) override;
    void ShowPopupQuestInGame() override;
    void ShowPopupWarning() override;
    void HideWarning();
    void ShowPopupEndTestShip() override;

    void ShowPopupLose();
    void ShowPopupLoseEndless(int wave, const std::vector<int>& goldReward);
    void ShowPopupMenu();
    void HidePopupMenu();
    // The revive advert has answered; the focus stays ignored for half a second more.
    void ReviveAds();

    // The power bar, driven by the ship.
    void SetPowerBarCount() override;
    void SetNumPowerActivated(int currentPowerup) override;
    void InCreaseNumPowerActived() override;
    engine::Vector3 NextPowerUpPosition() const override;

    // The current wave of an endless run, as the endless screens count it.
    static int EndlessWaveNumber();

private:
    bool started_ = false;
    engine::Routine DeathRoutine();
    engine::Routine ShowEffPowerUp(int id);
    engine::Routine ClearWatchingAds();
    // A result or revive popup is up, an advert is playing or the match is over: focus changes pass.
    bool MatchHeld() const;
    void ShowSlots();
    engine::GameObject* Slot(int index) const;
    void OnBackKey();
};
