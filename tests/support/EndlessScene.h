#pragma once

#include "engine/testing/TestHost.h"

#include <string>
#include <vector>

namespace testsupport {

// Stand-in bodies for the enemy kinds of "enemies.txt" whose own bodies are not in the game yet, for
// as long as it lives: each is a Worker1 body under the kind's template name, so that a run's pool can
// be filled and its waves played. Other tests never see them.
class StandInBodies {
public:
    StandInBodies();
    ~StandInBodies();
    StandInBodies(const StandInBodies&) = delete;
    StandInBodies& operator=(const StandInBodies&) = delete;

    // The kinds stood in for, by name.
    const std::vector<std::string>& Names() const { return names_; }

private:
    std::vector<std::string> names_;
};

// Opens the endless scene on the host, as a scene change to the endless play does; the run has set
// itself up and built its first wave when it returns.
void OpenEndless(engine::testing::TestHost& host);

} // namespace testsupport
