#include "devtools/ConfigTestPanel.h"

#include "core/ItemName.h"
#include "data/GameData.h"
#include "data/types/ShipName.h"

#include "engine/formats/ParseNumber.h"
#include "engine/gui/InputField.h"
#include "engine/object/GameObject.h"

#include <algorithm>
#include <sstream>

using namespace engine;

namespace {
// Every piece item but the spare and the placeholder ones.
constexpr ITEM_NAME kPieces[] = {ITEM_NAME::VALIANT_PIECES, ITEM_NAME::SPITFIRE_PIECES,
                                 ITEM_NAME::REDTAIL_PIECES, ITEM_NAME::FIZARD_PIECES,
                                 ITEM_NAME::PROXIMO_PIECES, ITEM_NAME::TEMPEST_PIECES,
                                 ITEM_NAME::CORVUS_PIECES,  ITEM_NAME::CRYO_PIECES};

// The field's whole number, or nothing for an empty field or one that is no whole number.
std::optional<int> WholeNumber(const Ref<InputField>& field) {
    return field ? ParseNumber<int>(field->text()) : std::nullopt;
}

// Each comma-separated entry must be a whole number; nothing when one is not.
std::optional<std::vector<int>> NumberList(const std::string& text) {
    std::vector<int> numbers;
    std::stringstream entries(text);
    for (std::string entry; std::getline(entries, entry, ',');) {
        entry.erase(0, entry.find_first_not_of(' '));
        entry.erase(entry.find_last_not_of(' ') + 1);
        std::optional<int> number = ParseNumber<int>(entry);
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

void Clear(const Ref<InputField>& field) {
    field->setText("");
}
} // namespace

void ConfigTestPanel::ApplyButton() {
    DataKeeper& keeper = *GameData::Instance()->dataKeeper;
    if (auto gold = WholeNumber(goldIF)) {
        keeper.AddGold(std::max(*gold, 0) - keeper.Gold());
        Clear(goldIF);
    }
    if (auto crystals = WholeNumber(crystalIF)) {
        keeper.AddCrystal(std::max(*crystals, 0) - keeper.Crystal());
        Clear(crystalIF);
    }
    if (auto level = WholeNumber(levelUnlockIF)) {
        // As if every level up to it had been won: what those levels unlock is open too.
        int progress = std::clamp(*level, 0, kMaxLevel);
        keeper.SetCurrentPlayProgress(progress);
        keeper.SetCurrentLevelUnlock(progress);
        Clear(levelUnlockIF);
    }
    if (shipUnlockIF && !shipUnlockIF->text().empty())
        if (auto ships = NumberList(shipUnlockIF->text())) {
            for (int ship : *ships)
                if (ship >= 0 && ship < kShipNameCount)
                    keeper.AddUnlockShip(ship, static_cast<SHIP_NAME>(ship));
            Clear(shipUnlockIF);
        }
    if (auto cards = WholeNumber(pilotCardIF)) {
        keeper.EarnTrainingCard(std::max(*cards, 0) - keeper.TrainingCardAmount());
        Clear(pilotCardIF);
    }
    if (auto pieces = WholeNumber(allPieceIF)) {
        for (ITEM_NAME piece : kPieces)
            keeper.SetItemQuantity(ToString(piece), std::max(*pieces, 0));
        Clear(allPieceIF);
    }
}

void ConfigTestPanel::LoadButton() {
    gameObject()->SetActive(false);
    if (loadAction)
        loadAction();
}

void ConfigTestPanel::OnLevelUnlockIFValueChange() {
    auto level = WholeNumber(levelUnlockIF);
    if (!level)
        return;
    std::string clamped = std::to_string(std::clamp(*level, 1, kMaxLevel));
    // Rewriting the text tells the field's listeners again; an unchanged text ends that.
    if (clamped != levelUnlockIF->text())
        levelUnlockIF->setText(clamped);
}
