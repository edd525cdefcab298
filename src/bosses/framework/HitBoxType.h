#pragma once

// Whether a boss hit box takes damage (Vunerable) or only blocks shots (Invunerable).
enum class HitBoxType { Invunerable = 0, Vunerable = 1 };
