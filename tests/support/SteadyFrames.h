#pragma once

#include <cstddef>

// The heap allocations of the steady frames of real play: in a match, the frames in which a wave is
// fought and nothing spawns, dies, drops or changes wave; on the home screen, the frames between two
// server polls that read no reply (a poll sends requests and a reply is read, and so both allocate).
// The caller's program counts allocations (it replaces the global operator new) and hands the count.
namespace testsupport {

// What a frame of a match looks like from outside, taken before it: the frame is steady when a wave
// was being fought (one reached its second phase and the match is not over: a win or a loss opens
// popups) and nothing of this changed through it.
struct MatchCensus {
    size_t enemies, bullets, items;
    int wave;
    bool waveRunning;
    bool operator==(const MatchCensus&) const = default;

    static MatchCensus Take();
    bool SteadyThrough() const { return waveRunning && Take() == *this; }
};

struct SteadyTally {
    size_t frames = 0, allocations = 0, framesAllocating = 0;
};
using AllocationCount = size_t (*)();

// Steps `frames` frames of the running match or of the home screen, adding the steady ones to tally.
void PlayMatchFrames(int frames, SteadyTally& tally, AllocationCount count);
void PlayHomeFrames(int frames, SteadyTally& tally, AllocationCount count);

} // namespace testsupport
