#pragma once

#include <string>

class IQuest;

// The description a quest shows: its localised description key used as a format with the target as
// {0} (26, the wave-time limit, for PASS_WAVE_WITH_TIME) and, for RANDOM_SHIP, the ship's name as {1}.
class QuestDescription {
public:
    static std::string Of(const IQuest& quest);
    // The same rule for another of the quest's keys (its title).
    static std::string Of(const IQuest& quest, const std::string& key);
    // The localised key formatted with the target alone (the in-level notice's achievements).
    static std::string WithTarget(const IQuest& quest);
    // A float in its shortest form: 10, 2.5.
    static std::string Number(float value);
};
