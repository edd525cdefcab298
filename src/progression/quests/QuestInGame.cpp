/*
 * Picks one finished quest from the lists CheckLiveTime supplies, writes its text to questRequire
 * and saves the quest store. Achievements are considered only when there is no finished daily
 * quest.
 */
#include "progression/quests/QuestInGame.h"

#include "core/Static.h"
#include "data/GameData.h"
#include "progression/quests/IQuest.h"
#include "progression/quests/QuestDescription.h"
#include "progression/quests/QuestKeeper.h"
#include "state/CheckLiveTime.h"

#include "engine/gui/Text.h"
#include "engine/io/Log.h"

#include <exception>

bool QuestInGame::SetContent() {
    try {
        CheckLiveTime* ticker = CheckLiveTime::Instance();
        GameData* data = GameData::Instance();
        if (!ticker || !data || !data->questKeeper)
            return false;
        auto daily = ticker->GetFinishDailyQuestInGame();
        auto achievements = ticker->GetFinishAchivementsQuestInGame();
        std::string text;
        // The empty checks come before the draw because its result indexes the list, which must
        // hold at least one quest.
        if (!daily.empty())
            text = QuestDescription::Of(*daily[Static::rng.Next(static_cast<int>(daily.size()))]);
        else if (!achievements.empty())
            text = QuestDescription::WithTarget(
                *achievements[Static::rng.Next(static_cast<int>(achievements.size()))]);
        else
            return false;
        // Without a text widget the quest file is still saved and the result is still true.
        if (questRequire)
            questRequire->setText(text);
        data->questKeeper->SaveQuest();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("{}", e.what());
        return false;
    }
}
