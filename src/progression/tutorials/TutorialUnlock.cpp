/*
 * Carries the unlock tutorials from step to step. The Show and End methods all finish their own
 * work with ResetTut, which brings the overlay in front of its siblings, while the static flags
 * tell the rest of the program which tutorial is running. The Play routines guide the player
 * through an upgrade by raising one control at a time: the upgrade tab, then the first ship cell,
 * then the upgrade button. Each later routine lowers what the one before it raised, so they have
 * to run in that order.
 */
#include "progression/tutorials/TutorialUnlock.h"

#include "core/ui/SortingUI.h"
#include "data/GameData.h"
#include "data/save/UnlockProgress.h"
#include "shell/HomeNavigator.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/io/Log.h"
#include "engine/object/GameObject.h"

#include <exception>

using namespace engine;

namespace {
// Set by the home overlay in Awake and cleared by the same one in OnDestroy; if two wake, the
// later one holds it.
Ref<TutorialUnlock> home;

void Record(UNLOCK_PROGRESS step) {
    GameData* data = GameData::Instance();
    // The keeper receives the step as the text from ToString, so that text is part of what gets
    // recorded. Without a keeper nothing is recorded.
    if (data && data->dataKeeper)
        data->dataKeeper->SetFirstTimeProgression(ToString(step));
}

Button* FindButton(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<Button>() : nullptr;
}

void Raise(GameObject* control) {
    if (!control)
        return;
    auto* sorting = control->GetComponent<SortingUI>();
    // The sorting component is added on the first raise and reused later, so a control does not
    // collect several.
    if (!sorting)
        sorting = control->AddComponent<SortingUI>();
    sorting->SetHighestSorting();
}

void Lower(GameObject* control) {
    // A control that was never raised has no sorting component and is left as it is.
    if (auto* sorting = control ? control->GetComponent<SortingUI>() : nullptr)
        sorting->SetNormal();
}

// The first ship cell of the upgrade screen's list.
GameObject* FirstShipCell() {
    GameObject* list = GameObject::Find("listUpgrade");
    // Both levels are checked before GetChild(0), since the list may still be empty. Raise and
    // Lower accept the null returned here.
    if (!list || list->transform()->childCount() == 0 || list->transform()->GetChild(0)->childCount() == 0)
        return nullptr;
    return list->transform()->GetChild(0)->GetChild(0)->gameObject();
}
} // namespace

TutorialUnlock* TutorialUnlock::Instance() {
    return home.get();
}

void TutorialUnlock::Awake() {
    if (isHomeOverlay)
        home = this;
}

void TutorialUnlock::Start() {
    // A button assigned beforehand is kept; the others are looked up by name. One that is not
    // found stays null, which the Play routines test for.
    if (!btnTabShop)
        btnTabShop = FindButton("btn_shop");
    if (!btnTabUpgrade)
        btnTabUpgrade = FindButton("btn_upgrade");
    if (!btnTabQuest)
        btnTabQuest = FindButton("btn_quest");
    if (!btnTabGacha)
        btnTabGacha = FindButton("btn_gacha");
}

void TutorialUnlock::OnDestroy() {
    // If another overlay has taken the slot in the meantime, destroying this one must not clear
    // it.
    if (home.get() == this)
        home.reset();
}

void TutorialUnlock::ShowTutUpgradeInHome() {
    isTutUpgradeShowing = true;
    ResetTut();
}

void TutorialUnlock::ShowTutUpgradeInMode() {
    ResetTut();
}

// No flag changes here: within this class, isTutUpgradeShowing stays up from ShowTutUpgradeInHome
// until ShowCongradeUpgrade.
void TutorialUnlock::ShowTutPressUpgrade() {
    ResetTut();
}

// Ends the upgrade tutorial despite its Show name: it records the step, lowers the button raised
// by PlayTutPressUpgrade and clears the flag.
void TutorialUnlock::ShowCongradeUpgrade() {
    Record(UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP);
    Lower(GameObject::Find("btn_up"));
    isTutUpgradeShowing = false;
    ResetTut();
}

void TutorialUnlock::ShowTutUnlockShop() {
    isTutShopShowing = true;
    ResetTut();
}

void TutorialUnlock::EndTutUnlockShop() {
    Record(UNLOCK_PROGRESS::UNLOCK_SHOP);
    isTutShopShowing = false;
    ResetTut();
    // Comes last, so that the check for the next tutorial finds this one recorded and its flag
    // down.
    UnlockNextProgress();
}

void TutorialUnlock::ShowTutUnlockGacha() {
    isTutGachaShowing = true;
    ResetTut();
}

void TutorialUnlock::EndTutUnlockGacha() {
    Record(UNLOCK_PROGRESS::UNLOCK_GACHA);
    isTutGachaShowing = false;
    ResetTut();
    UnlockNextProgress();
}

void TutorialUnlock::ShowTutUnlockQuest() {
    isTutQuestShowing = true;
    ResetTut();
}

void TutorialUnlock::EndTutUnlockQuest() {
    Record(UNLOCK_PROGRESS::UNLOCK_QUEST);
    isTutQuestShowing = false;
    ResetTut();
}

void TutorialUnlock::ShowTutPressEvolve() {
    isTutEvolveShowing = true;
    ResetTut();
}

void TutorialUnlock::EndTutUnlockEvolve() {
    Record(UNLOCK_PROGRESS::UNLOCK_EVOLVESHIP);
    isTutEvolveShowing = false;
    ResetTut();
}

void TutorialUnlock::ShowTutUnlockEndlessInMode() {
    isTutEndlessShowing = true;
    ResetTut();
}

void TutorialUnlock::ShowTutUnlockEndlessInHome() {
    // The same flag as in the mode variant, so EndTutUnlockEndless closes either of them.
    isTutEndlessShowing = true;
    ResetTut();
}

void TutorialUnlock::EndTutUnlockEndless() {
    Record(UNLOCK_PROGRESS::UNLOCK_ENDLESS);
    isTutEndlessShowing = false;
    ResetTut();
    UnlockNextProgress();
}

void TutorialUnlock::ShowTutUnlockSpifireInMode() {
    isTutUnlockSpitfireShowing = true;
    ResetTut();
}

void TutorialUnlock::EndTutUnlockSpitFire() {
    Record(UNLOCK_PROGRESS::UNLOCK_SPITFIRE);
    isTutUnlockSpitfireShowing = false;
    ResetTut();
}

void TutorialUnlock::ShowTutUnlockRedtailInMode() {
    isTutUnlockRedtailShowing = true;
    ResetTut();
}

void TutorialUnlock::EndTutUnlockRedtail() {
    Record(UNLOCK_PROGRESS::UNLOCK_REDTAIL);
    isTutUnlockRedtailShowing = false;
    ResetTut();
}

void TutorialUnlock::ShowTutHasNewShip() {
    isTutSelectShip = true;
    ResetTut();
}

void TutorialUnlock::EndTutHasNewShip() {
    Record(UNLOCK_PROGRESS::HAS_NEW_SHIP);
    isTutSelectShip = false;
    ResetTut();
}

void TutorialUnlock::ResetTut() {
    transform()->SetAsLastSibling();
    Vector3 p = transform()->localPosition();
    // Only the depth is reset; x and y stay where the layout put them.
    transform()->setLocalPosition({p.x, p.y, 0});
}

void TutorialUnlock::UpdateSiblingToolTip() {
    transform()->SetSiblingIndex(9999);
}

void TutorialUnlock::UnlockNextProgress() {
    // An exception from the check is logged and goes no further, so the End step that called this
    // still completes.
    try {
        if (HomeNavigator* navigator = HomeNavigator::Current())
            navigator->CheckTutorial();
    } catch (const std::exception& e) {
        Log::Error("Check Tut Error: {}", e.what());
    }
}

void TutorialUnlock::ResetAndNextProgress() {
    ResetTut();
    UnlockNextProgress();
}

void TutorialUnlock::HideTutorial() {
    // The image stays visible, but taps now pass through it to the controls underneath.
    if (auto* cover = GetComponent<Image>())
        cover->raycastTarget = false;
}

void TutorialUnlock::SwitchTabPlay() {
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    // Without player info the current tab is unknown, so the switch is requested anyway.
    if (player && player->curTab() == TAB_TYPE::TAB_PLAY)
        return;
    if (HomeNavigator* navigator = HomeNavigator::Current())
        navigator->SwitchTab(TAB_TYPE::TAB_PLAY);
}

Routine TutorialUnlock::PlayTutUpgradeInHome() {
    co_await WaitForSeconds(0.2f);
    SwitchTabPlay();
    // The tab switch gets 0.3 s before the button is raised, about half a second after the start
    // in all.
    co_await WaitForSeconds(0.3f);
    if (btnTabUpgrade)
        Raise(btnTabUpgrade->gameObject());
}

Routine TutorialUnlock::PlayTutUpgradeSelectShip() {
    co_await WaitForSeconds(0.5f);
    if (btnTabUpgrade)
        Lower(btnTabUpgrade->gameObject());
    // The cell is looked up only after the wait, which gives the list time to fill.
    Raise(FirstShipCell());
}

Routine TutorialUnlock::PlayTutPressUpgrade() {
    co_await NextFrame();
    // Finds the cell by position again, so it lowers the one raised before only if the list's
    // first entry is unchanged.
    Lower(FirstShipCell());
    Raise(GameObject::Find("btn_up"));
}
