#pragma once

// The target of every scene change.
enum class SCREEN_NAME { HOME = 0, PLAY = 1, LEVELMAP = 2, GACHA = 3, ENDLESSPLAY = 4, TESTSHIP = 5 };
