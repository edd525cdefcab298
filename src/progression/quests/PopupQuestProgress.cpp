/*
 * Enabling the layer reads the daily quests from the store and fills a row instance for each one
 * it lists under listViewQuest. The rows are a snapshot and don't follow later progress.
 */
#include "progression/quests/PopupQuestProgress.h"

#include "data/GameData.h"
#include "progression/quests/IQuest.h"
#include "progression/quests/ItemQuestProgression.h"
#include "progression/quests/QuestKeeper.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

void PopupQuestProgress::OnEnable() {
    LoadContent();
}

void PopupQuestProgress::LoadContent() {
    GameData* data = GameData::Instance();
    const engine::Template* row = engine::Templates::Load(templateItemQuestProgress);
    // Without the store, the row template or the list object, the popup stays open with no rows.
    if (!data || !data->questKeeper || !row || !listViewQuest)
        return;
    for (const auto& quest : data->questKeeper->listDailyQuest)
        if (quest->strCondition != "VIDEO_ADS")
            if (auto* item = engine::Instantiate(*row, listViewQuest->transform())
                                 ->GetComponent<ItemQuestProgression>())
                item->SetContent(*quest);
}

void PopupQuestProgress::Close_OnClick() {
    if (LayerManager* manager = LayerManager::instance())
        manager->RemoveLayer<PopupQuestProgress>();
}
