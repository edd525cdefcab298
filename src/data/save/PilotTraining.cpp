#include "data/save/PilotTraining.h"

void to_json(SaveJson::Json& json, const PilotTraining& record) {
    json = SaveJson::Json::object();
    json["gunUpgrade"] = SaveJson::Write(record.gunUpgrade);
    json["overload"] = SaveJson::Write(record.overload);
    json["shield"] = SaveJson::Write(record.shield);
    json["missile"] = SaveJson::Write(record.missile);
    json["wealth"] = SaveJson::Write(record.wealth);
    json["trainingCard"] = record.trainingCard;
}

void from_json(const SaveJson::Json& json, PilotTraining& record) {
    SaveJson::RequireObject(json, "PilotTraining");
    SaveJson::Read(json, "gunUpgrade", record.gunUpgrade);
    SaveJson::Read(json, "overload", record.overload);
    SaveJson::Read(json, "shield", record.shield);
    SaveJson::Read(json, "missile", record.missile);
    SaveJson::Read(json, "wealth", record.wealth);
    SaveJson::Read(json, "trainingCard", record.trainingCard);
}
