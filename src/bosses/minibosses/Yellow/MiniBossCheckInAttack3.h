#pragma once

// The state of the Yellow's shard attack, shared by the behaviour and its shards: one Yellow fights at
// a time.
struct MiniBossCheckInAttack3 {
    static inline bool inAttack3 = false;
    // Shards pinned to the border so far in this attack, and the count that ends it.
    static inline int COUNT_BULLET = 0;
    static inline int SUM_BULLET = 0;
    // False while a Yellow fights, true from its death on: every shard breaks when it sees it.
    static inline bool miniBossYellowIsDestroy = false;
};
