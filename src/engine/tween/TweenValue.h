#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <type_traits>

namespace engine {

// Up to four animated channels: one for a float, two for a Vector2, three for a Vector3, four for a
// Color. Every value tween interpolates channel by channel, so one code path serves all four types.
struct TweenValue {
    float c[4] = {0, 0, 0, 0};

    static TweenValue Of(float v) { return {{v, 0, 0, 0}}; }
    static TweenValue Of(Vector2 v) { return {{v.x, v.y, 0, 0}}; }
    static TweenValue Of(Vector3 v) { return {{v.x, v.y, v.z, 0}}; }
    static TweenValue Of(Color v) { return {{v.r, v.g, v.b, v.a}}; }

    template <typename V> V As() const {
        if constexpr (std::is_same_v<V, float>)
            return c[0];
        else if constexpr (std::is_same_v<V, Vector2>)
            return {c[0], c[1]};
        else if constexpr (std::is_same_v<V, Vector3>)
            return {c[0], c[1], c[2]};
        else
            return Color{c[0], c[1], c[2], c[3]};
    }

    template <typename V> static constexpr int Channels() {
        if constexpr (std::is_same_v<V, float>)
            return 1;
        else if constexpr (std::is_same_v<V, Vector2>)
            return 2;
        else if constexpr (std::is_same_v<V, Vector3>)
            return 3;
        else
            return 4;
    }
};

} // namespace engine
