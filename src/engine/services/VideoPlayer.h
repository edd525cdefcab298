#pragma once

#include "engine/net/Picture.h"

#include <string>

namespace engine {

// A player of a video stream from its address.
class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    virtual void SetUrl(const std::string& url, bool loop) = 0;
    virtual void Prepare() = 0;
    virtual bool IsPrepared() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // The current picture, or null before the first one.
    virtual const Picture* Frame() const = 0;
};

} // namespace engine
