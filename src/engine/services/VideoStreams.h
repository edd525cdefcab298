#pragma once

#include "engine/services/VideoPlayer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The video-hosting service: the streams of a video, and players for them. A stream whose address needs
// a second resolving step (which would run player code downloaded from the host) is listed as such and
// never resolved: the game treats it as unplayable. The desktop has the stand-in DesktopVideoStreams.
class VideoStreams {
public:
    struct Stream {
        std::string container; // "mp4", "webm"...
        int height = 0;
        int formatCode = 0;
        bool needsSecondStep = false;
        std::string url;
    };

    virtual ~VideoStreams() = default;
    // Answers later, on the main thread; an empty list when the video has no stream.
    virtual void ListStreams(const std::string& videoId,
                             std::function<void(const std::vector<Stream>&)> answer) = 0;
    virtual std::unique_ptr<VideoPlayer> MakePlayer() = 0;

    static VideoStreams& Current();
    static void Install(std::unique_ptr<VideoStreams> streams);
    static void Restore();
};

} // namespace engine
