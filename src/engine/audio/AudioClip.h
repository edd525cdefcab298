#pragma once

#include "engine/audio/ClipSynth.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound: mono 16-bit samples at the mixer's rate. Clips are read from their recipes at start-up and
// live until the program ends, so a clip is identified by its address. The samples are made the first
// time a back end asks for them: the null back end never does, so a headless run synthesises nothing.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, ClipSynth::Plan plan) : name_(std::move(name)), plan_(std::move(plan)) {}

    const std::string& name() const { return name_; }
    const std::vector<int16_t>& samples() const;
    float length() const { return static_cast<float>(plan_.samples) / kSampleRate; }

    // The clip of that name from the recipe table "Audio/recipes"; a name the table lacks gets the
    // table's default blip under its own name, so a missing sound is heard rather than silent.
    static const AudioClip* Load(std::string_view name);

private:
    std::string name_;
    ClipSynth::Plan plan_;
    mutable std::vector<int16_t> samples_;
    mutable bool made_ = false;
};

} // namespace engine
