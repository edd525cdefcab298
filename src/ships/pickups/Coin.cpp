#include "ships/pickups/Coin.h"

#include "arena/MatchFace.h"
#include "core/EventDispatcher.h"
#include "data/GameData.h"
#include "data/save/DataKeeper.h"
#include "data/types/PlayEvents.h"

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
    MatchFace* match = MatchFace::Current();
    if (!match)
        return;
    match->AddCollectedGold(coinValue);
    EventDispatcher::Publish(GoldPicked{match->isEndless(), coinValue});
    // With the gold boost a coin is worth three times its value in all.
    GameData* data = GameData::Instance();
    if (data && data->dataKeeper && data->dataKeeper->GetBuffRemainTime("GOLD_BOOST") >= 1)
        match->AddCollectedGold(2 * coinValue);
    Announce("", "", "gold");
}
