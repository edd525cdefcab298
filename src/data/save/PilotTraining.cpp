/*
 * Saves and loads the five training rank lists and the card count. On loading, each list goes
 * through ReadRanks, which accepts an absent list but otherwise demands exactly three entries of 0
 * or 1.
 */
#include "data/save/PilotTraining.h"

#include "data/save/SaveJson.h"

void to_json(SaveJson::Json& json, const PilotTraining& record) {
    json = SaveJson::Json::object();
    json["gunUpgrade"] = SaveJson::Write(record.gunUpgrade);
    json["overload"] = SaveJson::Write(record.overload);
    json["shield"] = SaveJson::Write(record.shield);
    json["missile"] = SaveJson::Write(record.missile);
    json["wealth"] = SaveJson::Write(record.wealth);
    json["trainingCard"] = record.trainingCard;
}

namespace {
// Three ranks, each 0 (open) or 1 (learned): the rank learned next indexes the training's table.
void ReadRanks(const SaveJson::Json& json, const char* key, std::optional<std::vector<int>>& ranks) {
    SaveJson::Read(json, key, ranks);
    // Absent is a valid state, and the checks below would dereference an empty optional without
    // this return.
    if (!ranks)
        return;
    // Low and high are both 3, so the size must match exactly: [1, 0] throws with "2 is outside 3
    // to 3".
    SaveJson::RequireWithin(static_cast<int>(ranks->size()), key, PilotTraining::kRanks,
                            PilotTraining::kRanks);
    for (int rank : *ranks)
        SaveJson::RequireWithin(rank, key, 0, 1);
}
} // namespace

void from_json(const SaveJson::Json& json, PilotTraining& record) {
    SaveJson::RequireObject(json, "PilotTraining");
    ReadRanks(json, "gunUpgrade", record.gunUpgrade);
    ReadRanks(json, "overload", record.overload);
    ReadRanks(json, "shield", record.shield);
    ReadRanks(json, "missile", record.missile);
    ReadRanks(json, "wealth", record.wealth);
    SaveJson::Read(json, "trainingCard", record.trainingCard);
}
