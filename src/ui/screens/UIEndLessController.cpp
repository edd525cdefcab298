/*
 * Fills the endless tab from the chosen ship, the saved progress and the reward list, and keeps a
 * count-down to the reward reset ticking. LoadContent is the centre: Start, a later OnEnable, a
 * language change, the ship chooser's callback and an expired count-down each lead to it, and it
 * redraws the tab and restarts the count-down. isContentLoaded, set by Start after its first load,
 * keeps an earlier OnEnable from loading and tells OnDestroy whether there is a listener to
 * remove.
 */
#include "ui/screens/UIEndLessController.h"

#include "core/EventDispatcher.h"
#include "core/LocalizationManager.h"
#include "core/OutGameSound.h"
#include "core/Static.h"
#include "core/UILocalization.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "data/content/Formula.h"
#include "online/analytics/AnalyticDataCollector.h"
#include "progression/buffs/BuffTooltip.h"
#include "progression/tutorials/TutFocusController.h"
#include "shell/FaderScene.h"
#include "shell/Tooltip.h"
#include "shell/widgets/ScreenOffset.h"
#include "state/UIPlayerInfor.h"
#include "ui/popups/PopupSelectShip.h"
#include "ui/widgets/TimedTooltip.h"

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

#include <fmt/format.h>

using namespace engine;

namespace {
const ShipInfo& ChosenShip() {
    return UIPlayerInfor::Instance()->CurrentChosenShip();
}

std::string EndlessShipPreview() {
    return UIConfig::Instance().GetUpgradeConfig().GetSpritePreShow(ChosenShip().shipId);
}

// Null when the row has too few children or the child lacks the component, so a layout without
// that child skips the step instead of reading past the end.
template <typename T> T* ChildComponent(Transform* row, int index) {
    return index < row->childCount() ? row->GetChild(index)->GetComponent<T>() : nullptr;
}

void ShowChild(Transform* row, int index, bool show) {
    if (index < row->childCount())
        row->GetChild(index)->gameObject()->SetActive(show);
}

bool IsRandomReward(ITEM_NAME item) {
    return item == ITEM_NAME::RANDOM_EPIC_SHIP || item == ITEM_NAME::RANDOM_RARE_SHIP ||
           item == ITEM_NAME::PIECE;
}
} // namespace

void UIEndLessController::Start() {
    EventDispatcher::Instance()->RegisterListener(EventID::CHANGE_LANG,
                                                  {this, &UIEndLessController::OnChangeLanguage});
    LoadContent();
    isContentLoaded = true;
}

// HasInstance is asked first, so tearing down does not call on a dispatcher that is already gone.
void UIEndLessController::OnDestroy() {
    if (isContentLoaded && EventDispatcher::HasInstance())
        EventDispatcher::Instance()->RemoveListener(EventID::CHANGE_LANG,
                                                    {this, &UIEndLessController::OnChangeLanguage});
}

// LoadContent starts the count-down only while the object is active in the hierarchy, so coming
// back to the tab also sets it going again.
void UIEndLessController::OnEnable() {
    if (isContentLoaded)
        LoadContent();
    AnalyticDataCollector::PickModeEndless();
}

void UIEndLessController::LoadContent() {
    const ShipInfo& ship = ChosenShip();
    // Stays 1 when the ship has no row or the row is empty.
    float rarityMod = 1;
    if (auto* row = GameData::Instance()->ships.Find(ShipData::IdOf(ship.shipId)); row && *row)
        rarityMod = (*row)->rarityMod;
    if (lb_level)
        lb_level->setText(
            std::to_string(Formula::GetEndlessStartWaveNumber(ship.level, ship.evolve, rarityMod)));
    DataKeeper& keeper = *GameData::Keeper();
    if (lb_best_wave) {
        lb_best_wave->setText(Localization::LocalizationManager::Format(
            UILocalization::Instance()->GetLocalizedValue("txt_best_wave", lb_best_wave.get()),
            keeper.GetHighestEndlessPassedWave()));
    }
    if (img_ship_choose)
        img_ship_choose->setSprite(EndlessShipPreview());

    int received = keeper.NumEndlessRewardReceived();
    const auto& rewards = UIConfig::Instance().GetEndlessConfig().GetListReward();
    ItemConfig& items = UIConfig::Instance().GetItemConfig();
    Transform* rows = listViewReward ? listViewReward->transform() : nullptr;
    // Rows and rewards are paired by index, so the shorter list sets the count: with 7 rows and 5
    // rewards, rows 5 and 6 are left as they are.
    int count = rows ? std::min(rows->childCount(), static_cast<int>(rewards.size())) : 0;
    Ref<UIEndLessController> self = this;
    for (int i = 0; i < count; ++i) {
        Transform* row = rows->GetChild(i);
        const EndlessReward& record = rewards[i];
        if (auto* background = ChildComponent<Image>(row, 0)) {
            background->setSprite(items.GetSpriteBgItem(record.reward));
            if (auto* icon = ChildComponent<Image>(background->transform(), 0))
                icon->setSprite(items.GetSpriteItemWithName(record.reward));
        }
        // With 2 rewards received, rows 0 and 1 show the mark and row 2 does not.
        ShowChild(row, 1, i < received);
        if (auto* milestone = ChildComponent<Text>(row, 2))
            milestone->setText(std::to_string(kMilestoneStep * (i + 1)));
        bool random = IsRandomReward(record.reward);
        ShowChild(row, 5, random);
        // A count of 3 reads "x3" for random items and boosters, plain "3" for the rest.
        bool withX = random || record.reward == ITEM_NAME::RANDOM_BOOSTER;
        if (auto* amount = ChildComponent<Text>(row, 4))
            amount->setText((withX ? "x" : "") + std::to_string(record.sumReward));
        // The row's index goes along with the callback, because ShowRewardTooltip uses the id it
        // gets to find both the reward and the row.
        if (auto* press = row->GetComponent<BuffTooltip>())
            press->SetDelegateEvent(
                [self](int id) {
                    if (self)
                        self->ShowRewardTooltip(id);
                },
                nullptr, i);
    }

    // The old count-down is stopped before a new one starts; otherwise every reload would add
    // another routine writing the same text.
    StopRoutine(corCowndownTime);
    if (gameObject()->activeInHierarchy())
        corCowndownTime = StartRoutine(CowndownTimeResetReward());
}

void UIEndLessController::ShowRewardTooltip(int index) {
    const auto& rewards = UIConfig::Instance().GetEndlessConfig().GetListReward();
    Transform* rows = listViewReward ? listViewReward->transform() : nullptr;
    // The index must fit both lists, since the text comes from the reward and the position from
    // the row.
    if (!rows || index < 0 || index >= static_cast<int>(rewards.size()) || index >= rows->childCount())
        return;
    // Made on the first press and kept, so later presses move and refill the same box.
    if (!toolTip) {
        const Template* source = Templates::Load(objToolTip);
        if (!source)
            return;
        toolTip = Instantiate(*source, transform())->GetComponent<Tooltip>();
    }
    if (!toolTip)
        return;
    std::string text = UILocalization::Instance()->GetLocalizedValue(
        Static::GetTooltipTextby(rewards[index].reward), toolTip->TextContent());
    TimedTooltip::Show(toolTip.get(), rows->GetChild(index)->position() + ScreenOffset::Of({0, 3}), &text);
}

Routine UIEndLessController::CowndownTimeResetReward() {
    // Called for its effect, not its result: the keeper gets to update the reward day before the
    // loop reads its time.
    GameData::Keeper()->NumEndlessRewardReceived();
    while (true) {
        // Time left is the stored time plus one day minus now: stored 1000 and now 1600 give 86400
        // - 600 = 85800 seconds.
        int64_t remaining =
            GameData::Keeper()->GetEndlessRewardReceivedTime() - Static::CurrentTimeInSecond() + kDaySeconds;
        if (remaining > 0) {
            if (txt_time_cowndown)
                txt_time_cowndown->setText(Static::FormatTimeLong(remaining));
        } else {
            // Also below 0: a tick that skipped the exact second would otherwise freeze the text. The
            // reload starts a new reward day and a fresh count-down; this one ends at its next wait.
            GameData::Keeper()->NumEndlessRewardReceived();
            LoadContent();
        }
        co_await WaitForSeconds(1);
    }
}

void UIEndLessController::PlayEndless_OnClick() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
    AnalyticDataCollector::ExitMap();
    if (FaderScene* fader = FaderScene::Instance())
        fader->GotoScreen(SCREEN_NAME::ENDLESSPLAY);
    if (endlessTutFocusController)
        endlessTutFocusController->ChangeTutorialStep();
}

void UIEndLessController::ShowPopupSelectShip() {
    if (auto* chooser = PopupSelectShip::GetInstance()) {
        Ref<UIEndLessController> self = this;
        chooser->SetCallBackShipChoose([self] {
            if (self)
                self->UpdateUI();
        });
        chooser->Show(LAYER_TYPE::POPUP);
    }
}

// Runs after a ship is picked; the full reload is needed because the start wave depends on the
// ship's level, evolve and rarity.
void UIEndLessController::UpdateUI() {
    if (img_ship_choose)
        img_ship_choose->setSprite(EndlessShipPreview());
    LoadContent();
}
