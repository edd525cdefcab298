#pragma once

#include "progression/quests/QuestTab.h"
#include "shell/SingletonLayer.h"

#include "engine/object/Ref.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine
class IQuestInfor;
class ItemQuest;

// The older quest screen of the action quests; no screen of the game opens it. Its rows are made but
// given no content.
class UIQuestController : public SingletonLayer<UIQuestController> {
public:
    engine::Ref<engine::Button> btn_tab_quest1, btn_tab_quest2;
    engine::Ref<engine::GameObject> g_quest1, g_quest2, g_tab;
    std::vector<std::shared_ptr<IQuestInfor>> listDailyQuest, listWeeklyQuest;
    QUEST_TAB curTab = QUEST_TAB::TAB_DAILY;
    bool isLoadDailyQuest = false, isLoadWeekyQuest = false;
    std::vector<engine::Ref<ItemQuest>> listItemDailyQuest, listItemWeeklyQuest;
    std::string templateItem;
    engine::Ref<engine::GameObject> listViewDailyQuest, listViewWeeklyQuest;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void SwitchTab_OnClick(engine::Button* pSender);
    void LoadContentView();
    void UpdateQuest(const std::any& /*obj*/) {}
};
