/*
 * Stores a quest's finish count beside the two strings that identify it, the mode and the quest.
 */
#include "data/save/QuestCount.h"

#include "data/save/SaveJson.h"

void to_json(SaveJson::Json& json, const QuestCount& record) {
    json = SaveJson::Json::object();
    json["questMode"] = record.questMode;
    json["quest"] = record.quest;
    json["count"] = record.count;
}

void from_json(const SaveJson::Json& json, QuestCount& record) {
    SaveJson::RequireObject(json, "QuestCount");
    SaveJson::Read(json, "questMode", record.questMode);
    SaveJson::Read(json, "quest", record.quest);
    // An entry lacking this key reads as 0 finishes.
    SaveJson::Read(json, "count", record.count);
}
