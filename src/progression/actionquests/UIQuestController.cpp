/*
 * Shows the daily and weekly action quests on two tabs. Start finds the tab buttons, copies the
 * manager's quest lists and then selects the first tab, which leads through SwitchTab_OnClick to
 * LoadContentView. Rows are built once per list and kept, so a quest added to the manager later
 * does not appear here.
 */
#include "progression/actionquests/UIQuestController.h"

#include "core/EventDispatcher.h"
#include "core/OutGameSound.h"
#include "progression/actionquests/QuestMNG.h"
#include "progression/quests/ItemQuest.h"
#include "progression/tutorials/TutorialUnlock.h"
#include "state/CheckLiveTime.h"

#include "engine/gui/Button.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

using namespace engine;

void UIQuestController::Awake() {
    BaseLayer::Awake();
    listDailyQuest.clear();
    listWeeklyQuest.clear();
    listItemDailyQuest.clear();
    listItemWeeklyQuest.clear();
}

void UIQuestController::Start() {
    g_tab = GameObject::Find("g_tabs");
    // Both children are needed; with fewer, the buttons stay as they were and may be null.
    if (g_tab && g_tab->transform()->childCount() > 1) {
        btn_tab_quest1 = g_tab->transform()->GetChild(0)->gameObject()->GetComponent<Button>();
        btn_tab_quest2 = g_tab->transform()->GetChild(1)->gameObject()->GetComponent<Button>();
    }
    // The click handlers hold a Ref and test it, so a click that comes after this layer is gone
    // does nothing.
    Ref<UIQuestController> self = this;
    for (const Ref<Button>& button : {btn_tab_quest1, btn_tab_quest2})
        if (button)
            button->onClick.AddListener([self, button] {
                if (self)
                    self->SwitchTab_OnClick(button.get());
            });
    EventDispatcher::Instance()->RegisterListener(
        EventID::UpdateQuest, EventDispatcher::Callback(this, &UIQuestController::UpdateQuest));
    // The vectors are copied but the quests are shared, so progress stays common with the manager.
    // This must come before the first SwitchTab_OnClick, which builds rows from the copies and
    // marks them loaded.
    if (QuestMNG* manager = QuestMNG::Instance()) {
        listDailyQuest = manager->GetListDailyQuest();
        listWeeklyQuest = manager->GetListWeeklyQuest();
    }
    SwitchTab_OnClick(btn_tab_quest1.get());
    CheckLiveTime* ticker = CheckLiveTime::Instance();
    if (ticker && ticker->IsShowTutProgression(UNLOCK_PROGRESS::UNLOCK_QUEST))
        if (TutorialUnlock* overlay = TutorialUnlock::Instance())
            overlay->EndTutUnlockQuest();
}

void UIQuestController::OnDisable() {
    BaseLayer::OnDisable();
    if (g_tab)
        g_tab->SetActive(false);
}

void UIQuestController::SwitchTab_OnClick(Button* pSender) {
    // The null test keeps a null sender from matching a tab button that is missing. With no match
    // the tab stays as it is, but the content is still loaded and the click sound played.
    bool first = pSender && pSender == btn_tab_quest1.get();
    bool second = pSender && pSender == btn_tab_quest2.get();
    if (first || second) {
        if (g_quest1)
            g_quest1->SetActive(first);
        if (g_quest2)
            g_quest2->SetActive(second);
        // The open tab's button is disabled and the other enabled, so the open tab cannot be
        // pressed again.
        if (btn_tab_quest1)
            btn_tab_quest1->interactable = !first;
        if (btn_tab_quest2)
            btn_tab_quest2->interactable = !second;
        curTab = first ? QUEST_TAB::TAB_DAILY : QUEST_TAB::TAB_WEEKLY;
    }
    LoadContentView();
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
}

void UIQuestController::LoadContentView() {
    const Template* row = Templates::Load(templateItem);
    auto build = [row](const std::vector<std::shared_ptr<IQuestInfor>>& quests,
                       const Ref<GameObject>& container, std::vector<Ref<ItemQuest>>& rows) {
        // Without the template no rows are made, yet the list is still marked loaded below and not
        // tried again.
        if (!row)
            return;
        for (size_t i = 0; i < quests.size(); ++i)
            rows.push_back(
                Instantiate(*row, container ? container->transform() : nullptr)->GetComponent<ItemQuest>());
    };
    if (curTab == QUEST_TAB::TAB_DAILY && !isLoadDailyQuest) {
        build(listDailyQuest, listViewDailyQuest, listItemDailyQuest);
        isLoadDailyQuest = true;
    } else if (!isLoadWeekyQuest) {
        build(listWeeklyQuest, listViewWeeklyQuest, listItemWeeklyQuest);
        isLoadWeekyQuest = true;
    }
}
