#include "engine/services/VideoStreams.h"

#include "engine/services/DesktopVideoStreams.h"

namespace engine {

namespace {
std::unique_ptr<VideoStreams>& InstalledVideoStreams() {
    static std::unique_ptr<VideoStreams> streams = std::make_unique<DesktopVideoStreams>();
    return streams;
}
} // namespace

VideoStreams& VideoStreams::Current() {
    return *InstalledVideoStreams();
}

void VideoStreams::Install(std::unique_ptr<VideoStreams> streams) {
    // Destroys the old service, so a reference from Current() does not outlast an Install.
    InstalledVideoStreams() = streams ? std::move(streams) : std::make_unique<DesktopVideoStreams>();
}

void VideoStreams::Restore() {
    Install(nullptr);
}

} // namespace engine
