/*
 * Steps the application frame by frame and tallies the allocations of those frames judged steady.
 * Play takes a snapshot before each frame and hands it afterwards to a test, which takes a second
 * one to compare; match and home screen differ only in snapshot and test. The allocation count is
 * read directly around the step, so what the snapshots allocate stays out of the tally.
 */
#include "support/SteadyFrames.h"

#include "match/GameController.h"
#include "match/WaveController.h"
#include "online/leaderboard/BMain.h"

#include "engine/loop/Application.h"
#include "engine/net/Http.h"

namespace testsupport {

// Needs a live GameController; without a WaveController the wave counts as not running.
MatchCensus MatchCensus::Take() {
    GameController& match = *GameController::Instance();
    return {match.enemies.size(), match.enemyBullets.size(), match.items.size(), match.currentWaveIndex,
            WaveController::Instance() && WaveController::Instance()->waveAtPhaseTwo && !match.GameOver()};
}

namespace {
constexpr double kFrame = 1.0 / 60;

struct Network {
    float sincePoll;
    size_t pending;
};
// Without a BMain the timer reads 0 on both sides of a frame, so no poll is seen.
Network Listen() {
    return {BMain::Instance() ? BMain::Instance()->countTimePushDataLeaderboard : 0.f,
            engine::Http::PendingCount()};
}

// Steps `frames` frames; `steady` tells, from the value `take` gave before the frame, whether it was.
template <typename Take, typename Steady>
void Play(int frames, SteadyTally& tally, AllocationCount count, Take take, Steady steady) {
    for (int i = 0; i < frames; ++i) {
        auto before = take();
        size_t allocations = count();
        engine::Application::Step(kFrame);
        size_t made = count() - allocations;
        if (!steady(before))
            continue;
        ++tally.frames;
        tally.allocations += made;
        // Adds one per allocating frame: steady frames making 0, 2 and 5 allocations add 7 above
        // and 2 here.
        tally.framesAllocating += made > 0;
    }
}
} // namespace

void PlayMatchFrames(int frames, SteadyTally& tally, AllocationCount count) {
    Play(frames, tally, count, MatchCensus::Take,
         [](const MatchCensus& before) { return before.SteadyThrough(); });
}

void PlayHomeFrames(int frames, SteadyTally& tally, AllocationCount count) {
    // A poll restarts the count of its timer; its replies come in later frames.
    bool previousPolled = false;
    Play(frames, tally, count, Listen, [&](const Network& before) {
        Network now = Listen();
        // The timer otherwise grows, so a fall, say from 9.9 to 0.1, marks a poll in this frame.
        bool polledNow = now.sincePoll < before.sincePoll;
        bool replied = now.pending < before.pending;
        // The frame right after a poll is left out as well, which is why the test must run for
        // every frame, steady or not.
        bool quiet = !polledNow && !previousPolled && !replied;
        previousPolled = polledNow;
        return quiet;
    });
}

} // namespace testsupport
