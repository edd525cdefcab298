#pragma once

// An enemy's category, stored as its number in the enemy table.
enum class EnemyType { Creep = 0, Boss = 1, MiniBoss = 2, Elite = 3, Meteor = 4, Obstacle = 5 };
