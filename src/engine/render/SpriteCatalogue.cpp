/*
 * Turns the JSON sprite catalogue into shapes and paints them through a Painter. The file is
 * loaded once, at the first Has or Get, and Parse checks each entry, throwing a ContentError that
 * names the bad field. Get answers unknown names with a placeholder, so callers always receive a
 * shape, and Draw fits a shape into a screen rectangle.
 */
#include "engine/render/SpriteCatalogue.h"

#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/render/Painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace engine {

namespace {
// Being noreturn, it can end ParseColor, where no value is left to return.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw ContentError("Render/sprites.json: " + where + ": " + what);
}

float Number(const nlohmann::json& value, const std::string& where) {
    if (!value.is_number())
        Fail(where, "must be a number");
    return value.get<float>();
}

Vector2 Pair(const nlohmann::json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2)
        Fail(where, "must be [x, y]");
    return {Number(value[0], where), Number(value[1], where)};
}

// Array components are taken as they are, with alpha 1 when only three are given. In the text form
// the leading # is optional.
Color ParseColor(const nlohmann::json& value, const std::string& where) {
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        Color c{Number(value[0], where), Number(value[1], where), Number(value[2], where), 1};
        if (value.size() == 4)
            c.a = Number(value[3], where);
        return c;
    }
    if (value.is_string()) {
        std::string hex = value.get<std::string>();
        if (!hex.empty() && hex[0] == '#')
            hex.erase(0, 1);
        // Checked before std::stoul, which by itself would accept a sign or prefix: "0x1234" has
        // six characters but fails here on the x.
        bool digits = std::all_of(hex.begin(), hex.end(),
                                  [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (digits && (hex.size() == 6 || hex.size() == 8)) {
            unsigned long v = std::stoul(hex, nullptr, 16);
            // Six digits get an opaque alpha appended: ff8000 becomes ff8000ff, which then splits
            // into bytes from the top down.
            if (hex.size() == 6)
                v = (v << 8) | 0xff;
            return Color::FromBytes(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                                    static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
        }
    }
    Fail(where, "colour must be \"#rrggbb[aa]\" or [r, g, b(, a)]");
}

} // namespace

// Every field is optional, and one left out keeps the default of SpriteShape, except that the kind
// becomes a box. An entry cannot ask for the Missing kind, as the table has no word for it.
SpriteShape SpriteCatalogue::Parse(const std::string& name, const nlohmann::json& j) {
    static const std::map<std::string, SpriteShape::Kind> kinds = {{"box", SpriteShape::Kind::Box},
                                                                   {"roundbox", SpriteShape::Kind::RoundBox},
                                                                   {"circle", SpriteShape::Kind::Circle},
                                                                   {"polygon", SpriteShape::Kind::Polygon}};
    if (!j.is_object())
        Fail(name, "must be an object");
    SpriteShape s;
    s.name = name;
    std::string kind = "box";
    if (auto shape = j.find("shape"); shape != j.end()) {
        if (!shape->is_string())
            Fail(name + ".shape", "must be a text");
        kind = shape->get<std::string>();
    }
    auto it = kinds.find(kind);
    if (it == kinds.end())
        Fail(name, "unknown shape \"" + kind + "\"");
    s.kind = it->second;
    // The contains test must come first: indexing a const JSON object with an absent key is
    // undefined.
    if (j.contains("color"))
        s.color = ParseColor(j["color"], name + ".color");
    if (j.contains("outline"))
        s.outline = ParseColor(j["outline"], name + ".outline");
    if (j.contains("size"))
        s.size = Pair(j["size"], name + ".size");
    if (j.contains("glyph")) {
        if (!j["glyph"].is_string())
            Fail(name + ".glyph", "must be a text");
        s.glyph = j["glyph"].get<std::string>();
    }
    if (j.contains("glyph_color"))
        s.glyphColor = ParseColor(j["glyph_color"], name + ".glyph_color");
    if (j.contains("radius"))
        s.cornerRadius = Number(j["radius"], name + ".radius");
    if (j.contains("points")) {
        const nlohmann::json& points = j["points"];
        if (!points.is_array())
            Fail(name + ".points", "must be a list of [x, y]");
        for (size_t i = 0; i < points.size(); ++i)
            s.points.push_back(Pair(points[i], name + ".points[" + std::to_string(i) + "]"));
    }
    // Checked after the points are read, so a polygon with no points at all is refused too.
    if (s.kind == SpriteShape::Kind::Polygon && s.points.size() < 3)
        Fail(name + ".points", "a polygon needs three points");
    return s;
}

namespace {
constexpr const char* kCatalogue = "Render/sprites";

// std::less<> allows lookup by string_view without building a string. Map nodes never move, so the
// references Get hands out stay valid while missing grows; SpriteRenderer keeps such a pointer.
struct Catalogue {
    std::map<std::string, SpriteShape, std::less<>> shapes;
    std::map<std::string, SpriteShape, std::less<>> missing;
};

Catalogue& C() {
    // If loading throws, the static stays uninitialised and the next call tries again.
    static Catalogue c = [] {
        Catalogue loaded;
        // Without the catalogue every picture would silently become a labelled box.
        nlohmann::json json = Resources::RequireJson(kCatalogue);
        if (!json.is_object())
            throw ContentError(Resources::PathOf(kCatalogue, ".json").string() +
                               ": the catalogue must be an object of sprite names");
        for (auto& [name, value] : json.items())
            loaded.shapes[name] = SpriteCatalogue::Parse(name, value);
        return loaded;
    }();
    return c;
}
} // namespace

bool SpriteCatalogue::Has(std::string_view name) {
    return C().shapes.contains(name);
}

const SpriteShape& SpriteCatalogue::Get(std::string_view name) {
    auto& c = C();
    if (auto it = c.shapes.find(name); it != c.shapes.end())
        return it->second;
    auto it = c.missing.find(name);
    if (it == c.missing.end()) {
        // The default kind is Missing, so only the name needs filling in. Each unknown name is
        // stored once, and later calls return the same object.
        SpriteShape s;
        s.name = std::string(name);
        it = c.missing.emplace(s.name, s).first;
    }
    return it->second;
}

// The tint multiplies the shape's own colours, so white leaves them unchanged.
void SpriteCatalogue::Draw(Painter& painter, const SpriteShape& shape, Rect r, Color tint, float rotation,
                           bool flipX, bool flipY) {
    if (painter.drawsNothing())
        return;
    Color color = shape.color * tint;
    Vector2 center = r.center();
    switch (shape.kind) {
    case SpriteShape::Kind::Box:
        painter.FillRect(r, color, rotation);
        break;
    case SpriteShape::Kind::RoundBox:
        // The radius is a share of the smaller side: 0.2 on a 100 by 40 rectangle gives 8.
        painter.FillRoundedRect(r, std::min(r.width, r.height) * shape.cornerRadius, color);
        break;
    case SpriteShape::Kind::Circle:
        painter.FillCircle(center, std::min(r.width, r.height) / 2, color);
        break;
    case SpriteShape::Kind::Polygon: {
        std::vector<Vector2> points;
        points.reserve(shape.points.size());
        float a = rotation * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
        for (Vector2 p : shape.points) {
            // Flipping and scaling come before the turn, so a flip mirrors the shape along its own
            // axes. In a rectangle 100 wide, the point (0.5, 0) becomes (50, 0), and a turn of 90
            // degrees takes it to (0, 50) from the centre.
            Vector2 local{(flipX ? -p.x : p.x) * r.width, (flipY ? -p.y : p.y) * r.height};
            points.push_back(center + Vector2{local.x * c - local.y * s, local.x * s + local.y * c});
        }
        painter.FillPolygon(points, color);
        break;
    }
    case SpriteShape::Kind::Missing:
        painter.FillRect(r, Color{0.35f, 0.35f, 0.4f, 0.9f} * tint, rotation);
        // The label size stays readable at both ends: a height of 20 gives 6, raised to 8, and a
        // height of 100 gives 30, cut to 18.
        painter.DrawLabel(shape.name, center, std::clamp(r.height * 0.3f, 8.f, 18.f), Color::white());
        break;
    }
    // Drawn after the shape so that it lies on top, sized by the smaller side: 40 by 100 gives 22.
    // No rotation or flip is applied to it.
    if (!shape.glyph.empty())
        painter.DrawLabel(shape.glyph, center, std::min(r.width, r.height) * 0.55f, shape.glyphColor * tint);
}

} // namespace engine
