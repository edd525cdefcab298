/*
 * Runs the pilot-training tab: a click on a cell selects a rank, ItemOnClick redraws the detail
 * for it, and Learn_OnClick buys it with training cards. The selection lives in curTrainingType,
 * curLevel and cardRequire, which ItemOnClick writes and Learn_OnClick reads, so a selection must
 * come before a purchase. Learned levels and the card count are read afresh from the DataKeeper on
 * each redraw. A language change, a purchase and re-enabling the tab all repeat ItemOnClick with
 * the stored selection.
 */
#include "progression/training/TabPilotTraining.h"

#include "core/EventDispatcher.h"
#include "core/LocalizationManager.h"
#include "core/UILocalization.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "progression/buffs/BuffTooltip.h"
#include "progression/training/ItemPilotTraining.h"
#include "progression/tutorials/TutFocusController.h"
#include "shell/Tooltip.h"

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/tween/Tweens.h"

#include <fmt/format.h>

using namespace engine;

namespace {
// Falls back to the key itself when there is no UILocalization, so a label still shows something.
std::string Localized(const std::string& key, Text* style = nullptr) {
    UILocalization* words = UILocalization::Instance();
    return words ? words->GetLocalizedValue(key, style) : key;
}

void Paint(const Ref<Text>& text, const std::string& value, Color color) {
    if (!text)
        return;
    text->setText(value);
    text->color = color;
}
} // namespace

int TabPilotTraining::GetLevelPilotTraining(TRANING_TYPE type) {
    // Without a keeper the level is 0, which makes rank 1 the next one to learn in every training.
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper)
        return 0;
    switch (type) {
    case TRANING_TYPE::PILOT_GUN:
        return keeper->GetGunUpgradeLevel();
    case TRANING_TYPE::PILOT_OVERLOAD:
        return keeper->GetOverloadLevel();
    case TRANING_TYPE::PILOT_SHIELD:
        return keeper->GetShieldLevel();
    case TRANING_TYPE::PILOT_MISSILE:
        return keeper->GetMissileLevel();
    case TRANING_TYPE::PILOT_WEALTH:
        return keeper->GetWealthLevel();
    }
    return 0;
}

void TabPilotTraining::Start() {
    Ref<TabPilotTraining> self = this;
    // The type and rank are read from the cell at click time, so they may still be assigned after
    // this registration. Both refs are tested first because the button can hold the callback
    // longer than either object lives.
    for (ItemPilotTraining* cell : gameObject()->GetComponentsInChildren<ItemPilotTraining>(true))
        if (auto* button = cell->GetComponent<Button>())
            button->onClick.AddListener([self, ref = Ref<ItemPilotTraining>(cell)] {
                if (!self || !ref)
                    return;
                self->ItemOnClick(ref->tranining_type, ref->levelPilot);
                self->MoveFrameTo(ref->gameObject());
            });
    // Texts set from code have to be looked up again after a language change; repeating the
    // current selection does that for the whole detail.
    EventDispatcher::Instance()->RegisterListener(
        EventID::CHANGE_LANG, EventDispatcher::Callback(this, "lang", [self](const std::any&) {
            if (self)
                self->ItemOnClick(self->curTrainingType, self->curLevel);
        }));
    if (areaToolTip)
        if (auto* press = areaToolTip->GetComponent<BuffTooltip>())
            press->SetDelegateEvent(
                [self](int id) {
                    if (self)
                        self->ShowToolTip(id);
                },
                [self](int id) {
                    if (self)
                        self->HideToolTip(id);
                },
                0);
    // Fills the detail at once, but the frame is parked far away at 5000, 5000 until
    // FirstSelectLater moves it to firstCell 0.1 seconds later.
    ItemOnClick(TRANING_TYPE::PILOT_GUN, 1);
    if (img_select_training)
        img_select_training->transform()->setPosition({5000, 5000, 0});
    StartRoutine(FirstSelectLater());
    // Set last, so that OnEnable skips its redraw until Start has made the first selection.
    isLoaded = true;
}

// Levels and cards may have changed while the tab was hidden, so the detail is redrawn. The frame
// is not moved, since the selection is the same.
void TabPilotTraining::OnEnable() {
    if (isLoaded)
        ItemOnClick(curTrainingType, curLevel);
}

// The tooltip is hidden here because its delayed hiding is only asked for when the press on the
// area ends.
void TabPilotTraining::OnDisable() {
    if (toolTip)
        toolTip->gameObject()->SetActive(false);
}

Routine TabPilotTraining::FirstSelectLater() {
    co_await WaitForSeconds(kFirstSelectDelay);
    SetFirstSelect();
}

void TabPilotTraining::SetFirstSelect() {
    MoveFrameTo(firstCell.get());
}

// Copies the position once, so the frame follows later movement only through a parent it shares
// with the cell.
void TabPilotTraining::MoveFrameTo(GameObject* cell) {
    if (img_select_training && cell)
        img_select_training->transform()->setPosition(cell->transform()->position());
}

// Makes a rank the current selection and redraws the detail in one of two states, locked or
// learned. It changes no saved data, so it can be repeated at will to refresh the view.
void TabPilotTraining::ItemOnClick(TRANING_TYPE type, int levelSelect) {
    curTrainingType = type;
    curLevel = levelSelect;
    int learned = GetLevelPilotTraining(type);
    const PilotTraningConfig* row =
        UIConfig::Instance().GetPilotTrainingConfig().GetTrainingConfig(type, levelSelect);
    // Kept for Learn_OnClick, which spends exactly this amount. A rank with no config row costs 0.
    cardRequire = row ? row->cardRequire : 0;
    DataKeeper* keeper = GameData::Keeper();
    int cards = keeper ? keeper->TrainingCardAmount() : 0;
    if (learned < levelSelect) {
        // Ranks are learned in order. At level 1, rank 2 is next and shows the button, while rank
        // 3 hides it and shows the red note about the previous rank.
        bool next = levelSelect == learned + 1;
        // Too few cards leave the button visible but not clickable, with title and cost in red.
        // Having 5 cards for a cost of 5 is enough.
        bool affordable = cards >= cardRequire;
        Color cost = affordable ? Color::white() : kRed;
        Paint(txt_card_require, std::to_string(cardRequire), cost);
        if (btnLearn) {
            btnLearn->gameObject()->SetActive(next);
            btnLearn->interactable = affordable;
        }
        if (txt_title_btn_learn) {
            txt_title_btn_learn->setText(Localized("txt_title_btn_learn", txt_title_btn_learn.get()));
            txt_title_btn_learn->color = cost;
        }
        if (txt_status_learned) {
            txt_status_learned->gameObject()->SetActive(!next);
            if (!next)
                Paint(txt_status_learned,
                      Localized("txt_pilot_note_learn_previous", txt_status_learned.get()), kRed);
        }
        if (row && img_cur_card)
            img_cur_card->setSprite(row->spItemDeActive);
        if (row && img_cur_slot_card)
            img_cur_slot_card->setSprite(row->spSlotDeActive);
    } else {
        // The title and cost are left as they were, since they sit under the button that is hidden
        // here.
        if (btnLearn)
            btnLearn->gameObject()->SetActive(false);
        if (txt_status_learned) {
            txt_status_learned->gameObject()->SetActive(true);
            Paint(txt_status_learned, Localized("txt_pilot_note_learn", txt_status_learned.get()), kGreen);
        }
        if (row && img_cur_card)
            img_cur_card->setSprite(row->spItemActive);
        if (row && img_cur_slot_card)
            img_cur_slot_card->setSprite(row->spSlotActive);
    }
    if (txt_sum_card)
        txt_sum_card->setText(std::to_string(cards));
    if (row && txt_desc_training)
        txt_desc_training->setText(Localized(row->descTraining, txt_desc_training.get()));
    // The localized name is used as a format string, and the selected rank is its argument.
    if (row && txt_name_training)
        txt_name_training->setText(Localization::LocalizationManager::Format(
            Localized(row->nameTraining, txt_name_training.get()), levelSelect));
}

// Raises the selected training by one level, then redraws. It relies on ItemOnClick having offered
// the button only for the next rank and enabled it only when the cards suffice.
void TabPilotTraining::Learn_OnClick() {
    if (pilotTrainingTutFocusController)
        pilotTrainingTutFocusController->ChangeTutorialStep();
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper)
        return;
    switch (curTrainingType) {
    case TRANING_TYPE::PILOT_GUN:
        keeper->GunUpgradeLevelUp(cardRequire);
        break;
    case TRANING_TYPE::PILOT_OVERLOAD:
        keeper->OverloadLevelUp(cardRequire);
        break;
    case TRANING_TYPE::PILOT_SHIELD:
        keeper->ShieldLevelUp(cardRequire);
        break;
    case TRANING_TYPE::PILOT_MISSILE:
        keeper->MissileLevelUp(cardRequire);
        break;
    case TRANING_TYPE::PILOT_WEALTH:
        keeper->WealthLevelUp(cardRequire);
        break;
    }
    // All cells are redrawn, because one purchase opens a cell, moves the next-rank mark and may
    // colour the line drawn by the row's first cell.
    for (ItemPilotTraining* cell : gameObject()->GetComponentsInChildren<ItemPilotTraining>(true))
        cell->UpdateUI();
    // The selection stays on the rank just bought, so the detail changes from the Learn button to
    // the learned note, with the new card count.
    ItemOnClick(curTrainingType, curLevel);
    if (aniLearning) {
        aniLearning->SetActive(true);
        aniLearning->transform()->setLocalScale({0.6f, 0.6f, 1});
        // Two yoyo loops grow the flash from 0.6 to 1.2 and shrink it back, 0.3 seconds each way,
        // so it is hidden after 0.6 seconds.
        Tweens::Scale(aniLearning->transform(), 1.2f, 0.3f)
            .SetLoops(2, LoopType::Yoyo)
            .OnComplete([ani = aniLearning] {
                if (ani)
                    ani->SetActive(false);
            });
    }
}

void TabPilotTraining::ShowToolTip(int) {
    // The tooltip is created on first use and then reused; if its template cannot be loaded,
    // nothing is shown.
    if (!toolTip)
        if (const Template* source = Templates::Load(toolTipTemplate)) {
            toolTip = Instantiate(*source, transform())->GetComponent<Tooltip>();
            if (toolTip)
                toolTip->SetHideTouchOut();
        }
    if (!toolTip)
        return;
    toolTip->SetContent(Localized("txt_pilot_tooltip", toolTip->TextContent()));
    // The world point (0, 2) through the main camera, where UI objects keep screen positions.
    Vector2 at = Canvas::WorldToScreen({0, 2, 0});
    toolTip->Show({at.x, at.y, 0});
}

void TabPilotTraining::HideToolTip(int) {
    if (toolTip)
        toolTip->SetDelayHide(kTooltipHideDelay);
}
