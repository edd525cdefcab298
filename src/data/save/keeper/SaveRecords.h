#pragma once

#include "data/save/PilotTraining.h"
#include "data/save/PlayerData.h"
#include "data/save/PlayerInapp.h"
#include "data/save/PlayerProgress.h"
#include "data/save/PlayerShip.h"
#include "data/save/TrackingData.h"

#include <optional>

// The six records of a save, one per document ("00" to "05"), that the keeper's parts share: a change
// often reaches two of them (a won level's stars live in the progress and the total in the wallet).
struct SaveRecords {
    static constexpr const char* kPlayerDataFile = "00";
    static constexpr const char* kPlayerShipFile = "01";
    static constexpr const char* kPlayerProgressFile = "02";
    static constexpr const char* kPlayerInappFile = "03";
    static constexpr const char* kTrackingDataFile = "04";
    static constexpr const char* kPilotTrainingFile = "05";

    // None of them in an empty keeper until it is filled.
    std::optional<PlayerData> playerData;
    std::optional<PlayerShip> playerShip;
    std::optional<PlayerProgress> playerProgress;
    std::optional<PlayerInapp> playerInapp;
    std::optional<TrackingData> trackingData;
    std::optional<PilotTraining> pilotTraining;

    // The records, made with their construction values when an empty keeper is used before it is filled.
    PlayerData& PD() { return Held(playerData); }
    PlayerShip& PS() { return Held(playerShip); }
    PlayerProgress& PP() { return Held(playerProgress); }
    PlayerInapp& PI() { return Held(playerInapp); }
    TrackingData& TD() { return Held(trackingData); }
    PilotTraining& PT() { return Held(pilotTraining); }

private:
    template <typename Record> static Record& Held(std::optional<Record>& record) {
        return record ? *record : record.emplace();
    }
};
