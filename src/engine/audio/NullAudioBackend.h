#pragma once

#include "engine/audio/AudioBackend.h"

#include <string_view>
#include <vector>

namespace engine {

// Plays nothing, but remembers the plays so that headless tests can tell what would be heard. The record
// has a fixed room, made up front, so that a play never allocates: when it is full, the older half of
// it is forgotten.
class NullAudioBackend : public AudioBackend {
public:
    static constexpr size_t kRecordRoom = 1 << 14;

    NullAudioBackend();

    struct Play {
        std::string_view clip; // the clip's own name: clips live until the program ends
        float volume = 1;      // the source's volume when it started
        float gain = 1;        // the mixer group's gain then
        float pitch = 1;
        bool loop = false;
        uint32_t voice = 0;
    };

    uint32_t Play(const AudioClip& clip, float volume, float gain, float pitch, bool loop) override;
    void Stop(uint32_t voice) override;
    void Pause(uint32_t voice) override;
    void Resume(uint32_t voice) override;
    void SetLevel(uint32_t voice, float volume, float gain) override;

    const std::vector<struct Play>& plays() const { return plays_; }
    const std::vector<uint32_t>& stopped() const { return stopped_; }
    void Clear();

private:
    std::vector<struct Play> plays_;
    std::vector<uint32_t> stopped_;
    uint32_t next_ = 1;
};

} // namespace engine
