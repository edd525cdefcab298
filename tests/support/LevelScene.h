#pragma once

#include "engine/testing/TestHost.h"

namespace testsupport {

// Opens the level scene on the host for a level, as the command line's --level does; the registry,
// the pool and the play state are the game's own, on the host's fresh data folder. The level has
// loaded when it returns.
void OpenLevel(engine::testing::TestHost& host, int level);

} // namespace testsupport
