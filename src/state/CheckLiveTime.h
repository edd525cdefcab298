#pragma once

#include "core/ItemName.h"
#include "data/save/UnlockProgress.h"
#include "data/types/TutorialData.h"
#include "state/QuestBook.h"

#include "engine/object/Component.h"

#include <memory>
#include <string>
#include <vector>

class DataKeeper;

// The live ticker: drives what in the player's data depends on the passing of time while the game
// runs, and answers the questions behind the home screen's notification dots. It counts game time, so
// it stands still while the game is paused (time scale 0). Every 60 s: the hourly revive-offer window,
// the daily-quest refresh and the buff redraw; every second: the offer-pack cycles and the tutorial
// queue. Both cycles wait for the player's save to be loaded.
//
// The first instance survives every scene change; a later copy (a scene carrying its own) destroys its
// object when it wakes. Its own fields are not saved: what it changes belongs to the save.
class CheckLiveTime : public engine::Component {
public:
    // How long each offer pack stays in its cycle before its offer is withdrawn and its stamp renewed.
    static constexpr int kSurvivalKitCycle = 86400;
    static constexpr int kEnhancementCycle = 259200;
    static constexpr int kBravePackCycle = 604800;
    static constexpr int kEvolvePackCycle = 432000;
    // The revive offers are counted per hour from this stamp.
    static constexpr int kReviveOfferWindow = 3600;

    // Null until the start-up's first scene has made the ticker.
    static CheckLiveTime* Instance();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Once per run, after the save is loaded.
    void Init();

    int idShipCanEvolve = 0;
    std::vector<int> listIdShipCanEvolve;
    // The upgrade tab's dot: more ships can be evolved or unlocked than the player has seen.
    bool canUnlockOrEvolve = false;
    bool hasFinishAchievement = false;
    bool hasFinishDailyQuest = false;
    // Set by the home shell once it has offered the daily gift in this run.
    bool isDailyGiftShowed = false;
    // The timed buffs (ITEM_NAME member names).
    std::vector<std::string> listBuff;
    float checkTime1P = 0;
    float checkTime1s = 0;

    // The 60-second work, in the order the ticker runs it.
    void CheckOffersRevive();
    void CheckDailyQuestRefresh();
    // Expired buffs need nothing done: their remaining time reads 0 and a new grant restarts them from
    // now. The records keep their last run; only the displays are told to redraw.
    void CheckExpireBuff();
    // The 1-second work.
    void CheckOfferPacks();
    void CheckTutorialFocus();

    bool IsUnlockProgression(UNLOCK_PROGRESS feature) const;
    void ShowNotiCanEvolve();
    void SetViewedShipCanEvolve();
    void HasShipEvolve();
    bool CheckCanShowTutEvolve();
    void ShowNotiFinishQuest();
    using QuestList = QuestBook::QuestList;
    QuestList GetFinishDailyQuestInGame() const;
    QuestList GetFinishAchivementsQuestInGame() const;
    bool CheckHasNewUnLockProgress() const;
    bool IsShowTutProgression(UNLOCK_PROGRESS feature) const;
    bool PlayerHasUpgrade() const;
    bool IsAbleUnlockNewShip(int idShip) const;
    bool IsWatchAdsGacha() const;
    void ShowNotiWatchAdsGacha();
    bool CheckStatusActivedBuff(ITEM_NAME buff) const;

private:
    // The first owned ship (id order) that can take its next evolve now; -1 when none.
    static int FirstShipReadyToEvolve();
    // Tested in CheckTutorialFocus for a tutorial not yet queued or finished.
    bool TutorialConditionHolds(TutorialData tutorial, DataKeeper& keeper);
};
