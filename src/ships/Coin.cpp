#include "ships/Coin.h"

#include "core/EventDispatcher.h"
#include "data/GameData.h"
#include "data/save/DataKeeper.h"
#include "data/types/PlayEvents.h"
#include "match/GameController.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"

void Coin::Awake() {
    Item::Awake();
    animator = GetComponentInChildren<engine::Animator>(true);
}

void Coin::OnEnable() {
    // Coins start their spin at a random point so they do not turn in step.
    if (animator)
        animator->Play("Coin", engine::Random::value());
}

void Coin::ItemEffect() {
    GameController* match = GameController::Instance();
    if (!match)
        return;
    match->collectedGold += coinValue;
    EventDispatcher::Publish(GoldPicked{match->isEndless(), coinValue});
    // With the gold boost a coin is worth three times its value in all.
    GameData* data = GameData::Instance();
    if (data && data->dataKeeper && data->dataKeeper->GetBuffRemainTime("GOLD_BOOST") >= 1)
        match->collectedGold += 2 * coinValue;
    Announce("", "", "gold");
}
