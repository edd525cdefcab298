#pragma once

// Level difficulty choice; kept in the play state but nothing reads it.
enum class MODE_LEVEL { EASE = 0, MEDIUM = 1, HARD = 2 };
