#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Painter;

// The game has no picture files: every sprite name maps to a drawn shape, colour and size in
// assets/Render/sprites.json. A name the catalogue lacks draws as a grey box labelled with the name.
struct SpriteShape {
    enum class Kind { Box, RoundBox, Circle, Polygon, Missing };
    Kind kind = Kind::Missing;
    Color color = Color::gray();
    Vector2 size{1, 1};          // world units (UI: the native size is size * 100 canvas units)
    float cornerRadius = 0.2f;   // of the smaller side, for RoundBox
    std::vector<Vector2> points; // Polygon: in a unit box, -0.5 to 0.5
    Color outline = Color::clear();
    // A letter or sign drawn over the middle of the shape, where shapes and colours run out.
    std::string glyph;
    Color glyphColor = Color::white();
    std::string name;
};

class SpriteCatalogue {
public:
    static const SpriteShape& Get(std::string_view name);
    static bool Has(std::string_view name);
    // One entry of the catalogue file; a damaged entry is a ContentError naming it.
    static SpriteShape Parse(const std::string& name, const nlohmann::json& entry);
    // Draws the shape into a screen rectangle with a tint, rotated about its centre, flipped if asked.
    static void Draw(Painter& painter, const SpriteShape& shape, Rect screenRect, Color tint,
                     float rotationDegrees = 0, bool flipX = false, bool flipY = false);
};

} // namespace engine
