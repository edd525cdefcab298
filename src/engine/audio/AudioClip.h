#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound in memory: mono 16-bit samples at the mixer's rate. Clips are made once, at start-up or on
// first use, and live until the program ends, so a clip is identified by its address.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<int16_t> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }

    // The clip of that name from the recipe table "Audio/recipes"; a name the table lacks gets the
    // table's default blip under its own name, so a missing sound is heard rather than silent.
    static const AudioClip* Load(std::string_view name);

private:
    std::string name_;
    std::vector<int16_t> samples_;
};

} // namespace engine
