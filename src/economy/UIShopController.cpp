/*
 * Fills a list with booster amounts and prices, sells single boosters for gold and switches
 * between two lists. Start fills the rows once and then opens the first list. Rows and purchases
 * both go by the position in the configured booster list, so the row order in the layout has to
 * match it.
 */
#include "economy/UIShopController.h"

#include "core/OutGameSound.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "economy/GachaController.h"
#include "online/analytics/AnalyticDataCollector.h"
#include "progression/tutorials/TutorialUnlock.h"
#include "state/CheckLiveTime.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

#include <fmt/format.h>

using namespace engine;

void UIShopController::OnEnable() {
    AnalyticDataCollector::EnterShop();
}

void UIShopController::Start() {
    LoadContentBooster();
    CheckLiveTime* live = CheckLiveTime::Instance();
    // Opening the shop completes its unlock tutorial, provided that this progression step is the
    // one being shown.
    if (live && live->IsShowTutProgression(UNLOCK_PROGRESS::UNLOCK_SHOP))
        if (TutorialUnlock* tut = TutorialUnlock::Instance())
            tut->EndTutUnlockShop();
    ShowTabFirst_OnClick();
}

void UIShopController::OnDisable() {
    BaseLayer::OnDisable();
    AnalyticDataCollector::ExitShop();
}

void UIShopController::Update() {
    BaseLayer::Update();
    GachaController::BackToPlay();
}

void UIShopController::LoadContentBooster() {
    if (!listViewBooster)
        return;
    const auto& boosters = UIConfig::Instance().GetBoostConfig().GetListBooster();
    Transform* rows = listViewBooster->transform();
    // Stops at the shorter of the two lists: surplus rows keep the text of the layout, and surplus
    // boosters get no row.
    for (int i = 0; i < rows->childCount() && i < static_cast<int>(boosters.size()); ++i) {
        Transform* row = rows->GetChild(i);
        if (auto* amount =
                row->childCount() > 0 ? row->GetChild(0)->gameObject()->GetComponent<Text>() : nullptr)
            amount->setText("x1");
        if (row->childCount() > 2 && row->GetChild(2)->childCount() > 0)
            if (auto* price = row->GetChild(2)->GetChild(0)->gameObject()->GetComponent<Text>())
                price->setText(fmt::format("{}", boosters[i].price));
    }
}

void UIShopController::BuyBoost_OnClick(int id) {
    const auto& boosters = UIConfig::Instance().GetBoostConfig().GetListBooster();
    GameData* data = GameData::Instance();
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    // A bad id, or a missing save or player, ends the click before any money is touched.
    if (id < 0 || id >= static_cast<int>(boosters.size()) || !data || !data->dataKeeper || !player)
        return;
    const BoosterConfig& row = boosters[id];
    DataKeeper& keeper = *data->dataKeeper;
    // A price equal to the gold held is accepted; a dearer one does not reach the wallet at all.
    if (keeper.Gold() < row.price)
        return;
    // Paid first: the booster comes only once the wallet took the price.
    if (!player->AddGold(-row.price, true))
        return;
    switch (row.type) {
    case BOOSTER_TYPE::SHIELD:
        keeper.AddBoosterShield(1);
        break;
    case BOOSTER_TYPE::OVERLOAD:
        keeper.AddBoosterOverload(1);
        break;
    case BOOSTER_TYPE::GUN:
        keeper.AddBoosterGun(1);
        break;
    }
}

void UIShopController::ShowTabBooster_OnClick() {
    // Visibility is switched on the parents of the lists, so whatever frames a list appears and
    // goes with it. The button of the open tab stays unpressable until the other tab is opened.
    if (listViewBooster && listViewBooster->transform()->parent())
        listViewBooster->transform()->parent()->gameObject()->SetActive(true);
    if (listViewFirst && listViewFirst->transform()->parent())
        listViewFirst->transform()->parent()->gameObject()->SetActive(false);
    if (btnTabBooster)
        btnTabBooster->interactable = false;
    if (btnTabFirst)
        btnTabFirst->interactable = true;
}

void UIShopController::ShowTabFirst_OnClick() {
    if (listViewFirst && listViewFirst->transform()->parent())
        listViewFirst->transform()->parent()->gameObject()->SetActive(true);
    if (listViewBooster && listViewBooster->transform()->parent())
        listViewBooster->transform()->parent()->gameObject()->SetActive(false);
    if (btnTabBooster)
        btnTabBooster->interactable = true;
    if (btnTabFirst)
        btnTabFirst->interactable = false;
}

void UIShopController::ClosePopupShop_OnClick() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
    // Kept as the last step, because the manager takes this very layer down and its members should
    // not be used afterwards.
    if (LayerManager* manager = LayerManager::instance())
        manager->RemoveLayer<UIShopController>();
}
