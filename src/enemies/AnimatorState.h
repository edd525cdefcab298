#pragma once

// The animation states an enemy or boss body can be switched to (BaseEnemy::PlayAnimationState).
enum class AnimatorState { Idle = 0, Flying = 1, Dead = 2, Attack = 3, Action = 4, Stunned = 5 };
