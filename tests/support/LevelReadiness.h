#pragma once

#include <string>
#include <vector>

class Level;

namespace testsupport {

// The object templates a level's waves need that the game does not have yet: enemy bodies by the
// kinds the waves bind (and the hoarder), obstacles and carrier or leap entries by the formations.
// Empty: the level can be played. Reads the registry, which must be loaded.
std::vector<std::string> MissingTemplates(const Level& level);

// The list joined for a message: "Prefabs/Enemies/MeteorL, Prefabs/EnemyEntry/EnemyCarrier".
std::string Joined(const std::vector<std::string>& names);

} // namespace testsupport
