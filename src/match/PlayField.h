#pragma once

namespace engine {
class Collider2D;
}

// The bounded world of play: the field the camera shows with a margin of two fields on every side. The
// physics grid covers no more, and whatever pooled shot flies out past it is taken out of play by one
// rule, so that no level, boss or endless run leaves shots flying on for ever far away.
class PlayField {
public:
    // Bounds the physics world around the field and parks what leaves it; Unbound undoes both.
    static void Bound();
    static void Unbound();
    // The rule, for every pooled shot: the ships' and the enemies' bullets, the bosses' projectiles,
    // rocks and pieces, and the flares go back to their store, bullets through the match's live-bullet
    // list as every other way out. A wave's enemies are left to their own borders: they wait above the
    // field before they fly in, and the wave's end waits on them.
    static void Park(engine::Collider2D* collider);
};
