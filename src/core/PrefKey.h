#pragma once

// Kept as a name only: the settings keys are written where they are used.
class PrefKey {};
