/*
 * Fills a quest row from its quest, picks the buttons and sprites that fit the quest's state, and
 * carries a claim from the click to the saved store. SetContentView comes first, since the other
 * steps work on the quest it stores. A claim runs through CLaim_OnClick, ShowEffClaim, Grant and
 * SetNextStatusQuestClaimed in that order, and the last of them has the tab redraw or drops the
 * row. The daily gift joins the same path: its popup marks the row, and the next OnEnable starts
 * the claim without a click. A video row also polls its cool-down from Update.
 */
#include "progression/quests/ItemQuest.h"

#include "core/OutGameSound.h"
#include "core/Static.h"
#include "core/UILocalization.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "data/types/QuestConditions.h"
#include "online/platform/AdsManager.h"
#include "progression/buffs/BuffTooltip.h"
#include "progression/dailygift/PopupDailyGift.h"
#include "progression/quests/IQuest.h"
#include "progression/quests/IQuestMNG.h"
#include "progression/quests/QuestDescription.h"
#include "progression/quests/QuestKeeper.h"
#include "progression/tutorials/TutFocusController.h"
#include "shell/HomeNavigator.h"
#include "shell/LayerManager.h"
#include "shell/effects/ChangeSlotItemEffectClaim.h"
#include "shell/widgets/ScreenOffset.h"
#include "state/CheckLiveTime.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/tween/Tweens.h"

#include <optional>

using namespace engine;

namespace {
// A part that is not set is skipped, so a row may lack widgets. Overload resolution prefers this
// plain function to the template below for a Ref<GameObject>.
void Show(const Ref<GameObject>& object, bool show) {
    if (object)
        object->SetActive(show);
}
// Switches the whole object that holds the component, so its children go with it.
template <typename T> void Show(const Ref<T>& component, bool show) {
    if (component)
        component->gameObject()->SetActive(show);
}

// Falls back to the key itself while there is no localization, so a label is not left blank.
std::string ItemQuestLocalized(std::string_view key, Text* style = nullptr) {
    UILocalization* words = UILocalization::Instance();
    return words ? words->GetLocalizedValue(key, style) : std::string(key);
}

QuestKeeper* ItemQuestStore() {
    GameData* data = GameData::Instance();
    return data ? data->questKeeper.get() : nullptr;
}

// The feature a quest's go button leads to, when it can be locked.
std::optional<UNLOCK_PROGRESS> LockingFeature(const std::string& condition) {
    // Several conditions can lead to one feature: SPEND_GOLD and UPGRADE both wait for
    // UNLOCK_UPGRADESHIP. A condition not named here yields nullopt, and its go button is never
    // locked.
    if (condition == "PASS_WAVE_X_ENDLESS")
        return UNLOCK_PROGRESS::UNLOCK_ENDLESS;
    if (condition == "SPEND_CRYSTAL")
        return UNLOCK_PROGRESS::UNLOCK_GACHA;
    if (condition == "SPEND_GOLD" || condition == "UPGRADE")
        return UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP;
    return std::nullopt;
}

// The limit itself still counts as cooling down, as in CheckTimeAds; the two must agree, or
// StartCountTimeAds would end while the button is still off. Without a keeper nothing is cooling
// down.
bool AdsCoolingDown() {
    DataKeeper* keeper = GameData::Keeper();
    return keeper && keeper->TimesSinceLastWatchAdsQuest() <= Static::resetAdsQuestTime;
}
} // namespace

void ItemQuest::OnEnable() {
    // The gift was taken while the popup was up; the claim waits until the row is enabled again.
    if (isReceivedDailyGift)
        StartRoutine(DelayRemoveQuestDailyGift());
}

void ItemQuest::OnDisable() {
    // Leaving within the claim effect: the grant and the rung change of that claim do not happen.
    if (isShowEffectClaimed) {
        // Cleared before the call, so one interrupted claim takes this branch once.
        isShowEffectClaimed = false;
        SetNextStatusQuestClaimed();
    }
}

void ItemQuest::Update() {
    // Set by SetContentView for quests of type ADS; the other rows do no work per frame.
    if (!isCheckTimeAds)
        return;
    countTime += Time::deltaTime();
    // Refreshes about twice a second instead of each frame. A negative count refreshes at once and
    // is put back to 0.
    if (countTime > kAdsRefreshSeconds || countTime < 0) {
        CheckTimeAds();
        countTime = 0;
    }
}

// Takes shared ownership of the quest and redraws the whole row from it, so it can be called again
// on a row in use. A null quest is stored, but the widgets keep what they showed.
void ItemQuest::SetContentView(std::shared_ptr<IQuest> quest) {
    quest2 = std::move(quest);
    if (!quest2)
        return;
    IQuest& q = *quest2;
    // Achievements use one key for title and description, so the title takes the same arguments and
    // says it once: the line below it stays empty.
    if (lb_quest_name)
        lb_quest_name->setText(QuestDescription::Of(q, q.name));
    if (lb_decs) {
        // The returned text is dropped: the call is made for the label passed along, and the text
        // with the quest's arguments is set on the next line.
        ItemQuestLocalized(q.description, lb_decs.get());
        lb_decs->setText(q.name == q.description ? std::string() : QuestDescription::Of(q));
    }
    if (lb_progress)
        lb_progress->setText(QuestDescription::Number(q.curProgress) + "/" +
                             QuestDescription::Number(q.sumValQuest));
    int amount = static_cast<int>(q.sumReward);
    if (lb_reward) {
        // A reward amount of 0 hides the number and leaves the icon alone.
        lb_reward->setText(Static::FormatNumberAddChar(amount, ",", 999999999));
        Show(lb_reward, amount != 0);
    }
    const ItemConfig& items = UIConfig::Instance().GetItemConfig();
    if (img_reward)
        img_reward->setSprite(items.GetSpriteItemWithName(q.reward));
    if (img_bg_reward)
        img_bg_reward->setSprite(items.GetSpriteBgItem(q.reward));
    // The video action belongs to the row, not the quest. It holds a Ref and tests it, because the
    // function may be called after the row is gone.
    if (q.strCondition == "VIDEO_ADS")
        _act = [ref = Ref<ItemQuest>(this)] {
            if (ref)
                ref->WatchVideo();
        };
    else
        _act = q.act;
    CheckToShowOpenQuest();
    SetViewStatus();
    // The timer goes by the quest's type, while the watch button and its action go by the
    // condition VIDEO_ADS, so a video quest needs both strings.
    isCheckTimeAds = q.strTypeQuest == "ADS";
    if (!isCheckTimeAds)
        Show(fxQuestAds, false);
    Show(pieceImg, items.dicItemPieceShip.count(q.reward) > 0);
}

void ItemQuest::SetEnbleTut(bool enble) {
    Show(dailyQuestTutFocusController, enble);
    Show(achievementTutFocusController, enble);
}

// Disables the go button while its feature is locked and lets a press explain why. The delegate is
// removed once the feature opens; otherwise an unlocked button would still raise the tooltip.
void ItemQuest::CheckToShowOpenQuest() {
    if (!btnDoing || !quest2)
        return;
    auto* press = btnDoing->GetComponent<BuffTooltip>();
    std::optional<UNLOCK_PROGRESS> feature = LockingFeature(quest2->strCondition);
    CheckLiveTime* ticker = CheckLiveTime::Instance();
    // Without a ticker a feature that can be locked counts as locked. When locked is true, feature
    // holds a value, which is what allows the dereference in the capture below.
    bool locked = feature && !(ticker ? ticker->IsUnlockProgression(*feature) : false);
    btnDoing->interactable = !locked;
    if (!press)
        return;
    if (!locked) {
        press->RemoveDelegate();
        return;
    }
    Ref<Button> go = btnDoing;
    press->SetDelegateEvent(
        [go, unlock = *feature](int) {
            // The tab is looked up at press time and the button is held as a Ref, since either may
            // be gone by then.
            IQuestMNG* tab = IQuestMNG::Instance();
            if (!tab || !go)
                return;
            std::string text = HomeNavigator::GetToolTipContentProgression(unlock, tab->TextToolTip());
            tab->ShowToolTipNotActiveQuest(go->transform()->position() + ScreenOffset::Of({0, 1.7f}), text);
        },
        nullptr, 0);
}

// Sets the sprites shared by the open and finished states. It hides the overlay and the completed
// text only for an unfinished quest; callers passing true set those two themselves.
void ItemQuest::SetLook(bool finished) {
    if (img_bg_item_quest)
        img_bg_item_quest->setSprite(finished ? spBgFinish : spBgUnFinish);
    if (progressQuest) {
        // The bar is found by position: child 0 is the background, and the first child of child 1
        // is the fill. Reordering the slider's children would put the sprites on the wrong images.
        Transform* bar = progressQuest->transform();
        if (bar->childCount() > 0)
            if (auto* back = bar->GetChild(0)->gameObject()->GetComponent<Image>())
                back->setSprite(finished ? spBGComplete : spBGIncomplete);
        if (bar->childCount() > 1 && bar->GetChild(1)->childCount() > 0)
            if (auto* fill = bar->GetChild(1)->GetChild(0)->gameObject()->GetComponent<Image>())
                fill->setSprite(finished ? spSliderComplete : spSliderInComplete);
    }
    Show(img_stick_finish, false);
    if (!finished) {
        Show(img_hover_done, false);
        Show(txt_completed, false);
    }
}

void ItemQuest::SetBar(float value) {
    if (progressQuest)
        progressQuest->setValue(value);
}

// Chooses the look by the first match: LOGIN, used up, finished, then in progress. Used up is
// tested before finished because a quest can carry both flags, as the check in Grant shows, and it
// must not offer a claim again.
void ItemQuest::SetViewStatus() {
    if (!quest2)
        return;
    IQuest& q = *quest2;
    // Takes a value for all five buttons, so no button of an earlier state stays visible.
    auto buttons = [this](bool claim, bool go, bool watch, bool open, bool placeholder) {
        Show(btn_claim, claim);
        Show(btnDoing, go);
        Show(btnWatchAds, watch);
        Show(btn_open, open);
        Show(btn_claim_disabled, placeholder);
    };
    if (q.strTypeQuest == "LOGIN") {
        buttons(false, false, false, true, false);
        SetLook(true);
        Show(img_hover_done, false);
        Show(txt_completed, false);
        if (lb_progress)
            lb_progress->setText("1/1");
        SetBar(1);
    } else if (q.isFinishAll) {
        // A used-up quest has no button. It keeps the unfinished sprites with a full bar, under
        // the done overlay.
        buttons(false, false, false, false, false);
        if (img_bg_item_quest)
            img_bg_item_quest->setSprite(spBgUnFinish);
        if (progressQuest && progressQuest->transform()->childCount() > 1 &&
            progressQuest->transform()->GetChild(1)->childCount() > 0)
            if (auto* fill =
                    progressQuest->transform()->GetChild(1)->GetChild(0)->gameObject()->GetComponent<Image>())
                fill->setSprite(spSliderInComplete);
        Show(img_hover_done, true);
        Show(txt_completed, true);
        Show(img_stick_finish, true);
        SetBar(1);
    } else if (q.isFinish) {
        buttons(true, false, false, false, false);
        SetLook(true);
        Show(img_hover_done, false);
        Show(txt_completed, false);
        // Replaces the "progress/target" text written by SetContentView; the states that don't set
        // the label keep that text.
        if (lb_progress)
            lb_progress->setText(ItemQuestLocalized("txt_completed", lb_progress.get()));
        SetBar(1);
    } else {
        bool video = q.strCondition == "VIDEO_ADS";
        bool achievement = QuestConditions::IsAchievement(q.strCondition);
        // An unfinished achievement gets the disabled claim button in place of a go button.
        buttons(false, !video && !achievement, video, false, achievement);
        SetLook(false);
        // A target of 0 or less reads as reached, never as a division by zero.
        SetBar(q.sumValQuest > 0 ? q.curProgress / q.sumValQuest : 1);
    }
}

void ItemQuest::CLaim_OnClick() {
    // isClaimed turns away a second click during the effect, which would otherwise start a second
    // grant.
    if (isClaimed || !quest2)
        return;
    isClaimed = true;
    if (achievementTutFocusController)
        achievementTutFocusController->ChangeTutorialStep();
    if (dailyQuestTutFocusController)
        dailyQuestTutFocusController->ChangeTutorialStep();
    OutGameSound* sound = OutGameSound::Instance();
    if (sound)
        sound->PlaySoundClaimGem();
    claimRoutine_ = StartRoutine(ShowEffClaim());
    if (sound)
        sound->PlaySoundClickButton();
    if (DataKeeper* keeper = GameData::Keeper()) {
        TutorialData entry = QuestConditions::IsAchievement(quest2->strCondition) ? TutorialData::Achievement
                                                                                  : TutorialData::DailyQuest;
        keeper->ChangeTutorialQueue(entry, false);
        keeper->AddTutorialSuccess(entry);
    }
}

// Spawns the effect for the reward, waits, then grants. A missing template or canvas costs only
// the picture: the wait and the grant still follow. After a daily gift both effect and wait are
// skipped.
Routine ItemQuest::ShowEffClaim() {
    isShowEffectClaimed = true;
    if (!isReceivedDailyGift) {
        ITEM_NAME reward = quest2->reward;
        std::string path =
            reward == ITEM_NAME::GOLD_SMALL_AMOUNT ? templateFxGold
            : reward == ITEM_NAME::CRYSTAL_SMALL_AMOUNT || reward == ITEM_NAME::CRYSTAL_MEDIUM_AMOUNT
                ? templateFxCrystal
                : templateFxClaimQuestMisc;
        GameObject* canvas = GameObject::Find("UICanvas");
        if (const Template* effect = Templates::Load(path); effect && canvas) {
            GameObject* fx = Instantiate(*effect, canvas->transform());
            // Starts the effect at the reward slot; without a slot it stays where it was
            // instantiated.
            if (slotReward)
                fx->transform()->setPosition(slotReward->transform()->position());
            // Only the shared effect needs its icon set, as it serves every reward that is neither
            // gold nor crystal.
            if (path == templateFxClaimQuestMisc && fx->transform()->childCount() > 0)
                if (auto* icon =
                        fx->transform()->GetChild(0)->gameObject()->GetComponent<ChangeSlotItemEffectClaim>())
                    icon->SetItemName(reward);
        }
        co_await WaitForSeconds(kClaimEffectSeconds);
    }
    // Cleared before Grant, so a row disabled by the redraw that follows is not taken for an
    // interrupted claim.
    isShowEffectClaimed = false;
    Grant();
}

void ItemQuest::Grant() {
    // Only a finished quest that is not used up pays out: a claim never grants before the check.
    hasNewNextQuest = false;
    // The reward is read before UpdateNewLevelContent, because the next rung can carry another
    // one. The result of that call tells SetNextStatusQuestClaimed whether a rung follows.
    if (quest2->isFinish && !quest2->isFinishAll) {
        if (UIPlayerInfor* player = UIPlayerInfor::Instance())
            player->AddReward(quest2->reward, static_cast<int>(quest2->sumReward));
        hasNewNextQuest = quest2->UpdateNewLevelContent();
    }
    SetNextStatusQuestClaimed();
}

// Ends a claim in one of three ways: a new rung redraws the tab and opens the row for its next
// claim, a LOGIN row shrinks and is removed, and another used-up quest is only redrawn. The store
// is saved after each of them.
void ItemQuest::SetNextStatusQuestClaimed() {
    IQuestMNG* tab = IQuestMNG::Instance();
    if (hasNewNextQuest) {
        if (tab)
            tab->UpdateUI();
        isClaimed = false;
    } else if (quest2 && quest2->strTypeQuest == "LOGIN") {
        Transform* body = transform()->childCount() > 0 ? transform()->GetChild(0) : transform();
        Ref<ItemQuest> self = this;
        // The tween outlives this call, so the row is held as a Ref and tested when it ends. The
        // save below does not wait for the removal.
        Tweens::Scale(body, 0.2f, 0.2f).OnComplete([self] {
            if (self)
                self->RemoveItem();
        });
    } else if (tab) {
        tab->UpdateUI();
    }
    if (QuestKeeper* store = ItemQuestStore())
        store->SaveQuest();
}

void ItemQuest::RemoveItem() {
    if (IQuestMNG* tab = IQuestMNG::Instance())
        tab->RemoveItemAt(idItem, quest_type);
}

void ItemQuest::Doing_OnClick() {
    // Calling an empty std::function throws, and a quest may have no action.
    if (_act)
        _act();
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
}

void ItemQuest::Open_OnClick() {
    if (!quest2 || quest2->strTypeQuest != "LOGIN")
        return;
    if (PopupDailyGift* gift = LayerManager::CreateLayer<PopupDailyGift>()) {
        gift->Show(LAYER_TYPE::OVERLAY_NAVIGATOR);
        Ref<ItemQuest> self = this;
        gift->actCallBackClaimed = [self] {
            if (self)
                self->OnDailyGiftClaimed();
        };
    }
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
}

// Marks the row for OnEnable and moves the quest forward. CheckStatus has to leave it finished, or
// DelayRemoveQuestDailyGift will not claim. The open button goes off so the popup can't be opened
// again meanwhile.
void ItemQuest::OnDailyGiftClaimed() {
    isReceivedDailyGift = true;
    if (btn_open)
        btn_open->interactable = false;
    quest2->curProgress += 1;
    quest2->CheckStatus();
}

void ItemQuest::WatchVideo() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads)
        return;
    Ref<ItemQuest> self = this;
    // The answer arrives later, when the row may have been rebuilt. An unwatched video changes
    // nothing; a watched one adds 1 and stamps the time that the cool-down counts from.
    ads->ShowRewardVideoAds([self](bool watched) {
        if (!watched || !self || !self->quest2)
            return;
        self->quest2->curProgress += 1;
        self->quest2->questFinishViewed = false;
        if (DataKeeper* keeper = GameData::Keeper())
            keeper->SetTimeWatchAdsQuest();
        if (IQuestMNG* tab = IQuestMNG::Instance())
            tab->UpdateUI();
    });
}

// Shows either the time left or the watch text. With a limit of 300 and 120 elapsed, the label
// gets 180 and the button is off; at exactly 300 it gets 0 and is still off, and at 301 the button
// opens.
void ItemQuest::CheckTimeAds() {
    DataKeeper* keeper = GameData::Keeper();
    if (!keeper || !btnWatchAds)
        return;
    int64_t since = keeper->TimesSinceLastWatchAdsQuest();
    Text* label = btnWatchAds->transform()->childCount() > 0
                      ? btnWatchAds->transform()->GetChild(0)->gameObject()->GetComponent<Text>()
                      : nullptr;
    if (since <= Static::resetAdsQuestTime) {
        if (label)
            label->setText(Static::FormatTime(Static::resetAdsQuestTime - since));
        btnWatchAds->interactable = false;
        Show(fxQuestAds, false);
    } else {
        if (label)
            label->setText(ItemQuestLocalized("txt_watch_ads", label));
        btnWatchAds->interactable = true;
        Show(fxQuestAds, true);
        if (quest2)
            quest2->questFinishViewed = true;
    }
}

Routine ItemQuest::StartCountTimeAds() {
    while (AdsCoolingDown()) {
        CheckTimeAds();
        co_await WaitForSeconds(1);
    }
    // The loop ends without having drawn the open state, so one more call turns the button on.
    CheckTimeAds();
}

// Claims through the same method as the button. If the row is enabled again later this runs again,
// and isClaimed turns the repeat away.
Routine ItemQuest::DelayRemoveQuestDailyGift() {
    co_await WaitForSeconds(kDailyGiftClaimDelay);
    if (quest2 && quest2->isFinish)
        CLaim_OnClick();
}
