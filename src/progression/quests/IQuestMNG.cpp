/*
 * Drives the quest screen: two tabs of rows, daily quests and achievements, built from the quest
 * store's lists. Row i belongs to quest i of its list; UpdateUI refreshes the rows in place while
 * that pairing holds and rebuilds both pages when it does not. The order on screen is kept apart
 * from this, in the sibling indices, so sorting never disturbs the pairing. Start finds the tab
 * buttons, opens a tab and builds the rows, and isContentLoaded holds back OnEnable and UpdateUI
 * until then.
 */
#include "progression/quests/IQuestMNG.h"

#include "core/EventDispatcher.h"
#include "core/OutGameSound.h"
#include "core/Static.h"
#include "core/ui/UIFader.h"
#include "data/GameData.h"
#include "online/platform/AdsManager.h"
#include "progression/quests/IQuest.h"
#include "progression/quests/ItemQuest.h"
#include "progression/quests/QuestKeeper.h"
#include "progression/tutorials/TutFocusController.h"
#include "progression/tutorials/TutorialUnlock.h"
#include "shell/HomeNavigator.h"
#include "shell/Tooltip.h"
#include "shell/widgets/BackKey.h"
#include "state/CheckLiveTime.h"

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

#include <algorithm>

using namespace engine;

namespace {
Ref<IQuestMNG> open;

QuestKeeper* Store() {
    GameData* data = GameData::Instance();
    return data ? data->questKeeper.get() : nullptr;
}

// True when an advert is ready and the wait since the last one is over. The comparison is strict:
// at exactly resetAdsQuestTime the quest still counts as cooling down, which agrees with the <= in
// SetQuestAds.
bool VideoQuestViewable() {
    DataKeeper* keeper = GameData::Keeper();
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->VideoAdsReady() && keeper &&
           keeper->TimesSinceLastWatchAdsQuest() > Static::resetAdsQuestTime;
}

TutFocusController* FocusAt(Button* button, int child) {
    // The child index counts from 0, so asking for child 2 needs at least three children.
    if (!button || button->transform()->childCount() <= child)
        return nullptr;
    return button->transform()->GetChild(child)->gameObject()->GetComponent<TutFocusController>();
}

// Out of the layout at once, destroyed at the end of the frame (the row may be the caller).
void Discard(GameObject* row) {
    // Destruction waits for the end of the frame, so a row left in its container would still be
    // found by the sorting that follows a rebuild in the same frame.
    row->SetActive(false);
    row->transform()->SetParent(nullptr);
    Destroy(row);
}

// Stable: every row passing the test moves up, in its order, to the next free place from the top.
void MoveUp(Transform* container, const std::function<bool(ItemQuest&)>& test) {
    int next = 0;
    // The children are copied first because SetSiblingIndex reorders the container while the loop
    // below is running.
    std::vector<Transform*> children;
    for (int i = 0; i < container->childCount(); ++i)
        children.push_back(container->GetChild(i));
    for (Transform* child : children) {
        auto* row = child->gameObject()->GetComponent<ItemQuest>();
        // next advances on a match only. With rows A, B, C, D where B and D pass, B goes to place
        // 0 and D to place 1, giving B, D, A, C.
        if (row && row->Quest() && test(*row))
            child->SetSiblingIndex(next++);
    }
}
} // namespace

IQuestMNG* IQuestMNG::Instance() {
    return open.get();
}

void IQuestMNG::Awake() {
    BaseLayer::Awake();
    open = this;
}

void IQuestMNG::OnEnable() {
    if (isContentLoaded) {
        // Later showings choose the tab afresh; the first is left to Start, which finds the
        // buttons. The tab is switched before UpdateUI because curTab decides which page's quests
        // get marked as viewed.
        SwitchTab_OnClick(CheckLiveTime::Instance() && CheckLiveTime::Instance()->hasFinishAchievement
                              ? btnWeekQuest.get()
                              : btnDailyQuest.get());
        UpdateUI();
    }
}

void IQuestMNG::Start() {
    g_Tab = GameObject::Find("g_tabs_quest");
    listItemDailyQuest.clear();
    listItemWeeklyQuest.clear();
    if (g_Tab && g_Tab->transform()->childCount() > 1) {
        btnDailyQuest = g_Tab->transform()->GetChild(0)->gameObject()->GetComponent<Button>();
        btnWeekQuest = g_Tab->transform()->GetChild(1)->gameObject()->GetComponent<Button>();
    }
    Ref<IQuestMNG> self = this;
    for (Button* button : {btnDailyQuest.get(), btnWeekQuest.get()})
        if (button)
            button->onClick.AddListener([self, sender = Ref<Button>(button)] {
                if (self)
                    self->SwitchTab_OnClick(sender.get());
            });
    // The dispatcher may call after this screen is gone, so the handler tests its Ref before using
    // it.
    EventDispatcher::Instance()->RegisterListener(
        EventID::CHANGE_LANG, EventDispatcher::Callback(this, "lang", [self](const std::any&) {
            if (self)
                self->UpdateUI();
        }));
    if (txtNotiEmtry)
        txtNotiEmtry->gameObject()->SetActive(false);
    CheckLiveTime* ticker = CheckLiveTime::Instance();
    SwitchTab_OnClick(ticker && ticker->hasFinishAchievement ? btnWeekQuest.get() : btnDailyQuest.get());
    LoadContentView();
    if (ticker && ticker->IsShowTutProgression(UNLOCK_PROGRESS::UNLOCK_QUEST))
        if (TutorialUnlock* overlay = TutorialUnlock::Instance())
            overlay->EndTutUnlockQuest();
    if (const Template* tip = Templates::Load(toolTipTemplate)) {
        toolTip = Instantiate(*tip, transform())->GetComponent<Tooltip>();
        if (toolTip)
            toolTip->gameObject()->SetActive(false);
    }
    // Set even when LoadContentView had no store or row template and built nothing. If the store
    // has quests, the size check in UpdateUI then tries the build again.
    isContentLoaded = true;
}

void IQuestMNG::OnDisable() {
    BaseLayer::OnDisable();
}

void IQuestMNG::OnDestroy() {
    // A newer screen may have put itself in open before this one is destroyed, so the pointer is
    // cleared only while it still names this screen.
    if (open.get() == this)
        open.reset();
}

void IQuestMNG::Update() {
    BaseLayer::Update();
    if (!BackKey::Down())
        return;
    // While one of these layers is open the back key is left to it; otherwise the same press would
    // also switch the tab underneath.
    for (const char* other : {"Tab_Setting", "PopupAnnouncement", "PopupUserInfor"})
        if (BackKey::IsOpen(other))
            return;
    if (HomeNavigator* navigator = HomeNavigator::Current())
        navigator->SwitchTab(TAB_TYPE::TAB_PLAY);
}

Text* IQuestMNG::TextToolTip() const {
    return toolTip ? toolTip->TextContent() : nullptr;
}

// Opens the page of the button passed in and locks that button, so the open tab cannot be pressed
// again. A null or unknown sender changes no page, but still hides the tooltip and plays the click
// sound.
void IQuestMNG::SwitchTab_OnClick(Button* pSender) {
    if (pSender && pSender == btnDailyQuest.get()) {
        if (g_dailyQuest)
            if (auto* fader = g_dailyQuest->GetComponent<UIFader>())
                fader->FadeIn();
        if (g_dailyQuest)
            g_dailyQuest->SetActive(true);
        if (g_weekQuest)
            g_weekQuest->SetActive(false);
        pSender->interactable = false;
        if (btnWeekQuest)
            btnWeekQuest->interactable = true;
        // Set before the calls below, because CheckEmtryAndShowNoti reads curTab to decide whether
        // the empty text may show.
        curTab = QUEST_TAB::TAB_DAILY;
        SetViewedFinishDailyQuest();
        if (CheckLiveTime* ticker = CheckLiveTime::Instance())
            ticker->ShowNotiFinishQuest();
        CheckEmtryAndShowNoti();
        if (TutFocusController* focus = FocusAt(pSender, 2))
            focus->ChangeTutorialStep();
    } else if (pSender && pSender == btnWeekQuest.get()) {
        if (g_dailyQuest)
            g_dailyQuest->SetActive(false);
        if (g_weekQuest)
            if (auto* fader = g_weekQuest->GetComponent<UIFader>())
                fader->FadeIn();
        if (g_weekQuest)
            g_weekQuest->SetActive(true);
        if (btnDailyQuest)
            btnDailyQuest->interactable = true;
        pSender->interactable = false;
        curTab = QUEST_TAB::TAB_WEEKLY;
        // Quests are marked as viewed first, so that ShowNotiFinishQuest runs with the new flags.
        SetViewedFinishWeeklyQuest();
        if (CheckLiveTime* ticker = CheckLiveTime::Instance())
            ticker->ShowNotiFinishQuest();
        CheckEmtryAndShowNoti();
        if (TutFocusController* focus = FocusAt(pSender, 3))
            focus->ChangeTutorialStep();
    }
    if (toolTip)
        toolTip->gameObject()->SetActive(false);
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
}

void IQuestMNG::LoadContentView() {
    QuestKeeper* store = Store();
    const Template* row = Templates::Load(templateItemQuest);
    if (!store || !row)
        return;
    store->RecountHoldings();
    // Builds one page. It clears the row list but destroys no objects, so old rows must be
    // discarded before a rebuild.
    auto build = [row](const std::vector<std::shared_ptr<IQuest>>& quests, const Ref<GameObject>& container,
                       QUEST_TAB page, std::vector<Ref<ItemQuest>>& rows) {
        rows.clear();
        bool tutorialShown = false;
        for (size_t i = 0; i < quests.size(); ++i) {
            GameObject* go = Instantiate(*row, container ? container->transform() : nullptr);
            go->setName("ItemQuest_" + quests[i]->strCondition);
            auto* item = go->GetComponent<ItemQuest>();
            item->SetContentView(quests[i]);
            item->quest_type = page;
            // Only the first finished quest of a page gets the tutorial mark: with quests 1 and 3
            // finished, row 1 has it and row 3 does not. Each call starts afresh, so both pages
            // can have one.
            bool first = quests[i]->isFinish && !tutorialShown;
            tutorialShown = tutorialShown || first;
            item->SetEnbleTut(first);
            // idItem is the quest's index in the store's list; RemoveItemAt uses the same number
            // to remove the quest and to find its row.
            item->idItem = static_cast<int>(i);
            rows.push_back(item);
        }
    };
    build(store->listDailyQuest, listViewDailyQuest, QUEST_TAB::TAB_DAILY, listItemDailyQuest);
    build(store->listAchievementsQuest, listViewWeeQuest, QUEST_TAB::TAB_WEEKLY, listItemWeeklyQuest);
    SetQuestAds();
    SortBottomEndQuest();
}

void IQuestMNG::UpdateUI() {
    QuestKeeper* store = Store();
    if (!isContentLoaded || !store)
        return;
    store->RecountHoldings();
    // When the store's lists no longer match the rows (a new daily set, the daily-gift quest taken from
    // the home calendar), the rows are built again from the store rather than paired by index.
    auto matches = [](const std::vector<Ref<ItemQuest>>& rows,
                      const std::vector<std::shared_ptr<IQuest>>& quests) {
        // The sizes are compared first because the loop below indexes quests by row number.
        if (rows.size() != quests.size())
            return false;
        // Quests are compared by object, not by content. One that moved to its next rung is still
        // the same object, so its row is only refreshed; a replaced quest is a new object and
        // forces a rebuild.
        for (size_t i = 0; i < rows.size(); ++i)
            if (!rows[i] || rows[i]->quest2 != quests[i])
                return false;
        return true;
    };
    if (!matches(listItemDailyQuest, store->listDailyQuest) ||
        !matches(listItemWeeklyQuest, store->listAchievementsQuest)) {
        // Both pages are discarded even if only one differs, because LoadContentView builds both
        // and would otherwise leave the other page with duplicate rows.
        for (auto* rows : {&listItemDailyQuest, &listItemWeeklyQuest})
            for (auto& row : *rows)
                if (row)
                    Discard(row->gameObject());
        LoadContentView();
    }
    auto refresh = [](std::vector<Ref<ItemQuest>>& rows, const std::vector<std::shared_ptr<IQuest>>& quests) {
        for (size_t i = 0; i < rows.size(); ++i) {
            // Checked before the row is filled, so a quest whose progress already meets its
            // target, perhaps on a new rung, is shown as finished at once.
            quests[i]->CheckStatus();
            rows[i]->SetContentView(quests[i]);
            rows[i]->idItem = static_cast<int>(i);
        }
    };
    refresh(listItemDailyQuest, store->listDailyQuest);
    refresh(listItemWeeklyQuest, store->listAchievementsQuest);
    SetQuestAds();
    // Only the open page counts as seen; finished quests on the other tab keep their viewed flag
    // until that tab is opened.
    if (curTab == QUEST_TAB::TAB_DAILY)
        SetViewedFinishDailyQuest();
    else
        SetViewedFinishWeeklyQuest();
    SortBottomEndQuest();
    if (CheckLiveTime* ticker = CheckLiveTime::Instance())
        ticker->ShowNotiFinishQuest();
    CheckEmtryAndShowNoti();
}

void IQuestMNG::ShowToolTipNotActiveQuest(Vector3 pos, const std::string& strContentTip) {
    if (!toolTip)
        return;
    toolTip->Show({pos.x, pos.y, 0});
    toolTip->SetDelayHide(2);
    toolTip->SetHightest();
    toolTip->SetContent(strContentTip);
    toolTip->SetHideSelf();
    toolTip->SetHideTouchOut();
}

void IQuestMNG::SetViewedFinishDailyQuest() {
    QuestKeeper* store = Store();
    if (!store)
        return;
    bool video = VideoQuestViewable();
    for (const auto& quest : store->listDailyQuest) {
        // Opening the page is enough for the LOGIN quest, finished or not. The VIDEO_ADS quest
        // also counts as viewed once its advert can be watched, and the others must be finished
        // first.
        if (quest->isFinish || quest->strCondition == "LOGIN")
            quest->questFinishViewed = true;
        if (quest->strCondition == "VIDEO_ADS" && video)
            quest->questFinishViewed = true;
    }
}

void IQuestMNG::SetViewedFinishWeeklyQuest() {
    if (QuestKeeper* store = Store())
        for (const auto& quest : store->listAchievementsQuest)
            if (quest->isFinish)
                quest->questFinishViewed = true;
}

void IQuestMNG::CheckEmtryAndShowNoti() {
    QuestKeeper* store = Store();
    if (!store || !txtNotiEmtry)
        return;
    // The text belongs to the daily page alone; an empty achievement list shows nothing.
    bool empty = store->listDailyQuest.empty() && curTab == QUEST_TAB::TAB_DAILY;
    txtNotiEmtry->gameObject()->SetActive(empty);
    if (empty)
        txtNotiEmtry->setText("You finished all quests today");
}

void IQuestMNG::SetQuestAds() {
    if (!gameObject()->activeSelf())
        return;
    DataKeeper* keeper = GameData::Keeper();
    // Without a keeper no cooldown is known, and the row then depends only on an advert being
    // ready.
    bool coolingDown = keeper && keeper->TimesSinceLastWatchAdsQuest() <= Static::resetAdsQuestTime;
    AdsManager* ads = AdsManager::Instance();
    bool ready = ads && ads->VideoAdsReady();
    // The advert row stays visible during the cooldown even when no advert is ready. It is hidden
    // when the cooldown has passed and there is still nothing to play.
    for (auto& row : listItemDailyQuest)
        if (row && row->Quest() && row->Quest()->strCondition == "VIDEO_ADS")
            row->gameObject()->SetActive(ready || coolingDown);
}

void IQuestMNG::SortBottomEndQuest() {
    if (!gameObject()->activeSelf())
        return;
    for (const Ref<GameObject>& container : {listViewDailyQuest, listViewWeeQuest}) {
        if (!container)
            continue;
        // The order of the two passes matters. Take A open, B finished, C closed for good and D
        // open: the first pass gives B, C, A, D and the second B, A, D, C. Swapped, they would
        // leave C above the open quests, since a closed quest is still marked finished.
        MoveUp(container->transform(), [](ItemQuest& row) { return row.Quest()->isFinish; });
        MoveUp(container->transform(), [](ItemQuest& row) { return !row.Quest()->isFinishAll; });
    }
}

// Removes a daily quest and its row together; calls for the achievement page or with an index
// outside the list do nothing.
void IQuestMNG::RemoveItemAt(int id, QUEST_TAB quest_type) {
    QuestKeeper* store = Store();
    if (quest_type != QUEST_TAB::TAB_DAILY || !store || id < 0 ||
        id >= static_cast<int>(store->listDailyQuest.size()))
        return;
    store->RemoveDailyQuest(id);
    auto it = std::find_if(listItemDailyQuest.begin(), listItemDailyQuest.end(),
                           [id](const Ref<ItemQuest>& row) { return row && row->idItem == id; });
    if (it != listItemDailyQuest.end()) {
        Discard((*it)->gameObject());
        // Erasing the row keeps the rows in step with the shortened list, so UpdateUI can refresh
        // instead of rebuilding. After removing 1 from ids 0 to 3, the rows left hold 0, 2, 3 and
        // the refresh numbers them 0, 1, 2.
        listItemDailyQuest.erase(it);
    }
    UpdateUI();
    // Saved last, because UpdateUI can finish quests and set viewed flags that belong in the
    // stored record.
    store->SaveQuest();
}
