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
    enum class Type { Tone, Sweep, Noise, Loop };
    // A checked recipe: everything Render needs, and the clip's length without making it.
    struct Plan {
        Type type = Type::Tone;
        int wave = 0;
        float from = 0, to = 0; // Hz; a tone has one frequency
        float decay = 0;
        std::vector<float> notes;
        size_t perNote = 0;
        size_t samples = 0;
        float volume = 0.5f, attack = 0, release = 0;
    };

    static Plan Read(const std::string& clipName, const nlohmann::json& recipe);
    static std::vector<int16_t> Render(const Plan& plan);
    static std::vector<int16_t> Make(const std::string& clipName, const nlohmann::json& recipe);
};

} // namespace engine
