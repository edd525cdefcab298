#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

uint32_t NullAudioBackend::Play(const AudioClip& clip, float volume, float gain, float pitch, bool loop) {
    uint32_t voice = next_++;
    auto name = names_.find(std::string_view(clip.name()));
    if (name == names_.end())
        name = names_.emplace(clip.name()).first;
    plays_.push_back({*name, volume, gain, pitch, loop, voice});
    return voice;
}

void NullAudioBackend::Stop(uint32_t voice) {
    stopped_.push_back(voice);
}

void NullAudioBackend::Pause(uint32_t) {}
void NullAudioBackend::Resume(uint32_t) {}
void NullAudioBackend::SetLevel(uint32_t, float, float) {}

void NullAudioBackend::Clear() {
    plays_.clear();
    stopped_.clear();
}

} // namespace engine
