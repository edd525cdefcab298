#pragma once

// The enemy kinds of the kill quests.
enum class ENEMY_NAME { WORKER = 0, SOLDIER = 1, DIVER = 2, SHOOTER = 3, TANK = 4, HOARDER = 5 };
