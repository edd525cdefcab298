#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Makes the samples of a clip from its recipe in the table "Audio/recipes":
//   tone:  {"type": "tone", "wave": "sine|square|triangle|saw", "frequency": Hz, "duration": s}
//   sweep: {"type": "sweep", "wave": ..., "from": Hz, "to": Hz, "duration": s}
//   noise: {"type": "noise", "duration": s, "decay": per second}
//   loop:  {"type": "loop", "wave": ..., "notes": [Hz or 0 for a rest, ...], "note": s per note}
// Every recipe may give "volume" (0..1, default 0.5) and "attack" and "release" in seconds. A recipe
// that cannot be made is a content error naming the table and the clip.
class ClipSynth {
public:
    static std::vector<int16_t> Make(const std::string& clipName, const nlohmann::json& recipe);
};

} // namespace engine
