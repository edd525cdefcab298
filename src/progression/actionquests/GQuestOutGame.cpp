/*
 * Counts logins, shares, gacha spins and evolves, one action kind per quest. The constructor
 * stores four set-ups, and the one run by InitQuest fixes actOutGame, which UpdateQuestOutGame
 * compares with every reported action. The target is levelQuest itself, so level 2 asks for 2
 * actions a day or 20 a week.
 */
#include "progression/actionquests/GQuestOutGame.h"

#include "shell/HomeNavigator.h"

#include "engine/io/Log.h"

GQuestOutGame::GQuestOutGame() {
    questProperty = QUEST_PROPER::OUTGAME;
    auto setUp = [this](ACTION_OUTGAME act, const char* questName, const char* description,
                        std::function<void()> go) {
        actOutGame = act;
        SetUp(questName, description, levelQuest);
        SetAction(std::move(go));
    };
    // Builds a go-to action that looks the navigator up when it runs, not at set-up, so it does
    // nothing while there is no navigator.
    auto tab = [](TAB_TYPE type) {
        return [type] {
            if (HomeNavigator* navigator = HomeNavigator::Current())
                navigator->SwitchTab(type);
        };
    };
    dicAction[0] = [setUp] {
        setUp(ACTION_OUTGAME::LOGIN, "Login", "Login now", [] {
            engine::Log::Info("Login...");
            if (HomeNavigator* navigator = HomeNavigator::Current())
                navigator->ShowPlayerInfor_OnClick();
        });
    };
    dicAction[1] = [setUp] {
        setUp(ACTION_OUTGAME::SHARE, "Share facebook", "Share facebook @sum@ time",
              [] { engine::Log::Info("Share..."); });
    };
    dicAction[2] = [setUp, tab] {
        setUp(ACTION_OUTGAME::GACHA, "Play gacha", "Play gacha @sum@ time", tab(TAB_TYPE::TAB_GACHA));
    };
    dicAction[3] = [setUp, tab] {
        setUp(ACTION_OUTGAME::EVOLVE, "Evolve ship", "Evole a ship @sum@ time", tab(TAB_TYPE::TAB_UPGRADE));
    };
}

void GQuestOutGame::UpdateQuestOutGame(ACTION_OUTGAME act) {
    if (act != actOutGame)
        return;
    ++curProgress;
    Counted();
}
