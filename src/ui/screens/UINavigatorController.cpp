/*
 * Runs the bar that stays over the screens: the tabs, the header, the gold and crystal counters,
 * the lock tooltips and the notification dots. A tab press goes through SwitchTab_OnClick, which
 * clears the header, redraws the tabs, shows the tab's layer and stores the tab in UIPlayerInfor;
 * SwitchToPlay is the separate way to the level map. CheckTutorial sets each lockable tab's
 * notActive flag, which the drawing and the dots read later. Counter and dot changes arrive as
 * events from EventDispatcher, and the counters take their amounts from the saved data.
 */
#include "ui/screens/UINavigatorController.h"

#include "online/server/GameServerConfig.h"

#include "core/EventDispatcher.h"
#include "core/OutGameSound.h"
#include "core/Static.h"
#include "core/UILocalization.h"
#include "core/ui/TouchEffect.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "economy/LootBoxController.h"
#include "economy/ShopCrystalSupplyController.h"
#include "economy/UIUpgradeController.h"
#include "online/analytics/AnalyticDataCollector.h"
#include "online/leaderboard/CreateLeaderboard.h"
#include "online/profiles/PopupUserInfor.h"
#include "progression/buffs/BuffTooltip.h"
#include "progression/dailygift/PopupDailyGift.h"
#include "progression/quests/IQuestMNG.h"
#include "progression/quests/QuestKeeper.h"
#include "progression/tutorials/TutFocusController.h"
#include "shell/ButtonPressed.h"
#include "shell/LayerManager.h"
#include "shell/Tooltip.h"
#include "shell/UtilsFunction.h"
#include "shell/widgets/ScreenOffset.h"
#include "state/CheckLiveTime.h"
#include "state/UIPlayerInfor.h"
#include "ui/screens/TabPlayMode.h"
#include "ui/screens/UIHomeController.h"
#include "ui/screens/UISettingController.h"
#include "ui/widgets/TimedTooltip.h"
#include "ui/widgets/TutorialStep.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/io/SettingsStore.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
// With no saved data the level is 0, and features are judged as for that level.
int UnlockLevel() {
    DataKeeper* keeper = GameData::Keeper();
    return keeper ? keeper->GetCurrentLevelUnlockProgression() : 0;
}

// Asks the config with the saved level, so unlike TutorialDue it needs no CheckLiveTime.
bool NavigatorFeatureOpen(UNLOCK_PROGRESS feature) {
    return UIConfig::Instance().GetUnlockConfig().CheckAbleUnlockProgression(feature, UnlockLevel());
}

// The tabs that open with the campaign, and the feature that opens each.
constexpr std::pair<TAB_TYPE, UNLOCK_PROGRESS> kTabLocks[] = {
    {TAB_TYPE::TAB_SHOP, UNLOCK_PROGRESS::UNLOCK_SHOP},
    {TAB_TYPE::TAB_UPGRADE, UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP},
    {TAB_TYPE::TAB_QUEST, UNLOCK_PROGRESS::UNLOCK_QUEST},
    {TAB_TYPE::TAB_GACHA, UNLOCK_PROGRESS::UNLOCK_GACHA},
};

// Null means that the tab has no lock, as for TAB_PLAY. The pointer leads into kTabLocks and stays
// valid because the loop binds by reference; binding a copy would leave it dangling.
const UNLOCK_PROGRESS* LockOf(TAB_TYPE tab) {
    for (const auto& [locked, feature] : kTabLocks)
        if (locked == tab)
            return &feature;
    return nullptr;
}

bool TutorialDue(UNLOCK_PROGRESS feature) {
    CheckLiveTime* live = CheckLiveTime::Instance();
    return live && live->IsShowTutProgression(feature);
}

void Advance(const Ref<TutFocusController>& arrow) {
    if (arrow)
        arrow->ChangeTutorialStep();
}

void HideTooltips() {
    EventDispatcher::Instance()->PostEvent(EventID::NOTI_HIDE_TOOL_TIP, {});
}

void NavigatorClick() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
}

void Show(const Ref<GameObject>& object, bool show) {
    if (object)
        object->SetActive(show);
}

// Shows a layer if its class can supply an instance; otherwise nothing happens.
template <typename T> void ShowLayer(LAYER_TYPE type) {
    if (T* layer = T::GetInstance())
        layer->Show(type);
}

// In a tab button, child 0 is the icon, 1 the label, 2 the dot and 3 the lock mark. The methods
// below rely on this order, so a change in the layout must be matched here.
Transform* Child(Component* c, int index) {
    if (!c || index >= c->transform()->childCount())
        return nullptr;
    return c->transform()->GetChild(index);
}

ButtonPressed* PressedOf(Button* tab) {
    return tab ? tab->GetComponent<ButtonPressed>() : nullptr;
}

// A button without ButtonPressed counts as TAB_EMPTY, which opens no layer.
TAB_TYPE TypeOf(Button* tab) {
    ButtonPressed* pressed = PressedOf(tab);
    return pressed ? pressed->tabType : TAB_TYPE::TAB_EMPTY;
}

Image* IconOf(Button* tab) {
    Transform* icon = Child(tab, 0);
    return icon ? icon->GetComponent<Image>() : nullptr;
}

// The open tab: its icon raised and in full colour, its label shown, not pressable. Any other: the icon
// down and dimmed while its feature is locked, no label.
void DrawTab(Button* tab, bool open, const std::string& iconSprite, const std::string& background) {
    ButtonPressed* pressed = PressedOf(tab);
    if (Image* icon = IconOf(tab)) {
        // Dimmed only when the tab is both closed and locked, so the open tab keeps its full
        // colour.
        icon->color = Color::white().WithAlpha(!open && pressed && pressed->notActive ? 0.3f : 1);
        // The open icon keeps its x and rises to y 25; a closed one goes back to 0, 0.
        if (auto* rect = dynamic_cast<RectTransform*>(icon->transform()))
            rect->setAnchoredPosition(open ? Vector2{rect->anchoredPosition().x, 25} : Vector2{0, 0});
        // TabIcon gives an empty name for a type it does not know, and the icon then keeps its
        // picture.
        if (!iconSprite.empty())
            icon->setSprite(iconSprite);
        // Comes after the sprite change, because the native size is that of the current sprite.
        icon->SetNativeSize();
    }
    if (Transform* label = Child(tab, 1))
        label->gameObject()->SetActive(open);
    // This switch belongs to the open state. Locks use setEnabled instead, so redrawing the tabs
    // does not undo a lock.
    tab->interactable = !open;
    if (auto* picture = tab->GetComponent<Image>())
        picture->setSprite(background);
}

// Changes the width alone; the height is kept.
void SetWidth(Transform* t, float width) {
    if (auto* rect = dynamic_cast<RectTransform*>(t))
        rect->setSizeDelta({width, rect->sizeDelta().y});
}

void PlayEffect(GameObject* object) {
    if (!object)
        return;
    if (auto* effect = object->GetComponent<TouchEffect>())
        effect->Restart();
}

void ShowBuffBar(const Ref<GameObject>& bar, bool show) {
    if (bar)
        bar->SetActive(show);
}
} // namespace

void UINavigatorController::Awake() {
    instance = this;
    current = this;
    EventDispatcher* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::UpdateGoldAndRuby, {this, &UINavigatorController::UpdateUI});
    bus->RegisterListener(EventID::HasFinishQuest, {this, &UINavigatorController::NotiFinishQuest});
    bus->RegisterListener(EventID::NOTI_CAN_EVOLVE, {this, &UINavigatorController::NotiCanEvolve});
    bus->RegisterListener(EventID::NOTI_FREE_SUPPLY_BOX,
                          {this, &UINavigatorController::NotiHasFreeSupplyBox});
    UILocalization::Instance()->GetSceneUIText();
}

// Each reference is cleared only if it still points here, so a new bar that woke before the old
// one was destroyed keeps its place.
void UINavigatorController::OnDestroy() {
    if (instance.get() == this)
        instance.reset();
    if (current.get() == this)
        current.reset();
}

void UINavigatorController::Start() {
    // Each scene's language service loads its table when it starts, which is after the scene's
    // objects were made; so the scene's texts are labelled here rather than when the bar is made.
    UILocalization::Instance()->GetSceneUIText();
    if (g_tabs_quest)
        g_tabs_quest->SetActive(false);
    // The dots start hidden and wait for a notification to raise them.
    for (auto* dot :
         {img_noti_quest.get(), img_noti_upgrade.get(), img_noti_shop.get(), img_noti_gacha.get()})
        if (dot)
            dot->gameObject()->SetActive(false);
    if (btnBack)
        btnBack->transform()->parent()->gameObject()->SetActive(false);
    if (img_ava)
        img_ava->gameObject()->SetActive(true);
    // With no saved id the avatar keeps the picture it has in the layout.
    std::string fbId = SettingsStore::GetString("fbid_leaderboard", "");
    if (!fbId.empty())
        SetAvatar(fbId);

    // Must come before UpdateUI: it copies the saved amounts into curGold and curCrystal, so
    // UpdateUI finds no difference and no count-up plays on arrival.
    SetFirstInit();
    UpdateUI({});
    for (auto& tab : listTabs)
        if (ButtonPressed* pressed = PressedOf(tab.get()))
            pressed->SetEventButtonUp(
                [this](ButtonPressed* b) { SwitchTab_OnClick(b->GetComponent<Button>()); });
    CheckTutorial();
    // Comes after CheckTutorial, whose notActive flags ShowDot reads, so a dot raised by these
    // calls respects the locks.
    if (CheckLiveTime* live = CheckLiveTime::Instance()) {
        live->ShowNotiFinishQuest();
        live->ShowNotiCanEvolve();
        live->ShowNotiWatchAdsGacha();
    }
    ArrivalPopup();

    // Child 0 of the mode row is the campaign button and child 1 the endless one, so at least two
    // are needed.
    if (g_tab_level_map && g_tab_level_map->transform()->childCount() > 1) {
        Transform* modes = g_tab_level_map->transform();
        if (auto* endless = modes->GetChild(1)->GetComponent<BuffTooltip>())
            endless->SetDelegateEvent([this](int id) { ShowToolTipLockEndless(id); }, nullptr, 0);
        if (auto* campaign = modes->GetChild(0)->GetComponent<BuffTooltip>())
            campaign->SetDelegateEvent(
                nullptr, [](int) { HideTooltips(); }, 0);
    }
    // Pressing the bar's own first child puts away an open tooltip.
    if (Transform* pressArea = Child(this, 0))
        if (auto* area = pressArea->GetComponent<BuffTooltip>())
            area->SetDelegateEvent([](int) { HideTooltips(); }, nullptr, 0);
    // Arms the one-time switch in Update.
    gachaIsActive = false;
}

void UINavigatorController::SetFirstInit() {
    if (btnAddGold)
        btnAddGold->gameObject()->SetActive(NavigatorFeatureOpen(UNLOCK_PROGRESS::UNLOCK_SHOP));
    UIPlayerInfor* play = UIPlayerInfor::Instance();
    // Passing true makes SwitchToPlay draw the tabs even though the stored tab may already be
    // TAB_PLAY; this bar is new and has not drawn them yet.
    if (play && play->IsAtlevelMap())
        SwitchToPlay(play->CurModePlay(), true);
    else
        ShowFirstTab();
    if (DataKeeper* keeper = GameData::Keeper()) {
        // Taken over at once, with no count-up, as the starting point for later changes.
        curGold = static_cast<float>(keeper->Gold());
        curCrystal = static_cast<float>(keeper->Crystal());
    }
    WriteCounters();
}

// Offers the daily gift at most once for each CheckLiveTime. indexShowPopupOnHome goes to 1 when
// there is no gift to show, and stays 0 when the gift is on its way or the method returns early.
void UINavigatorController::ArrivalPopup() {
    Static::indexShowPopupOnHome = 0;
    CheckLiveTime* live = CheckLiveTime::Instance();
    // A due upgrade tutorial goes first. isDailyGiftShowed is not set in that case, so a later
    // start of the bar can still offer the gift.
    if (!live || live->isDailyGiftShowed || TutorialDue(UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP))
        return;
    GameData* data = GameData::Instance();
    if (data && data->questKeeper && data->questKeeper->isHasDailyGift)
        StartRoutine(ShowPopupDailyGift());
    else
        Static::indexShowPopupOnHome = 1;
    live->isDailyGiftShowed = true;
}

Routine UINavigatorController::ShowPopupDailyGift() {
    co_await WaitForSeconds(kDailyGiftDelay);
    ShowLayer<PopupDailyGift>(LAYER_TYPE::POPUP);
}

void UINavigatorController::Update() {
    // gachaIsActive lets the switch happen once. Without it, a Static flag that stays set would
    // force the gacha tab open again every frame and the player could not leave it.
    if (!gachaIsActive && Static::isFreeClassicSupplyBoxFromNoti) {
        gachaIsActive = true;
        SwitchTab_OnClick(btnTabGacha.get());
    }
}

// --- Tabs -------------------------------------------------------------------------------------------

void UINavigatorController::SwitchTab_OnClick(Button* pSender) {
    if (!pSender)
        return;
    // Comes first because it hides every header row and the buff bar; the cases below bring back
    // what their own tab needs.
    SetHeaderDefault();
    ShowTabSelected(pSender);
    TAB_TYPE type = TypeOf(pSender);
    // Moves the pair on by one step: the tab that was next becomes the last, and the pressed one
    // becomes next.
    AnalyticDataCollector::lastTab = AnalyticDataCollector::nextTab;
    AnalyticDataCollector::nextTab = type;
    UIPlayerInfor* play = UIPlayerInfor::Instance();
    switch (type) {
    case TAB_TYPE::TAB_PLAY:
        Advance(playTutFocusController);
        ShowBuffBar(BuffControl, true);
        ShowLayer<UIHomeController>(LAYER_TYPE::BELOW_NAVIGATOR);
        break;
    case TAB_TYPE::TAB_UPGRADE:
        // One press moves on whichever of the four arrows are set; Advance skips the others.
        for (auto* arrow : {&updateTutFocusController, &evolveShipTutFocusController,
                            &pilotTrainingTutFocusController, &unlockTutFocusController})
            Advance(*arrow);
        ShowLayer<UIUpgradeController>(LAYER_TYPE::BELOW_NAVIGATOR);
        break;
    case TAB_TYPE::TAB_QUEST:
        Advance(questTutFocusController);
        Advance(achievementTutFocusController);
        SetHeaderForQuest();
        ShowLayer<IQuestMNG>(LAYER_TYPE::BELOW_NAVIGATOR);
        break;
    case TAB_TYPE::TAB_GACHA:
        Advance(gachaTutFocusController);
        ShowLayer<LootBoxController>(LAYER_TYPE::BELOW_NAVIGATOR);
        break;
    case TAB_TYPE::TAB_SHOP:
        SetHeaderShop();
        ShowLayer<ShopCrystalSupplyController>(LAYER_TYPE::BELOW_NAVIGATOR);
        break;
    default:
        break;
    }
    // Only tabs that open a layer are stored. ShowFirstTab reopens the stored tab, so a button of
    // another type must not end up there.
    bool opensLayer = type == TAB_TYPE::TAB_PLAY || type == TAB_TYPE::TAB_UPGRADE ||
                      type == TAB_TYPE::TAB_QUEST || type == TAB_TYPE::TAB_GACHA ||
                      type == TAB_TYPE::TAB_SHOP;
    if (play && opensLayer)
        play->curTab(type);
    TutorialStep::Run(&TutorialUnlock::UpdateSiblingToolTip);
    NavigatorClick();
}

// The test for ButtonPressed is not redundant: TypeOf gives TAB_EMPTY for a button without one, so
// a search for TAB_EMPTY would otherwise return such a button.
Button* UINavigatorController::FirstTab(TAB_TYPE type) const {
    for (auto& tab : listTabs)
        if (tab && PressedOf(tab.get()) && TypeOf(tab.get()) == type)
            return tab.get();
    return nullptr;
}

void UINavigatorController::SwitchTab(TAB_TYPE type) {
    Button* tab = FirstTab(type);
    if (!tab)
        return;
    SwitchTab_OnClick(tab);
    ShowTabSelected(tab);
}

// A tab missing from kTabLocks opens directly; a locked one shows its tooltip and the current tab
// stays.
void UINavigatorController::OpenTabOrShowLock(TAB_TYPE type) {
    if (const UNLOCK_PROGRESS* feature = LockOf(type); feature && !NavigatorFeatureOpen(*feature))
        ShowToolTipLockTab(type);
    else
        SwitchTab(type);
}

void UINavigatorController::ShowFirstTab() {
    UIPlayerInfor* play = UIPlayerInfor::Instance();
    TAB_TYPE tab = play ? play->curTab() : TAB_TYPE::TAB_PLAY;
    SwitchTab(tab);
    // SwitchTab has just moved this pair on. Setting both to the same tab keeps the first opening
    // from looking like a move between tabs.
    AnalyticDataCollector::lastTab = tab;
    AnalyticDataCollector::nextTab = tab;
}

// Opens the level map inside the play tab. It does not go through SwitchTab_OnClick, because that
// would show the home screen for TAB_PLAY.
void UINavigatorController::SwitchToPlay(MODE_PLAY mode, bool isFromInGame) {
    UIPlayerInfor* play = UIPlayerInfor::Instance();
    if (!play)
        return;
    // The tabs are redrawn only when another tab was open or the caller asks for it with
    // isFromInGame.
    if (play->curTab() != TAB_TYPE::TAB_PLAY || isFromInGame) {
        Button* tab = FirstTab(TAB_TYPE::TAB_PLAY);
        play->curTab(TAB_TYPE::TAB_PLAY);
        if (tab)
            ShowTabSelected(tab);
    }
    SetHeaderForLevelMap();
    // Stored before the layer is shown, so TabPlayMode can already read the new mode.
    play->CurModePlay(mode);
    ShowLayer<TabPlayMode>(LAYER_TYPE::BELOW_NAVIGATOR);
    HideTooltips();
}

void UINavigatorController::BackMenu_OnClick() {
    if (btnBack)
        btnBack->transform()->parent()->gameObject()->SetActive(false);
    if (img_ava)
        img_ava->gameObject()->SetActive(true);
    SetHeaderDefault();
    // Must follow SetHeaderDefault, which hides the buff bar.
    ShowBuffBar(BuffControl, true);
    if (UIPlayerInfor* play = UIPlayerInfor::Instance())
        play->CurModePlay(MODE_PLAY::HOME);
    ShowLayer<UIHomeController>(LAYER_TYPE::BELOW_NAVIGATOR);
    AnalyticDataCollector::ExitMap();
    HideTooltips();
}

std::string UINavigatorController::TabIcon(TAB_TYPE type, bool active) const {
    switch (type) {
    case TAB_TYPE::TAB_PLAY:
        return active ? spIconTabPlayActive : spIconTabPlayInActive;
    case TAB_TYPE::TAB_UPGRADE:
        return active ? spIconTabUpgradeActive : spIconTabUpgradeInActive;
    case TAB_TYPE::TAB_QUEST:
        return active ? spIconTabQuestActive : spIconTabQuestInActive;
    case TAB_TYPE::TAB_GACHA:
        return active ? spIconTabGachaActive : spIconTabGachaInActive;
    case TAB_TYPE::TAB_SHOP:
        return active ? spIconTabShopActive : spIconTabShopInActive;
    default:
        return {};
    }
}

// Draws one tab open and the rest closed; a button that is not in listTabs leaves them all closed.
// The tutorial row gets the same widths by index, so its children stay in line with the tabs.
void UINavigatorController::ShowTabSelected(Button* btn) {
    Transform* tut = listTab2Tut ? listTab2Tut->transform() : nullptr;
    for (size_t i = 0; i < listTabs.size(); ++i) {
        Button* tab = listTabs[i].get();
        if (!tab)
            continue;
        bool selected = tab == btn;
        if (selected)
            SetTabActive(tab);
        else
            SetTabInActive(tab);
        float width = selected ? WIDTH_TAB_LARGE : WIDTH_TAB_SMALL;
        SetWidth(tab->transform(), width);
        if (tut && static_cast<int>(i) < tut->childCount())
            SetWidth(tut->GetChild(static_cast<int>(i)), width);
    }
}

void UINavigatorController::SetTabActive(Button* tab) {
    DrawTab(tab, true, TabIcon(TypeOf(tab), true), spTabActive);
}

void UINavigatorController::SetTabInActive(Button* tab) {
    DrawTab(tab, false, TabIcon(TypeOf(tab), false), spTabInActive);
}

// --- Locks and tutorials ----------------------------------------------------------------------------

void UINavigatorController::CheckTutorial() {
    // Starts one tutorial at most, with upgrade before shop before gacha; the mode screen's own
    // check has its turn only when none of these is due and the level map is open. The locks are
    // then set in every case.
    UIPlayerInfor* play = UIPlayerInfor::Instance();
    if (TutorialDue(UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP))
        TutorialStep::Run(&TutorialUnlock::ShowTutUpgradeInHome);
    else if (TutorialDue(UNLOCK_PROGRESS::UNLOCK_SHOP))
        TutorialStep::Run(&TutorialUnlock::ShowTutUnlockShop);
    else if (TutorialDue(UNLOCK_PROGRESS::UNLOCK_GACHA))
        TutorialStep::Run(&TutorialUnlock::ShowTutUnlockGacha);
    else if (TabPlayMode::Instance() && play && play->CurModePlay() != MODE_PLAY::HOME &&
             play->curTab() == TAB_TYPE::TAB_PLAY)
        TabPlayMode::Instance()->CheckTutUnlock();

    for (auto [tab, feature] : kTabLocks) {
        if (NavigatorFeatureOpen(feature))
            UnlockTab(tab);
        else
            LockTab(tab);
    }
}

// Marks the tab as locked and sends its presses to the lock tooltip. The loop does not stop at the
// first match, so several buttons of one type are locked together.
void UINavigatorController::LockTab(TAB_TYPE tab) {
    for (auto& button : listTabs) {
        ButtonPressed* pressed = PressedOf(button.get());
        if (!pressed || pressed->tabType != tab)
            continue;
        pressed->notActive = true;
        if (Transform* mark = Child(button.get(), 3))
            mark->gameObject()->SetActive(true);
        if (Transform* dot = Child(button.get(), 2))
            dot->gameObject()->SetActive(false);
        // Dimmed here as well as in DrawTab, because at start the tabs are drawn before
        // CheckTutorial sets notActive.
        if (Image* icon = IconOf(button.get()))
            icon->color = Color::white().WithAlpha(0.3f);
        button->setEnabled(false);
        pressed->SetEventButtonDisable([this](TAB_TYPE type) { ShowToolTipLockTab(type); });
    }
}

// Takes back the flag, the colour, the disabled state and the lock mark. The dot is left alone, as
// the next notification decides whether it shows.
void UINavigatorController::UnlockTab(TAB_TYPE tab) {
    for (auto& button : listTabs) {
        ButtonPressed* pressed = PressedOf(button.get());
        if (!pressed || pressed->tabType != tab)
            continue;
        pressed->notActive = false;
        if (Image* icon = IconOf(button.get()))
            icon->color = Color::white();
        button->setEnabled(true);
        if (button->transform()->childCount() > 3)
            button->transform()->GetChild(3)->gameObject()->SetActive(false);
    }
}

// Gives the zero position when no tab has this type.
Vector3 UINavigatorController::GetPosTab(TAB_TYPE type) const {
    Button* tab = FirstTab(type);
    return tab ? tab->transform()->position() : Vector3{};
}

// The lock tooltip is made on first use and then shared by the tabs and the endless button. Null
// when the template cannot be loaded or its copy has no Tooltip, so callers must check.
Tooltip* UINavigatorController::LockTooltip() {
    if (!toolTip) {
        const Template* source = Templates::Load(toolTipTemplate);
        if (!source)
            return nullptr;
        toolTip = Instantiate(*source, transform());
    }
    toolTip->SetActive(true);
    return toolTip->GetComponent<Tooltip>();
}

void UINavigatorController::ShowToolTipLockTab(TAB_TYPE type) {
    Tooltip* tip = LockTooltip();
    if (!tip)
        return;
    const UNLOCK_PROGRESS* feature = LockOf(type);
    // A tab with no lock entry has no unlock text to build, so the tooltip is shown without one.
    if (!feature) {
        TimedTooltip::Show(tip, GetPosTab(type) + ScreenOffset::Of({0, 2}), nullptr);
        return;
    }
    std::string text = GetToolTipContentProgression(*feature, tip->TextContent());
    TimedTooltip::Show(tip, GetPosTab(type) + ScreenOffset::Of({0, 2}), &text);
}

// Set on the endless button whether it is locked or not, so the lock is checked at each press and
// an open mode shows nothing.
void UINavigatorController::ShowToolTipLockEndless(int) {
    CheckLiveTime* live = CheckLiveTime::Instance();
    if ((live && live->IsUnlockProgression(UNLOCK_PROGRESS::UNLOCK_ENDLESS)) || !g_tab_level_map ||
        g_tab_level_map->transform()->childCount() < 2)
        return;
    Tooltip* tip = LockTooltip();
    if (!tip)
        return;
    std::string text = GetToolTipContentProgression(UNLOCK_PROGRESS::UNLOCK_ENDLESS, tip->TextContent());
    Vector3 button = g_tab_level_map->transform()->GetChild(1)->position();
    // The offset points down, unlike the one for the tabs, whose tooltip goes above the button.
    TimedTooltip::Show(tip, button + ScreenOffset::Of({0, -1.5f}), &text);
}

// --- Header -----------------------------------------------------------------------------------------

bool UINavigatorController::HasHeader() const {
    return imgHeader && g_tabs_quest;
}

void UINavigatorController::SetHeaderDefault() {
    if (HasHeader())
        ClearHeader();
}

// The header picture is hidden by its alpha and its object stays active, which is why
// ShowHeaderRow only has to set the alpha back to 1. The leaderboard's header is not touched here.
void UINavigatorController::ClearHeader() {
    if (imgHeader)
        imgHeader->setAlpha(0);
    Show(g_tabs_quest, false);
    Show(g_tab_level_map, false);
    Show(g_tab_shop, false);
    ShowBuffBar(BuffControl, false);
    if (img_ava)
        img_ava->gameObject()->SetActive(true);
    if (btnBack)
        btnBack->transform()->parent()->gameObject()->SetActive(false);
}

// Shows the header with the given row and hides the other two, so pass one of the three row
// members. False means that the header is incomplete and nothing was changed.
bool UINavigatorController::ShowHeaderRow(const engine::Ref<engine::GameObject>& row) {
    if (!HasHeader())
        return false;
    imgHeader->setAlpha(1);
    Show(g_tabs_quest, row == g_tabs_quest);
    Show(g_tab_level_map, row == g_tab_level_map);
    Show(g_tab_shop, row == g_tab_shop);
    return true;
}

void UINavigatorController::SetHeaderForQuest() {
    ShowHeaderRow(g_tabs_quest);
}

void UINavigatorController::SetHeaderShop() {
    ShowHeaderRow(g_tab_shop);
}

void UINavigatorController::SetHeaderForLevelMap() {
    // Without a header the avatar and the back button also stay as they are, so the two are not
    // swapped halfway.
    if (!ShowHeaderRow(g_tab_level_map))
        return;
    ShowBuffBar(BuffControl, false);
    if (img_ava)
        img_ava->gameObject()->SetActive(false);
    if (btnBack)
        btnBack->transform()->parent()->gameObject()->SetActive(true);
}

// goLeaderboard is not one of ShowHeaderRow's rows, so clearing the header does not hide it;
// HideLeaderboard does.
void UINavigatorController::ShowHeaderLeaderboard() {
    if (imgHeader)
        imgHeader->setAlpha(1);
    if (img_ava)
        img_ava->gameObject()->SetActive(false);
    Show(goLeaderboard, true);
}

// With true it also returns to the home screen and clears the header, as the back key needs.
// AddGold_OnClick passes false, because it may go on to the shop instead. The board itself is
// closed either way.
void UINavigatorController::HideLeaderboard(bool hideImgHeader) {
    if (hideImgHeader) {
        ShowLayer<UIHomeController>(LAYER_TYPE::BELOW_NAVIGATOR);
        ClearHeader();
    }
    Show(goLeaderboard, false);
    CreateLeaderboard::Instance().CloseBoard();
}

void UINavigatorController::SetAvatar(const std::string& fbAppId) {
    if (!img_ava)
        return;
    UtilsFunction::LoadSpriteImageFromUrl(GameServerConfig::AvatarUrl(fbAppId), img_ava->gameObject());
}

void UINavigatorController::ShowPlayerInfor_OnClick() {
    NavigatorClick();
    ShowLayer<PopupUserInfor>(LAYER_TYPE::POPUP);
    HideTooltips();
}

// Checks the lock itself, since SwitchTab_OnClick opens whatever tab it is given.
void UINavigatorController::ShowPackFromHomeOnClick() {
    if (NavigatorFeatureOpen(UNLOCK_PROGRESS::UNLOCK_SHOP))
        SwitchTab_OnClick(btnTabShop.get());
    else
        ShowToolTipLockTab(TAB_TYPE::TAB_SHOP);
}

void UINavigatorController::Setting_OnClick() {
    ShowLayer<UISettingController>(LAYER_TYPE::POPUP);
    NavigatorClick();
    HideTooltips();
}

void UINavigatorController::AddGold_OnClick() {
    // The leaderboard is closed even if the shop turns out to be locked.
    HideLeaderboard(false);
    if (!NavigatorFeatureOpen(UNLOCK_PROGRESS::UNLOCK_SHOP))
        return;
    UIPlayerInfor* play = UIPlayerInfor::Instance();
    // With the shop already open, its inner tab is changed directly and the layer is not shown
    // again.
    if (play && play->curTab() == TAB_TYPE::TAB_SHOP) {
        if (auto* shop = ShopCrystalSupplyController::GetInstance())
            shop->SetActiveTab(1);
        return;
    }
    // Set before the switch, so the value is in place when the shop layer is shown.
    ShopCrystalSupplyController::TabId = 1;
    SwitchTab(TAB_TYPE::TAB_SHOP);
}

// --- Counters ---------------------------------------------------------------------------------------

void UINavigatorController::WriteCounters() {
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper)
        return;
    if (lb_gold)
        lb_gold->setText(Static::FormatNumberAddChar(keeper->Gold(), ",", kGoldShortFrom));
    if (lb_ruby)
        lb_ruby->setText(Static::FormatNumberAddChar(keeper->Crystal(), ",", kCrystalShortFrom));
}

// The event's payload is not used; the amounts come from the saved data, which is why Start can
// call this with an empty one.
void UINavigatorController::UpdateUI(const std::any&) {
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper)
        return;
    UpdateCounter(keeper->Gold(), true);
    UpdateCounter(keeper->Crystal(), false);
}

// A gain is counted up by a routine, while a loss or an equal amount is written at once. With 100
// shown, 150 starts a count over 50 and 80 is simply written.
void UINavigatorController::UpdateCounter(int amount, bool isGold) {
    float& shown = isGold ? curGold : curCrystal;
    bool& counting = isGold ? isUpdateGold : isUpdateCrystal;
    float diff = static_cast<float>(amount) - shown;
    if (diff > 0) {
        // A gain during a running count starts no second routine; the running one reads the saved
        // amount again when it ends.
        if (!counting) {
            // Set before the routine starts, because the routine clears it at its end, and for a
            // small gain it gets there without a single wait. Set afterwards, it could stay true
            // and block later counts.
            counting = true;
            StartRoutine(StartEffCountChangeMoney(diff, isGold));
        }
        return;
    }
    if (Text* label = (isGold ? lb_gold : lb_ruby).get())
        label->setText(Static::FormatNumberAddChar(amount, ",", isGold ? kGoldShortFrom : kCrystalShortFrom));
    // A decrease is recorded, so that the next count-up starts from the amount on screen.
    if (!counting)
        shown = static_cast<float>(amount);
}

Routine UINavigatorController::StartEffCountChangeMoney(float deltaMoney, bool isGold) {
    GameObject* first = (isGold ? effectGold1 : effectCrystal1).get();
    if (first) {
        first->SetActive(true);
        if (first->transform()->childCount() > 0)
            PlayEffect(first->transform()->GetChild(0)->gameObject());
    }
    PlayEffect((isGold ? effectGold2 : effectCrystal2).get());

    DataKeeper* keeper = GameData::Keeper();
    int numCount = kCountSteps;
    float targetMoney = keeper ? static_cast<float>(isGold ? keeper->Gold() : keeper->Crystal()) : 0;
    float curMoney = isGold ? curGold : curCrystal;
    // The gain is split into equal steps, and the count plays only if a step is at least as large
    // as the number of steps. With 10 steps, say, a gain of 250 moves by 25 each time, while a
    // gain of 90 gives 9 and goes straight to the final amount.
    float delta = deltaMoney / numCount;
    const float timeEff = kCountStepSeconds;
    Ref<Text> label = isGold ? lb_gold : lb_ruby;
    int64_t shortFrom = isGold ? kGoldShortFrom : kCrystalShortFrom;
    // The label's way back to normal size: for a step of 0.06 seconds, 0.04 for gold and 0.03 for
    // crystal.
    float backSeconds = isGold ? timeEff / 1.5f : timeEff * 0.5f;
    if (delta >= numCount) {
        while (numCount > 0) {
            curMoney += delta;
            if (curMoney < 0)
                curMoney = 0;
            // Adding fractions can run slightly past the target, so the shown amount is held at
            // it.
            if (delta > 0 && curMoney > targetMoney)
                curMoney = targetMoney;
            if (label) {
                label->setText(Static::FormatNumberAddChar(static_cast<int64_t>(curMoney), ",", shortFrom));
                Transform* t = label->transform();
                // The callback holds the label by Ref and tests it, as the label may be gone by
                // the time the tween ends.
                Tweens::Scale(t, Vector3{1.1f, 1.1f, 1}, timeEff * 0.5f).OnComplete([label, backSeconds] {
                    if (label)
                        Tweens::Scale(label->transform(), Vector3{1, 1, 1}, backSeconds);
                });
            }
            co_await WaitForSeconds(timeEff);
            --numCount;
        }
    }
    (isGold ? isUpdateGold : isUpdateCrystal) = false;
    // Fetched again because the amounts may have changed during the waits; gains that
    // UpdateCounter left to this routine reach the screen here.
    if ((keeper = GameData::Keeper())) {
        curGold = static_cast<float>(keeper->Gold());
        curCrystal = static_cast<float>(keeper->Crystal());
    }
    WriteCounters();
}

// --- Dots -------------------------------------------------------------------------------------------

namespace {
// A locked tab shows its lock, never a dot: what the dot points at cannot be reached yet.
void ShowDot(Image* dot, bool shown) {
    if (!dot)
        return;
    // The flag is read from the dot's parent, so a dot must sit directly under its tab button.
    ButtonPressed* pressed = PressedOf(dot->transform()->parent()->gameObject()->GetComponent<Button>());
    dot->gameObject()->SetActive(shown && !(pressed && pressed->notActive));
}
} // namespace

void UINavigatorController::NotiFinishQuest(const std::any& obj) {
    // The pointer form of any_cast gives null for an empty payload or another type instead of
    // throwing, and the dot is then hidden.
    const bool* finished = std::any_cast<bool>(&obj);
    ShowDot(img_noti_quest.get(), finished && *finished);
    CheckLiveTime* live = CheckLiveTime::Instance();
    if (!g_tabs_quest || !live || g_tabs_quest->transform()->childCount() < 2)
        return;
    // The order must match the sub-tabs: child 0 is the daily quests, child 1 the achievements.
    const bool dots[] = {live->hasFinishDailyQuest, live->hasFinishAchievement};
    for (int i = 0; i < 2; ++i) {
        Transform* subTab = g_tabs_quest->transform()->GetChild(i);
        if (subTab->childCount() > 1)
            subTab->GetChild(1)->gameObject()->SetActive(dots[i]);
    }
}

// Reads the state from CheckLiveTime, not from the payload; without one the dot stays as it is.
void UINavigatorController::NotiCanEvolve(const std::any&) {
    CheckLiveTime* live = CheckLiveTime::Instance();
    if (live)
        ShowDot(img_noti_upgrade.get(), live->canUnlockOrEvolve);
}

// Here the payload decides: anything but a bool that is true hides the dot.
void UINavigatorController::NotiHasFreeSupplyBox(const std::any& obj) {
    const bool* free = std::any_cast<bool>(&obj);
    ShowDot(img_noti_gacha.get(), free && *free);
}
