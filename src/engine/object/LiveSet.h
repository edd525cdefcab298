#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Which places of an ordered list take part now, one bit a place. A pass walks the live places in the
// list's order, so a pool's thousands of parked objects cost it a bit each instead of a visit, and the
// order of the calls, which replays depend on, stays the order of the list.
class LiveSet {
public:
    // Room for places below `count`; new places are not live.
    void Grow(size_t count) {
        if (size_t words = (count + 63) / 64; words > words_.size())
            words_.resize(words, 0);
    }
    void Set(size_t place) {
        Grow(place + 1);
        words_[place / 64] |= uint64_t{1} << (place % 64);
    }
    void Reset(size_t place) {
        if (place / 64 < words_.size())
            words_[place / 64] &= ~(uint64_t{1} << (place % 64));
    }
    bool Test(size_t place) const {
        return place / 64 < words_.size() && (words_[place / 64] >> (place % 64) & 1u);
    }
    void Clear() { words_.assign(words_.size(), 0); }

    // Calls `visit(place)` for each live place below `count`, in order. The word that holds the place
    // just visited is read again after each call, so the walk sees places switched on or off by the
    // calls it makes; a walk costs a few instructions a live place and one word per 64 places.
    template <typename Visit> void ForEach(size_t count, Visit&& visit) const {
        // The calls may grow the list of words: its size is asked for again at each word.
        for (size_t word = 0; word * 64 < count && word < words_.size(); ++word) {
            uint64_t bits = words_[word];
            while (bits != 0) {
                auto bit = static_cast<unsigned>(__builtin_ctzll(bits));
                size_t place = word * 64 + bit;
                if (place >= count)
                    return;
                visit(place);
                // The places above this one.
                bits = words_[word] & ~((uint64_t{2} << bit) - 1);
            }
        }
    }

    // The same walk for calls that switch no place on or off and add none: each word is read once, and
    // a live place costs the walk about four instructions.
    template <typename Visit> void ForEachSteady(size_t count, Visit&& visit) const {
        size_t words = std::min(words_.size(), (count + 63) / 64);
        for (size_t word = 0; word < words; ++word) {
            uint64_t bits = words_[word];
            // The last word's places at and above `count` are not visited.
            if (size_t rest = count - word * 64; rest < 64)
                bits &= (uint64_t{1} << rest) - 1;
            for (; bits != 0; bits &= bits - 1)
                visit(word * 64 + static_cast<unsigned>(__builtin_ctzll(bits)));
        }
    }

private:
    std::vector<uint64_t> words_;
};

} // namespace engine
