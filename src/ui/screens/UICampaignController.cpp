/*
 * Builds the campaign map from the children of levelMap, where child i is level i + 1, and scrolls
 * it so that an aimed level comes to a resting place. Start measures that place, then sets stars,
 * locks and click callbacks; later enables only refresh the ship picture and the scroll. A click
 * on a level opens the confirm popup for it, and the ship button opens a chooser that calls back
 * to redraw the picture.
 */
#include "ui/screens/UICampaignController.h"

#include "core/EventDispatcher.h"
#include "core/OutGameSound.h"
#include "core/ui/UIButtonOnClickHover.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "online/analytics/AnalyticDataCollector.h"
#include "progression/tutorials/TutFocusController.h"
#include "state/UIPlayerInfor.h"
#include "ui/popups/PopupLevelConfirm.h"
#include "ui/popups/PopupSelectShip.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
Image* ImageOf(Transform* t) {
    return t ? t->GetComponent<Image>() : nullptr;
}

// A level button's ring is its child 1. With fewer than two children the result is null, which
// SetSprite ignores.
Image* RingOf(Transform* button) {
    return button->childCount() > 1 ? ImageOf(button->GetChild(1)) : nullptr;
}

void SetSprite(Image* image, const std::string& sprite) {
    if (image)
        image->setSprite(sprite);
}

std::string CampaignShipPreview() {
    UIPlayerInfor* play = UIPlayerInfor::Instance();
    int shipId = play ? play->CurrentChosenShip().shipId : 0;
    return UIConfig::Instance().GetUpgradeConfig().GetSpritePreShow(shipId);
}

void CampaignClick() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
}
} // namespace

// Loaded already here, since Start builds the map from the player's levels and stars.
void UICampaignController::Awake() {
    if (GameData* data = GameData::Instance())
        data->LoadData();
}

void UICampaignController::Start() {
    // The fifth level's first place would leave the aimed level under the mode bar on a tall map.
    pos4 = RestingPlace();
    InitLevelView();
    isContentLoaded = true;
}

// Before Start has run, pos4 is not measured yet, so an early enable must not scroll.
void UICampaignController::OnEnable() {
    if (isContentLoaded)
        UpdatePosition();
}

// Measured on the rect of the map's parent: centred across, and kRestingHeight of its height up
// from area.y. Without a map or a RectTransform parent it is the zero vector.
Vector3 UICampaignController::RestingPlace() const {
    auto* view = levelMap ? dynamic_cast<RectTransform*>(levelMap->parent()) : nullptr;
    if (!view)
        return {};
    view->Apply();
    Rect area = view->screenRect();
    return {area.center().x, area.y + area.height * kRestingHeight, 0};
}

// Only y moves. With a button at y 900 and a resting place at 300 the offset is 600, so a map at 0
// goes to -600 and carries the button to 300. A zero offset leaves the map where it is.
void UICampaignController::ScrollBy(Vector3 offset) {
    Tweens::MoveY(levelMap.get(), levelMap->position().y - offset.y, kScrollSeconds);
}

void UICampaignController::InitLevelView() {
    if (!levelMap)
        return;
    DataKeeper& keeper = *GameData::Keeper();
    int totalStars = keeper.TotalStar();
    int lastPlayed = keeper.LastPlayedLevel();
    int count = levelMap->childCount();
    Vector3 offset{};
    for (int i = 0; i < count; ++i) {
        Transform* button = levelMap->GetChild(i);
        if (!button->gameObject()->activeSelf())
            continue;
        int level = i + 1;
        SetStarLevel(button, level);
        // The last match wins, so the aim is the highest active level up to the last played one: 7
        // if level 7 was played last. If that was level 3 or lower, the offset stays zero and the
        // map does not move.
        if (level >= 4 && lastPlayed >= 4 && level <= lastPlayed)
            offset = button->position() - pos4;
    }
    if (lb_sumStars)
        lb_sumStars->setText(std::to_string(totalStars));
    if (img_ShipSelected)
        img_ShipSelected->setSprite(CampaignShipPreview());
    ScrollBy(offset);

    int open = keeper.GetMaxLevel();
    // Must run before the unlocking loop, because both cover the newest open level: with 5 open of
    // 8, levels 5 to 8 are locked here, then 1 to 5 are unlocked below. The max keeps GetChild
    // from getting -1 when nothing is open.
    for (int level = std::max(open, 1); level <= count; ++level) {
        Transform* button = levelMap->GetChild(level - 1);
        if (auto* b = button->GetComponent<Button>())
            b->setEnabled(false);
        SetSprite(RingOf(button), ringLocked);
        int index = level - 1;
        if (IsMiniBossLevel(index))
            SetLevelMiniBoss(button, false);
        else if (IsBossLevel(index))
            SetLevelBoss(button, false);
        else
            SetSprite(ImageOf(button), spLockLevel);
    }
    if (open <= 0)
        return;
    Ref<UICampaignController> self = this;
    for (int i = 0; i < count && i + 1 <= open; ++i) {
        Transform* button = levelMap->GetChild(i);
        if (auto* b = button->GetComponent<Button>())
            b->setEnabled(true);
        // An existing hover component is reused, so a button never gets a second one here.
        auto* hover = button->GetComponent<UIButtonOnClickHover>();
        if (!hover)
            hover = button->gameObject()->AddComponent<UIButtonOnClickHover>();
        // The callback is handed the level number, i + 1, not the child index, and does nothing
        // once the controller is gone.
        hover->SetButtonUpCallBack(
            [self](int level) {
                if (self)
                    self->Level_OnClick(level);
            },
            i + 1);
        if (IsMiniBossLevel(i)) {
            SetLevelMiniBoss(button, true);
        } else if (IsBossLevel(i)) {
            SetLevelBoss(button, true);
        } else {
            SetSprite(ImageOf(button), spUnlockLevel);
            SetSprite(RingOf(button), ringDefault);
        }
        // If more levels are open than the map has buttons, no index matches and no effect is
        // added.
        if (i == open - 1)
            AddNewestLevelEffect(button, i);
    }
}

void UICampaignController::AddNewestLevelEffect(Transform* button, int index) {
    const std::string& name = IsBossLevel(index)       ? fx_bossLevel
                              : IsMiniBossLevel(index) ? fx_minibossLevel
                                                       : fx_normalLevel;
    // A template that cannot be loaded just means no effect; the button itself is already set up.
    const Template* source = Templates::Load(name);
    if (!source)
        return;
    GameObject* effect = Instantiate(*source, button);
    if (IsBossLevel(index))
        effect->transform()->setLocalScale({kBossEffectScale, kBossEffectScale, 1});
}

// Aims differently from InitLevelView: at the first active level from 4 up without stars, or at
// the last button if all before it have some. With stars on 4 to 6 and none on 7, it aims at 7.
// Levels 1 to 3 are passed over even when they have no stars.
void UICampaignController::UpdatePosition() {
    if (!levelMap)
        return;
    DataKeeper& keeper = *GameData::Keeper();
    int count = levelMap->childCount();
    Vector3 offset{};
    for (int i = 0; i < count; ++i) {
        Transform* button = levelMap->GetChild(i);
        int level = i + 1;
        if (level < 4 || !button->gameObject()->activeSelf())
            continue;
        int stars = keeper.GetStarRatingByLevel(level);
        if (stars == 0 || i == count - 1) {
            offset = button->position() - pos4;
            break;
        }
    }
    UpdateUI();
    ScrollBy(offset);
}

// The star holder is child 0, and its children 1 to 3 are the stars; its own child 0 is left
// alone. A rating of 2 shows children 1 and 2 and hides 3.
void UICampaignController::SetStarLevel(Transform* btn_level, int level) {
    if (btn_level->childCount() < 1)
        return;
    Transform* holder = btn_level->GetChild(0);
    int stars = GameData::Keeper()->GetStarRatingByLevel(level);
    for (int k = 1; k <= 3 && k < holder->childCount(); ++k)
        holder->GetChild(k)->gameObject()->SetActive(stars >= k);
}

// The locked case leaves the ring alone, because InitLevelView has already given it ringLocked.
void UICampaignController::SetLevelBoss(Transform* levelButton, bool isUnlock) {
    if (isUnlock) {
        SetSprite(ImageOf(levelButton), spMarkBossUnlock);
        SetSprite(RingOf(levelButton), spRingBoss);
    } else {
        SetSprite(ImageOf(levelButton), spMarkBossLock);
    }
}

// A locked mini boss looks like an ordinary locked level; its own sprites appear only once it is
// open.
void UICampaignController::SetLevelMiniBoss(Transform* levelButton, bool isUnlock) {
    if (isUnlock) {
        SetSprite(ImageOf(levelButton), sprMiniBoss);
        SetSprite(RingOf(levelButton), sprMiniBossRing);
    } else {
        SetSprite(ImageOf(levelButton), spLockLevel);
    }
}

void UICampaignController::Level_OnClick(int level) {
    if (auto* confirm = PopupLevelConfirm::GetInstance()) {
        // The popup is given its level before it is shown.
        confirm->ShowStatus(level);
        confirm->Show(LAYER_TYPE::POPUP);
    }
    CampaignClick();
    AnalyticDataCollector::PickLevel();
    EventDispatcher::Instance()->PostEvent(EventID::NOTI_HIDE_TOOL_TIP, {});
}

void UICampaignController::SelectShip_Onclick() {
    if (auto* chooser = PopupSelectShip::GetInstance()) {
        Ref<UICampaignController> self = this;
        // The choice is made later, inside the popup, so the picture is redrawn through this
        // callback and not after Show.
        chooser->SetCallBackShipChoose([self] {
            if (self)
                self->UpdateUI();
        });
        chooser->Show(LAYER_TYPE::POPUP);
    }
    CampaignClick();
    // This is the key TabPlayMode::CheckTutUnlock tests before it runs the new-ship tutorial.
    GameData::Keeper()->SetFirstTimeProgression("HAS_NEW_SHIP");
    EventDispatcher::Instance()->PostEvent(EventID::NOTI_HIDE_TOOL_TIP, {});
    if (selectShipTutFocusController)
        selectShipTutFocusController->ChangeTutorialStep();
}

void UICampaignController::UpdateUI() {
    if (img_ShipSelected)
        img_ShipSelected->setSprite(CampaignShipPreview());
}
