#pragma once

// The two pages of the quest tab.
enum class QUEST_TAB { TAB_DAILY = 0, TAB_WEEKLY = 1 };
