/*
 * Reports entering and leaving the gacha layer to analytics and polls the Back key every frame.
 */
#include "economy/GachaController.h"

#include "economy/LootBox.h"
#include "online/analytics/AnalyticDataCollector.h"
#include "shell/HomeNavigator.h"
#include "shell/widgets/BackKey.h"

void GachaController::OnEnable() {
    AnalyticDataCollector::EnterGacha();
}

void GachaController::Start() {
    listPack.clear();
    listRewardBox.clear();
}

void GachaController::OnDisable() {
    // The base class needs its own OnDisable and Update calls, since these overrides replace them.
    BaseLayer::OnDisable();
    AnalyticDataCollector::ExitGacha();
}

void GachaController::BackToPlay() {
    if (!BackKey::Down())
        return;
    // While one of these is open, Back must not also switch the tab underneath it.
    for (const char* open : {"Tab_Setting", "PopupAnnouncement", "PopupUserInfor"})
        if (BackKey::IsOpen(open))
            return;
    if (HomeNavigator* navigator = HomeNavigator::Current())
        navigator->SwitchTab(TAB_TYPE::TAB_PLAY);
}

void GachaController::Update() {
    BaseLayer::Update();
    BackToPlay();
}
