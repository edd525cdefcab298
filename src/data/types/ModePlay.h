#pragma once

// Where the player is: at home, in the campaign or in endless play.
enum class MODE_PLAY { HOME = 0, CAMPAIGN = 1, ENDLESS = 2 };
