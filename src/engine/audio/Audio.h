#pragma once

namespace engine {

class AudioBackend;
class NullAudioBackend;

// The sound back end, chosen once at start: SDL_mixer for a player, or the null one (headless runs,
// tests), which records what was played. Without a call to Init the null back end is used.
class Audio {
public:
    enum class Backend { Null, Mixer };

    // Falls back to the null back end when the mixer cannot open; false then.
    static bool Init(Backend backend);
    static void Shutdown();
    static AudioBackend& backend();
    // The null back end while it is the one in use, else null.
    static NullAudioBackend* recorder();
};

} // namespace engine
