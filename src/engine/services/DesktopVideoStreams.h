#pragma once

#include "engine/services/VideoStreams.h"

namespace engine {

// The desktop lists no stream for any video, and its players never become ready.
class DesktopVideoStreams : public VideoStreams {
public:
    void ListStreams(const std::string& videoId,
                     std::function<void(const std::vector<Stream>&)> answer) override;
    std::unique_ptr<VideoPlayer> MakePlayer() override;
};

} // namespace engine
