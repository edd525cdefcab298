/*
 * Turns kills and passed levels into progress on four in-game quests. The constructor only stores
 * a set-up closure per action number; the one picked by InitQuest later fills in texts, targets
 * and the go-to action. The update methods then filter each report by action type and idQuest, and
 * pass a counted step to Counted in the base. The closures hold this object's address, so a copied
 * quest would still set up the original.
 */
#include "progression/actionquests/GQuestInGame.h"

#include "shell/FaderScene.h"
#include "state/UIPlayerInfor.h"

#include "engine/object/Scene.h"

namespace {
void GoLevelMap() {
    if (FaderScene* fader = FaderScene::Instance())
        fader->GotoScreen(SCREEN_NAME::LEVELMAP);
}

void LoadLevelMapScene() {
    engine::SceneManager::LoadScene("LevelMap");
}
} // namespace

GQuestInGame::GQuestInGame() {
    questProperty = QUEST_PROPER::INGAME;
    auto killing = [this](const char* description, int ship, int enemy, std::function<void()> go) {
        actInGame = ACTION_INGAME::KILL_ENEMY;
        // levelQuest is read when the set-up runs, so it must be set before InitQuest: level 1
        // asks for 5 * 1 + 10 = 15 kills a day.
        SetUp("Kill enemy", description, 5 * levelQuest + 10);
        targetShip = ship;
        targetEnemy = enemy;
        targetLevel = -1;
        canRetry = true;
        SetAction(std::move(go));
    };
    auto passing = [this](const char* description, int levelsAhead, bool retry) {
        actInGame = ACTION_INGAME::PASS_LEVEL;
        // Set before SetUp, which writes it into the text: at levelQuest 4, action 2 aims at level
        // 5 and action 3 at level 6.
        targetLevel = levelQuest + levelsAhead;
        SetUp("Pass level", description, levelQuest, targetLevel);
        canRetry = retry;
        SetAction(LoadLevelMapScene);
    };
    dicAction[0] = [killing] { killing("Kill @sum@ enemy", -1, -1, GoLevelMap); };
    dicAction[1] = [killing] { killing("Kill @sum@ enemy use ship @ship@", 1, 1, LoadLevelMapScene); };
    dicAction[2] = [passing] { passing("Pass level @level@", 1, true); };
    dicAction[3] = [passing] { passing("Pass level @level@ and not retry", 2, false); };
}

void GQuestInGame::UpdateQuestKillEnemy(int) {
    if (actInGame != ACTION_INGAME::KILL_ENEMY)
        return;
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    bool counts =
        idQuest == 0 || (idQuest == 1 && player && player->CurrentChosenShip().shipId == targetShip);
    if (counts) {
        ++curProgress;
        Counted();
    }
}

void GQuestInGame::UpdateQuestUseTry() {
    if (idQuest == 3)
        useRetry = true;
}

void GQuestInGame::UpdateQuestPassLevel() {
    if (actInGame != ACTION_INGAME::PASS_LEVEL)
        return;
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    bool atTarget = player && player->CurrentLevel() == targetLevel;
    // Action 3 sets canRetry to false, so its pass counts only while no retry has been reported.
    bool counts = (idQuest == 2 && atTarget) || (idQuest == 3 && atTarget && canRetry == useRetry);
    if (counts) {
        ++curProgress;
        Counted();
    }
}
