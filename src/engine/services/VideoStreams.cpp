#include "engine/services/VideoStreams.h"

#include "engine/services/DesktopVideoStreams.h"

namespace engine {

namespace {
std::unique_ptr<VideoStreams>& Slot() {
    static std::unique_ptr<VideoStreams> streams = std::make_unique<DesktopVideoStreams>();
    return streams;
}
} // namespace

VideoStreams& VideoStreams::Current() {
    return *Slot();
}

void VideoStreams::Install(std::unique_ptr<VideoStreams> streams) {
    Slot() = streams ? std::move(streams) : std::make_unique<DesktopVideoStreams>();
}

void VideoStreams::Restore() {
    Install(nullptr);
}

} // namespace engine
