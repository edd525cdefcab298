/*
 * Holds the decibel level of each sound group and turns it into the linear gain that sources play
 * at. SetFloat stores a level and has AudioSource push the new gains to voices already sounding.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSource.h"

#include <cmath>

namespace engine {

AudioMixer::AudioMixer() : groups_{{"Sound", "SoundVolume"}, {"Music", "MusicVolume"}} {}

AudioMixer* AudioMixer::Load(std::string_view) {
    return &Main();
}

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    for (auto& g : groups_)
        if (g.parameter == parameter) {
            // NaN and both infinities become silence, so even a positive infinity mutes the group.
            g.decibels = std::isfinite(decibels) ? decibels : kSilentDecibels;
            AudioSource::RefreshAllGains();
            return true;
        }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    for (auto& g : groups_)
        if (g.parameter == parameter) {
            decibels = g.decibels;
            return true;
        }
    return false;
}

float AudioMixer::GroupGain(std::string_view group) const {
    for (auto& g : groups_)
        if (g.name == group)
            return DecibelsToGain(g.decibels);
    return 1;
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (decibels <= kSilentDecibels)
        return 0;
    // Twenty decibels are a factor of ten: -20 gives 0.1, 0 gives 1, and the cap at 20 limits the
    // gain to 10.
    return std::pow(10.f, std::min(decibels, 20.f) / 20);
}

} // namespace engine
