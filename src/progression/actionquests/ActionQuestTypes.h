#pragma once

// The vocabularies of the older action quests.
enum class ACTION_INGAME { KILL_ENEMY = 0, PASS_LEVEL = 1 };
enum class ACTION_OUTGAME { LOGIN = 0, EVOLVE = 1, SHARE = 2, GACHA = 3 };
enum class QUEST_PROPER { INGAME = 0, OUTGAME = 1, IAP = 2 };
enum class QUEST_TYPE { DAILY_QUEST = 0, WEEKLY_QUEST = 1 };
enum class QuestType { Kill = 0, StageComplete = 1, ShipUpdgrade = 2 };
