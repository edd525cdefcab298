#include "progression/QuestDataCollection.h"

#include "core/QuestEventDispatcher.h"

#include <any>

void QuestDataCollection::SpendGold(float val) {
    QuestEventDispatcher::Instance()->PostEvent(EventID::NOTI_SPEND_GOLD, val);
}

void QuestDataCollection::SpendCrystal(float val) {
    QuestEventDispatcher::Instance()->PostEvent(EventID::NOTI_SPEND_CRYSTAL, val);
}

void QuestDataCollection::UpgradeShip() {
    QuestEventDispatcher::Instance()->PostEvent(EventID::NOTI_UPGRADE, std::any());
}

void QuestDataCollection::EvolveShip() {
    QuestEventDispatcher::Instance()->PostEvent(EventID::NOTI_EVOLVE, std::any());
}
