#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace engine {

struct MixerCalls;

// SDL_mixer: each voice is a mixer channel playing a chunk made from the clip's samples.
class MixerAudioBackend : public AudioBackend {
public:
    // Null when the audio device cannot be opened.
    static MixerAudioBackend* Open();
    ~MixerAudioBackend() override;

    uint32_t Play(const AudioClip& clip, float volume, float gain, float pitch, bool loop) override;
    void Stop(uint32_t voice) override;
    void Pause(uint32_t voice) override;
    void Resume(uint32_t voice) override;
    void SetLevel(uint32_t voice, float volume, float gain) override;

private:
    explicit MixerAudioBackend(const MixerCalls& mix) : mix_(mix) {}
    struct Chunk {
        std::vector<int16_t> frames; // the mixer's own layout, which must outlive the chunk
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
    int ChannelOf(uint32_t voice) const;

    const MixerCalls& mix_;
    std::map<std::pair<const AudioClip*, int>, Chunk> chunks_;
    std::vector<uint32_t> voiceOnChannel_;
    uint32_t next_ = 1;
    int channels_ = 2;
};

} // namespace engine
