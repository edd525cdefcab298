#pragma once

#include "progression/quests/QuestTab.h"
#include "shell/SingletonLayer.h"

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"

#include <any>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine
class ItemQuest;
class Tooltip;

// The quest tab of the home scene: a page of daily quests and a page of achievements, one row per
// quest of the store. The tab bar opens it with LayerManager::CreateLayer<IQuestMNG>() and shows it
// as BELOW_NAVIGATOR; its two page buttons are children 0 and 1 of the header strip "g_tabs_quest".
class IQuestMNG : public SingletonLayer<IQuestMNG> {
public:
    // The open quest tab, or null.
    static IQuestMNG* Instance();

    engine::Ref<engine::GameObject> g_dailyQuest, g_weekQuest;
    engine::Ref<engine::GameObject> listViewDailyQuest, listViewWeeQuest;
    std::string templateItemQuest; // the row template's path
    engine::Ref<engine::Text> txtNotiEmtry;
    std::string toolTipTemplate;
    engine::Ref<Tooltip> toolTip;
    engine::Ref<engine::Button> btnDailyQuest, btnWeekQuest;
    QUEST_TAB curTab = QUEST_TAB::TAB_DAILY;
    std::vector<engine::Ref<ItemQuest>> listItemWeeklyQuest, listItemDailyQuest;
    engine::Ref<engine::GameObject> g_Tab;
    bool isContentLoaded = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    engine::Text* TextToolTip() const;
    void SwitchTab_OnClick(engine::Button* pSender);
    void LoadContentView();
    void UpdateUI();
    void ShowToolTipNotActiveQuest(engine::Vector3 pos, const std::string& strContentTip);
    void SetViewedFinishDailyQuest();
    void SetViewedFinishWeeklyQuest();
    void CheckEmtryAndShowNoti();
    void SetQuestAds();
    void SortBottomEndQuest();
    void RemoveItemAt(int id, QUEST_TAB quest_type);
};
