#pragma once

#include "engine/object/Component.h"

#include <string>

namespace engine {

class AudioClip;

// A player of one clip at a time, set up by its object's template (clip, volume, loop, pitch, mixer
// group). Playback runs in real time: a pause of the game's time does not hold sounds. A one-shot is
// playing until its clip's length (over the pitch) has passed; a loop until it is stopped.
class AudioSource : public Component {
public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;
    std::string mixerGroup = "Sound"; // "Sound" or "Music"

    float volume() const { return volume_; }
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    void setPitch(float pitch);

    // Starts the clip from its beginning (a playing one restarts).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    // Seconds into the clip.
    float time() const { return position_; }

    void Awake() override;
    void OnDisable() override;

    // Called by the mixer when a level changes.
    static void RefreshAllGains();
    // Moves every playing source on by a frame of real time.
    static void Advance(float realSeconds);

private:
    // Takes the next place among the sources (the order they are moved on in), unless made ahead.
    void Register();
    void TakeMakingPlace() override;
    static constexpr size_t kUnlisted = ~size_t{0};
    float volume_ = 1;
    float pitch_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    float position_ = 0;
    uint32_t voice_ = 0;
    size_t registryIndex_ = kUnlisted;
};

} // namespace engine
