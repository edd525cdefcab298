/*
 * Offers an empty stream list, posted through ServiceEvents, and hands out players that ignore
 * every command.
 */
#include "engine/services/DesktopVideoStreams.h"

#include "engine/services/ServiceEvents.h"

namespace engine {

namespace {
// Holds no state: Prepare and Play change nothing, so code waiting for IsPrepared or a non-null
// Frame needs another way out.
class IdlePlayer : public VideoPlayer {
public:
    void SetUrl(const std::string&, bool) override {}
    void Prepare() override {}
    bool IsPrepared() const override { return false; }
    void Play() override {}
    void Pause() override {}
    void Stop() override {}
    bool IsPlaying() const override { return false; }
    const Picture* Frame() const override { return nullptr; }
};
} // namespace

void DesktopVideoStreams::ListStreams(const std::string&,
                                      std::function<void(const std::vector<Stream>&)> answer) {
    ServiceEvents::Post([answer = std::move(answer)] {
        // The braces make an empty vector that lives only during the call.
        if (answer)
            answer({});
    });
}

std::unique_ptr<VideoPlayer> DesktopVideoStreams::MakePlayer() {
    return std::make_unique<IdlePlayer>();
}

} // namespace engine
