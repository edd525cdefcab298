/*
 * Shows either the campaign map or the endless tab and keeps the choice in UIPlayerInfor's play
 * mode, which the button states and tutorials read back. Start does the one-time setup; later
 * enables repeat only the refresh of endless lock, tutorials, tab and friends. Both tab setters
 * store the mode before they update the buttons, because the button states derive from it. Friend
 * markers are filled in separately, when the server's reply arrives.
 */
#include "ui/screens/TabPlayMode.h"

#include "core/OutGameSound.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "online/analytics/AnalyticDataCollector.h"
#include "online/profiles/FbFriendController.h"
#include "online/records/ReadLeaderboardFriendRequest.h"
#include "online/records/ReadLeaderboardResponse.h"
#include "online/server/GameServer.h"
#include "online/server/GameServerConfig.h"
#include "shell/widgets/BackKey.h"
#include "state/CheckLiveTime.h"
#include "state/UIPlayerInfor.h"
#include "ui/screens/UINavigatorController.h"
#include "ui/widgets/TutorialStep.h"

#include "engine/gui/Button.h"
#include "engine/io/Log.h"
#include "engine/object/GameObject.h"

using namespace engine;

namespace {
constexpr int kFriendMarkerChild = 3;
constexpr GameServer::Copy kFriendsSender{3, "Request leaderboard Successful", false};

// A node needs at least four children to have a marker; with fewer the result is null and the
// callers skip the node.
GameObject* FriendMarker(GameObject* node) {
    if (!node || node->transform()->childCount() <= kFriendMarkerChild)
        return nullptr;
    return node->transform()->GetChild(kFriendMarkerChild)->gameObject();
}

void PlayModeClick() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
}

// Falls back to the campaign when there is no player state, so SwitchTab still has a tab to show.
MODE_PLAY CurrentMode() {
    UIPlayerInfor* play = UIPlayerInfor::Instance();
    return play ? play->CurModePlay() : MODE_PLAY::CAMPAIGN;
}

void SetMode(MODE_PLAY mode) {
    if (UIPlayerInfor* play = UIPlayerInfor::Instance())
        play->CurModePlay(mode);
}
} // namespace

void TabPlayMode::Awake() {
    BaseLayer::Awake();
    mInstance = this;
}

// Only the registered instance clears the pointer: if another tab has run Awake since, destroying
// this one leaves that registration in place.
void TabPlayMode::OnDestroy() {
    if (mInstance.get() == this)
        mInstance.reset();
}

Button* TabPlayMode::FindModeButton(const char* name, void (TabPlayMode::*onClick)()) {
    GameObject* found = GameObject::Find(name);
    Button* button = found ? found->GetComponent<Button>() : nullptr;
    if (button) {
        // The listener tests its Ref on each click, so a button that outlives the tab does not
        // call into a destroyed object.
        Ref<TabPlayMode> self = this;
        button->onClick.AddListener([self, onClick] {
            if (self)
                (self.get()->*onClick)();
        });
    }
    return button;
}

void TabPlayMode::Start() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundTrackHome();
    AnalyticDataCollector::EnterMap();
    if (UIPlayerInfor* play = UIPlayerInfor::Instance())
        play->IsAtlevelMap(false);
    // A button that is already assigned is kept as it is; only one looked up by name gets its
    // listener here.
    if (!btnTabCampaign)
        btnTabCampaign = FindModeButton("btn_Campaign", &TabPlayMode::SetTabCampaign);
    if (!btnTabEndless)
        btnTabEndless = FindModeButton("btn_Endless", &TabPlayMode::SetTabEndLess);
    SetUnlockEndless();
    CheckTutUnlock();
    SwitchTab(CurrentMode());
    // Set only once the buttons are resolved. Until then OnEnable returns early, so the first
    // refresh runs once, from here.
    isContentLoaded = true;
    ShowFBFriends();
}

void TabPlayMode::OnEnable() {
    if (!isContentLoaded)
        return;
    SetUnlockEndless();
    CheckTutUnlock();
    SwitchTab(CurrentMode());
    ShowFBFriends();
}

void TabPlayMode::OnDisable() {
    BaseLayer::OnDisable();
    AnalyticDataCollector::ExitMap();
    TutorialStep::Run(&TutorialUnlock::ResetTut);
}

void TabPlayMode::Update() {
    BaseLayer::Update();
    if (!BackKey::Down())
        return;
    // While one of these popups is open the back key is left to it; otherwise the same press would
    // also act on the navigator.
    for (const char* popup : {"Tab_Setting", "PopupAnnouncement", "PopupUserInfor", "Popup_level_booster"})
        if (BackKey::IsOpen(popup))
            return;
    if (UINavigatorController* navigator = UINavigatorController::Instance())
        navigator->SwitchTab(TAB_TYPE::TAB_PLAY);
}

// Without a keeper the level counts as 0. The button's child 1 is shown exactly while endless is
// locked, so it is the inverse of the enabled state.
void TabPlayMode::SetUnlockEndless() {
    if (!btnTabEndless)
        return;
    DataKeeper* keeper = GameData::Keeper();
    int level = keeper ? keeper->GetCurrentLevelUnlockProgression() : 0;
    bool open = UIConfig::Instance().GetUnlockConfig().CheckAbleUnlockProgression(
        UNLOCK_PROGRESS::UNLOCK_ENDLESS, level);
    btnTabEndless->setEnabled(open);
    if (btnTabEndless->transform()->childCount() > 1)
        btnTabEndless->transform()->GetChild(1)->gameObject()->SetActive(!open);
}

// Starts at most one tutorial step per call. A pending endless unlock goes before the new-ship
// step, but gives way to a pending ship upgrade, in which case nothing runs. If endless is already
// the current mode, its tutorial is ended instead of shown.
void TabPlayMode::CheckTutUnlock() {
    CheckLiveTime* live = CheckLiveTime::Instance();
    DataKeeper* keeper = GameData::Keeper();
    if (!live || !keeper)
        return;
    if (live->IsShowTutProgression(UNLOCK_PROGRESS::UNLOCK_ENDLESS)) {
        if (live->IsShowTutProgression(UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP))
            return;
        if (CurrentMode() == MODE_PLAY::ENDLESS)
            TutorialStep::Run(&TutorialUnlock::EndTutUnlockEndless);
        else
            TutorialStep::Run(&TutorialUnlock::ShowTutUnlockEndlessInMode);
        return;
    }
    if (keeper->IsHasNewShip() && keeper->IsFirstTimeProgression("HAS_NEW_SHIP"))
        TutorialStep::Run(&TutorialUnlock::ShowTutHasNewShip);
}

// Every mode other than ENDLESS lands on the campaign, HOME included, and the setter then stores
// CAMPAIGN as the current mode.
void TabPlayMode::SwitchTab(MODE_PLAY mode) {
    if (mode == MODE_PLAY::ENDLESS)
        SetTabEndLess();
    else
        SetTabCampaign();
}

void TabPlayMode::SetTabCampaign() {
    if (tab_Campaign)
        tab_Campaign->SetActive(true);
    if (tab_endLess)
        tab_endLess->SetActive(false);
    SetMode(MODE_PLAY::CAMPAIGN);
    SetViewTabModePlay();
    PlayModeClick();
}

void TabPlayMode::SetTabEndLess() {
    if (tab_Campaign)
        tab_Campaign->SetActive(false);
    if (tab_endLess)
        tab_endLess->SetActive(true);
    SetMode(MODE_PLAY::ENDLESS);
    SetViewTabModePlay();
    // Opening the tab ends an endless tutorial that is still showing, whether a click or SwitchTab
    // led here.
    if (TutorialUnlock::isTutEndlessShowing)
        TutorialStep::Run(&TutorialUnlock::EndTutUnlockEndless);
    PlayModeClick();
}

// The current mode's button stops being interactable, so only the other can be clicked: in
// CAMPAIGN the campaign button is off and the endless one on. In HOME, or with a button missing,
// both stay as they were.
void TabPlayMode::SetViewTabModePlay() {
    MODE_PLAY mode = CurrentMode();
    if (mode == MODE_PLAY::HOME || !btnTabCampaign || !btnTabEndless)
        return;
    btnTabCampaign->interactable = mode != MODE_PLAY::CAMPAIGN;
    btnTabEndless->interactable = mode != MODE_PLAY::ENDLESS;
}

void TabPlayMode::ShowFBFriends() {
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper || keeper->GetListFriendsFB().empty())
        return;
    ReadLeaderboardFriendRequest request;
    request.id = Static::GetMyIdLeaderboard();
    request.fId = keeper->GetListFriendsFB();
    GameServer::Request(*this, GameServerConfig::ServerEndpoint(), request, kFriendsSender,
                        [this](const GameServerReply& reply) { PlaceFriends(reply); });
}

void TabPlayMode::PlaceFriends(const GameServerReply& reply) {
    auto response = reply.Read<ReadLeaderboardResponse>();
    if (!response || response->status != 0) {
        Log::Info("Response Friends NUll");
        return;
    }
    if (!response->records)
        return;
    // All markers are hidden first, so a friend who has moved to another level does not stay on
    // the old node. A failed reply returns above and leaves the markers untouched.
    for (auto& node : levelNodes)
        if (GameObject* marker = FriendMarker(node.get()))
            marker->SetActive(false);
    // Each node shows at most one friend, the first record with its level: of two friends at level
    // 5, only the earlier appears, on levelNodes[4].
    for (size_t i = 0; i < levelNodes.size(); ++i)
        for (const UserProfile& profile : *response->records)
            if (profile.level == static_cast<int>(i) + 1) {
                GameObject* marker = FriendMarker(levelNodes[i].get());
                if (!marker)
                    break;
                marker->SetActive(true);
                if (auto* controller = marker->GetComponent<FbFriendController>())
                    controller->SetUserProfile(profile);
                break;
            }
}
