#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

// Where sources send their sound. Voices are numbered by the back end; 0 is never a voice.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual uint32_t Play(const AudioClip& clip, float volume, float gain, float pitch, bool loop) = 0;
    virtual void Stop(uint32_t voice) = 0;
    virtual void Pause(uint32_t voice) = 0;
    virtual void Resume(uint32_t voice) = 0;
    // volume is the source's own, gain the mixer's; the voice is heard at their product.
    virtual void SetLevel(uint32_t voice, float volume, float gain) = 0;
};

} // namespace engine
