#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Which places of an ordered list take part now, one bit a place. A pass walks the live places in the
// list's order, so a pool's thousands of parked objects cost it a bit each instead of a visit, and the
// order of the calls, which replays depend on, stays the order of the list.
class LiveSet {
public:
    static constexpr size_t kEnd = ~size_t{0};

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

    // The first live place at or after `place`, or kEnd. A walk asks again after each call, so it sees
    // places switched on or off by the calls it makes.
    size_t Next(size_t place) const {
        size_t word = place / 64;
        if (word >= words_.size())
            return kEnd;
        uint64_t bits = words_[word] & (~uint64_t{0} << (place % 64));
        while (bits == 0) {
            if (++word >= words_.size())
                return kEnd;
            bits = words_[word];
        }
        return word * 64 + static_cast<size_t>(__builtin_ctzll(bits));
    }

private:
    std::vector<uint64_t> words_;
};

} // namespace engine
