#include "economy/CooldonwExistsTime.h"

#include "core/Static.h"
#include "data/GameData.h"

#include "engine/object/GameObject.h"

#include <optional>

namespace {

// The stamp the pack's time counts from; none for a pack kind without a time limit.
std::optional<int> Stamp(DataKeeper& keeper, TypeCrystalsPacks type) {
    switch (type) {
    case TypeCrystalsPacks::StarterPack:
        return keeper.GetStarterPackTime(false);
    case TypeCrystalsPacks::SurvivalKit:
        return keeper.GetSurvivalKitPackTime(false);
    case TypeCrystalsPacks::EnhancementPack:
        return keeper.GetEnhancementPackTime(false);
    case TypeCrystalsPacks::BravePack:
        return keeper.GetBravePackTime(false);
    case TypeCrystalsPacks::EvolvePackRareShip:
        return keeper.GetEvolveRareShipPackTime(false);
    case TypeCrystalsPacks::EvolvePackEpicShip:
        return keeper.GetEvolveEpicShipPackTime(false);
    default:
        return std::nullopt;
    }
}

// The starter pack is only hidden; the others are no longer offered, and an evolve pack forgets the
// ship it was made for.
void Withdraw(DataKeeper& keeper, TypeCrystalsPacks type) {
    switch (type) {
    case TypeCrystalsPacks::SurvivalKit:
        keeper.CheckCanOfferSurvivalKit(0);
        break;
    case TypeCrystalsPacks::EnhancementPack:
        keeper.CheckCanOfferEnhancement(0);
        break;
    case TypeCrystalsPacks::BravePack:
        keeper.CheckCanOfferBravePack(0);
        break;
    case TypeCrystalsPacks::EvolvePackRareShip:
        keeper.GetSetShipIdCurrentEvolveRarePack(-1);
        keeper.CheckCanOfferEvolveRare(0);
        break;
    case TypeCrystalsPacks::EvolvePackEpicShip:
        keeper.GetSetShipIdCurrentEvolveEpicPack(-1);
        keeper.CheckCanOfferEvolveEpic(0);
        break;
    default:
        break;
    }
}

} // namespace

void CooldonwExistsTime::Awake() {
    if (!text)
        text = GetComponent<engine::Text>();
}

void CooldonwExistsTime::Update() {
    ItemCrystalsPacksData* pack = itemCrystalsPacksData.get();
    GameData* data = GameData::Instance();
    // A hidden pack has been withdrawn already (or is not on show): nothing to count or to withdraw.
    if (!pack || !pack->gameObject()->activeSelf() || !data || !data->dataKeeper)
        return;
    DataKeeper& keeper = *data->dataKeeper;
    std::optional<int> stamp = Stamp(keeper, pack->typeCrystalsPacks);
    if (!stamp)
        return;
    int64_t remaining =
        *stamp + static_cast<int64_t>(pack->time_exists) * 3600 - Static::CurrentTimeInSecond();
    if (remaining > 0) {
        if (text)
            text->setText(Static::FormatTimeLong(remaining));
        return;
    }
    Withdraw(keeper, pack->typeCrystalsPacks);
    pack->gameObject()->SetActive(false);
    if (shopCrystalSupplyController)
        shopCrystalSupplyController();
}
