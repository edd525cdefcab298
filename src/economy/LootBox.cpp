/*
 * Keeps a drawn set of rewards ready, sells it for crystals and then draws the next set. Start
 * fills the list and listens for balance changes, which run UpdateUI to set the open button.
 * OpenLootBox charges the player, hands out the list as it stands, shows it in a popup and refills
 * it. Listener registration and removal are paired in Start and OnDestroy.
 */
#include "economy/LootBox.h"

#include "core/EventDispatcher.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "data/types/PlayerEvents.h"
#include "economy/EconomyCalls.h"
#include "economy/PopupOpenBox.h"
#include "online/platform/AdsManager.h"
#include "shell/LayerManager.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/io/Log.h"
#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"

using namespace engine;
using EconomyCalls::Click;

namespace {
// Upper bounds for a roll from 0 to 99: 59 is COMMON, 60 to 89 is RARE, and 90 or more is EPIC.
constexpr int kCommonBelow = 60;
constexpr int kRareBelow = 90;
} // namespace

void LootBox::Start() {
    listRewardBox.clear();
    EventDispatcher::Instance()->RegisterListener(EventID::UpdateGoldAndRuby,
                                                  EventDispatcher::Callback(this, &LootBox::UpdateUI));
    if (g_Extent)
        g_Extent->SetActive(false);
    GenItemLootBox();
    UpdateUI();
}

void LootBox::OnDestroy() {
    EventDispatcher::Instance()->RemoveListener(EventID::UpdateGoldAndRuby,
                                                EventDispatcher::Callback(this, &LootBox::UpdateUI));
}

void LootBox::GenItemLootBox() {
    const LootBoxConfig& boxes = UIConfig::Instance().GetLootBoxConfig();
    listRewardBox.clear();
    for (int i = 0; i < kRewards; ++i) {
        int r = Random::Range(0, 100);
        ITEM_TYPE rarity = r < kCommonBelow ? ITEM_TYPE::COMMON
                           : r < kRareBelow ? ITEM_TYPE::RARE
                                            : ITEM_TYPE::EPIC;
        const std::vector<UIReward>& rows = rarity == ITEM_TYPE::EPIC   ? boxes.GetLootBoxEpic()
                                            : rarity == ITEM_TYPE::RARE ? boxes.GetLootBoxRare()
                                                                        : boxes.GetLootBoxCommon();
        // A skipped reward is not drawn again, so the list can end up shorter than kRewards.
        if (rows.empty()) {
            Log::Warning("loot box card: an empty reward list, one reward skipped");
            continue;
        }
        const UIReward& row = rows[Random::Range(0, static_cast<int>(rows.size()))];
        UIReward reward(row.itemReward, row.sumReward);
        // The reward is built from item and amount only; its rarity comes from the roll.
        reward.itemType = rarity;
        listRewardBox.push_back(reward);
        int amount = static_cast<int>(reward.sumReward);
        EventDispatcher::Publish(BoxRewardDrawn{rarity, reward.itemReward, amount});
    }
}

void LootBox::AddReward() {
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    if (!player)
        return;
    for (const UIReward& reward : listRewardBox)
        player->AddReward(reward.itemReward, EconomyCalls::GrantedAmount(reward));
}

void LootBox::UpdateUI(const std::any&) {
    isFree = false;
    DataKeeper* keeper = GameData::Keeper();
    if (btnOpen) {
        btnOpen->gameObject()->SetActive(true);
        // The button stays visible but can be pressed only with at least crystalCost crystals;
        // without a keeper it is disabled.
        btnOpen->interactable = keeper && keeper->Crystal() >= crystalCost;
        // GetChild(2) needs three children, hence the count check.
        if (btnOpen->transform()->childCount() > 2)
            if (auto* price = btnOpen->transform()->GetChild(2)->gameObject()->GetComponent<Text>())
                price->setText(std::to_string(crystalCost));
    }
    if (btn_watch)
        btn_watch->gameObject()->SetActive(false);
}

void LootBox::OpenLootBox() {
    DataKeeper* keeper = GameData::Keeper();
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    if (!keeper || !player)
        return;
    int paid = 0;
    if (isFree) {
        keeper->UseLootBox(0);
        UpdateUI();
    } else {
        // Pay first; a refused charge grants and draws nothing.
        if (!player->AddCrystal(-crystalCost))
            return;
        paid = crystalCost;
    }
    EventDispatcher::Publish(BoxesOpened{paid, 1, isFree, false});
    // Grants the list drawn before this open, so it must run before GenItemLootBox clears it.
    AddReward();
    if (PopupOpenBox* popup = LayerManager::CreateLayer<PopupOpenBox>()) {
        popup->SetContentOpenBox(listRewardBox, BOX_TYPE::CLASSIC_BOX);
        // The popup's button may be pressed after this card is gone, so the callback holds a Ref
        // and tests it. Another open goes through the whole method and pays again.
        Ref<LootBox> self = this;
        popup->SetActOpenAnother([self] {
            if (self)
                self->OpenLootBox();
        });
    }
    GenItemLootBox();
    Click();
}

void LootBox::WatchAds_OnClick() {
    Ref<LootBox> self = this;
    AdsManager* ads = AdsManager::Instance();
    if (!ads)
        return;
    ads->ShowRewardVideoAds([self](bool watched) {
        if (self && watched)
            self->OpenLootBox();
    });
}

void LootBox::SetHeight(float height) {
    // Only the height changes; the width is read back and kept.
    if (auto* rect = dynamic_cast<RectTransform*>(transform()))
        rect->setSizeDelta({rect->sizeDelta().x, height});
}

void LootBox::ShowDetail_OnClick() {
    // The height is chosen from the old flag, before the flip: a closed card (false) grows to 646
    // and then becomes true.
    SetHeight(isShowDetail ? HEIGHT_NORMAL : HEIGHT_DETAIL);
    isShowDetail = !isShowDetail;
    if (g_Extent)
        g_Extent->SetActive(isShowDetail);
    Click();
}

void LootBox::HideDetail() {
    SetHeight(HEIGHT_NORMAL);
    if (g_Extent)
        g_Extent->SetActive(false);
    isShowDetail = false;
    Click();
}
