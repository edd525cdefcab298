#pragma once

// The kind of run that starts, as the analytics count it.
enum class PlayMode { campaign = 0, endless = 1, boss = 2 };
