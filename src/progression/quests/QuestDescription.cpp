/*
 * Builds the text of a quest in three steps: CountKey picks the key, DescriptionLocalized looks it
 * up, and LocalizationManager::Format fills in the numbers. Of chooses the arguments by the
 * quest's condition, while WithTarget passes the target whatever the condition is.
 */
#include "progression/quests/QuestDescription.h"

#include "core/LocalizationManager.h"
#include "core/UILocalization.h"
#include "data/types/ShipName.h"
#include "progression/quests/IQuest.h"
#include "progression/quests/QuestDataCollection.h"

#include <fmt/format.h>

namespace {
std::string DescriptionLocalized(const std::string& key) {
    UILocalization* words = UILocalization::Instance();
    // Without a UILocalization the key itself is returned and then serves as the format.
    return words ? words->GetLocalizedValue(key) : key;
}

// The text of a count of one where the language table has its own ("Defeat 1 mini-boss", not
// "Defeat 1 mini-bosses"): the key followed by "_one".
std::string CountKey(const IQuest& quest, const std::string& key) {
    if (quest.sumValQuest != 1)
        return key;
    std::string one = key + "_one";
    auto* words = Localization::LocalizationManager::Instance();
    // With a target of 1 and a key "kill", "kill_one" is used if the table has it, otherwise
    // "kill"; a target of 2 never gets this far.
    return words && words->LocalizedTextHasKey(one) ? one : key;
}

using Localization::LocalizationManager;
} // namespace

std::string QuestDescription::Number(float value) {
    return fmt::format("{}", value);
}

std::string QuestDescription::Of(const IQuest& quest) {
    return Of(quest, quest.description);
}

std::string QuestDescription::Of(const IQuest& quest, const std::string& key) {
    std::string format = DescriptionLocalized(CountKey(quest, key));
    if (quest.strCondition == "PASS_WAVE_WITH_TIME")
        return LocalizationManager::Format(format, static_cast<int>(QuestDataCollection::kWaveTimeLimit));
    // valTarget holds the ship's number as a float, so 3.0 becomes 3 and then the SHIP_NAME with
    // that value.
    if (quest.strCondition == "RANDOM_SHIP")
        return LocalizationManager::Format(
            format, Number(quest.sumValQuest),
            ToString(static_cast<SHIP_NAME>(static_cast<int>(quest.valTarget))));
    return LocalizationManager::Format(format, Number(quest.sumValQuest));
}

std::string QuestDescription::WithTarget(const IQuest& quest) {
    return LocalizationManager::Format(DescriptionLocalized(CountKey(quest, quest.description)),
                                       Number(quest.sumValQuest));
}
