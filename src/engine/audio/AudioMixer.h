#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's one mixer. Sources feed a group ("Sound" or "Music"); each group's level is an exposed
// parameter in decibels ("SoundVolume", "MusicVolume"): 0 dB is full level, -80 dB and below silence.
class AudioMixer {
public:
    static constexpr float kSilentDecibels = -80;

    // The mixer asset; the game has only one, so every path names it.
    static AudioMixer* Load(std::string_view path);
    static AudioMixer& Main();

    // False when no group exposes that parameter.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    // Puts the parameter back at 0 dB.
    bool ClearFloat(std::string_view parameter) { return SetFloat(parameter, 0); }

    // The linear gain of a group (1 for a group the mixer does not know).
    float GroupGain(std::string_view group) const;

    static float DecibelsToGain(float decibels);

private:
    AudioMixer();
    struct Group {
        std::string name, parameter;
        float decibels = 0;
    };
    std::vector<Group> groups_;
};

} // namespace engine
