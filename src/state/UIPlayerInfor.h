#pragma once

#include "core/ItemName.h"
#include "data/save/ShipInfo.h"
#include "data/save/UIPlayerData.h"
#include "data/types/BoosterType.h"
#include "data/types/ModeLevel.h"
#include "data/types/ModePlay.h"
#include "data/types/TabType.h"

#include "engine/object/Component.h"

#include <optional>
#include <string>
#include <vector>

struct UpgradeShip;

// The play state that survives scene changes (tab, mode, level, chosen ship, boosters for the next
// level), and the one place through which goods are granted and ships are upgraded, evolved and
// unlocked. Spending goes through here so that it is reported to the quests and the screens refresh.
//
// A spend that the save refuses (more than the player holds) changes nothing, is not reported as a
// spend, and is answered false, so that callers pay first and grant only on true.
class UIPlayerInfor : public engine::Component {
public:
    static UIPlayerInfor* Instance();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

    bool isTestRide = false;
    int curIdShipTest = 0;
    std::vector<BOOSTER_TYPE> listBoosterPreActived;
    std::vector<BOOSTER_TYPE> listBoosterUsed;

    TAB_TYPE curTab() const { return _currentTab; }
    void curTab(TAB_TYPE tab) { _currentTab = tab; }
    int CurrentLevel() const { return currentLevel; }
    int levelUnlock() const;
    MODE_LEVEL curLevelMode() const { return _curLevelMode; }
    MODE_PLAY CurModePlay() const { return _curModePlay; }
    void CurModePlay(MODE_PLAY mode) { _curModePlay = mode; }
    const ShipInfo& CurrentChosenShip() const { return currentChosenShip; }
    int CurrentTestShip() const { return testShipId; }
    bool IsAtlevelMap() const { return isAtLevelMap; }
    void IsAtlevelMap(bool value) { isAtLevelMap = value; }
    bool IsShieldBoostActived() const { return isShieldBoostActived; }
    bool IsOverLoadBoostActived() const { return isOverloadBoostActived; }
    bool IsGunBoostActived() const { return isGunBoostActived; }
    UIPlayerData& playerData() { return *_playerData; }

    void SetCurrentLevel(int level) { currentLevel = level; }
    void SetCurrentLevelMode(MODE_LEVEL mode) { _curLevelMode = mode; }
    void SetCurrentModePlay(MODE_PLAY mode) { _curModePlay = mode; }
    void SetTestShip(int shipId) { testShipId = shipId; }

    // Start of a run, once per process after all data is loaded.
    void Init();
    // A ship the player does not own falls back to ship 0.
    void SetCurrentShip(int shipId);

    // Signed amounts, truncated toward zero; a negative amount is a spend. False when the save refused
    // the spend.
    bool AddGold(float gold, bool isNoti);
    bool AddCrystal(float crystal);
    // Grants (or, for gold and crystals, spends) an item; false only for a refused spend.
    bool AddReward(ITEM_NAME reward, int sum);
    // False when taking more pieces than are held.
    bool AddShipPiece(ITEM_NAME itemName, int sum, bool isNoti);
    bool AddShipPiece(int idShip, int sum, bool isNoti);

    // shipId counts from 1 here.
    int GetShipLevel(int shipId) const;
    bool HasOwnShip(int id) const;
    std::vector<ShipInfo>& GetListOwnedShip();
    bool CanPlayLevel(int level) const;
    void SetActiveBoost(BOOSTER_TYPE type, bool status);
    std::string GetSpBgItemPieceShipFromItem(ITEM_NAME itemName);

    // Ships.
    float GetGoldForLevelUp(int shipId) const;
    bool UpgradeShip(int shipId, bool isFree);
    bool CanUpgradeShip(int shipId) const;
    static int GetMaxLevelForEvolve(int evolve) { return 15 * evolve + 15; }
    bool CheckCanUpgrade(int idShip) const;
    static int GetNumPieceToEvolve(int numEvolve);
    bool EvolveShip(int shipId);
    // Refused for a ship already owned: the save keeps one record per ship.
    bool UnlockShip(int shipId);
    ShipInfo DOUnlockShip(int shipId);
    int GetShipPieceQuantity(int shipId) const;
    float GetPowerAfterUpLevelShip(int idShip, int level, int evolve) const;

    // Older pilot skills.
    void UnlockSkill(int idSkill);
    void DoUpLevelSkill(int idSkil);

private:
    static const ::UpgradeShip* ShipRow(int shipId);
    void UpdateRetention();

    std::optional<UIPlayerData> _playerData;
    TAB_TYPE _currentTab = TAB_TYPE::TAB_PLAY;
    ShipInfo currentChosenShip;
    int currentLevel = 1;
    int testShipId = 0;
    MODE_LEVEL _curLevelMode = MODE_LEVEL::EASE;
    MODE_PLAY _curModePlay = MODE_PLAY::HOME;
    bool isAtLevelMap = false;
    bool isShieldBoostActived = false, isOverloadBoostActived = false, isGunBoostActived = false;
};
