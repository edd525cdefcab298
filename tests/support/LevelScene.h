#pragma once

#include "engine/testing/TestHost.h"

namespace testsupport {

// Opens the level scene on the host for a level, as the command line's --level does; the registry,
// the pool and the play state are the game's own, on the host's fresh data folder. The level has
// loaded when it returns.
void OpenLevel(engine::testing::TestHost& host, int level);
// Waits for the victory's buttons and presses Back, as a player leaves a won level (the scene change
// saves); false when the buttons never showed.
bool LeaveVictory(engine::testing::TestHost& host);
// Ends the scripted pilot's flight and lifts its finger, so that taps on the screens are the only input.
void LiftPilot(engine::testing::TestHost& host);
// Raises the chosen ship's level and evolve, in the saved play data, until its power reaches the
// level's recommended power (a test-only cheat: the campaign's balance assumes a ship that strong).
void RaiseShipTo(int level);
// Level 1's waves as another level number (the later starter levels need kinds the game lacks).
void LevelOneAs(int level);

} // namespace testsupport
