#include "engine/render/SpriteCatalogue.h"

#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/render/Painter.h"

#include <cmath>
#include <map>

namespace engine {

namespace {
Color ParseColor(const nlohmann::json& value, const std::string& where) {
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        Color c{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), 1};
        if (value.size() == 4)
            c.a = value[3].get<float>();
        return c;
    }
    if (value.is_string()) {
        std::string hex = value.get<std::string>();
        if (!hex.empty() && hex[0] == '#')
            hex.erase(0, 1);
        if (hex.size() == 6 || hex.size() == 8) {
            unsigned long v = std::stoul(hex, nullptr, 16);
            if (hex.size() == 6)
                v = (v << 8) | 0xff;
            return Color::FromBytes(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                                    static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
        }
    }
    throw ContentError("Render/sprites.json: " + where +
                       ": colour must be \"#rrggbb[aa]\" or [r, g, b(, a)]");
}

SpriteShape ParseShape(const std::string& name, const nlohmann::json& j) {
    static const std::map<std::string, SpriteShape::Kind> kinds = {{"box", SpriteShape::Kind::Box},
                                                                   {"roundbox", SpriteShape::Kind::RoundBox},
                                                                   {"circle", SpriteShape::Kind::Circle},
                                                                   {"polygon", SpriteShape::Kind::Polygon}};
    SpriteShape s;
    s.name = name;
    std::string kind = j.value("shape", "box");
    auto it = kinds.find(kind);
    if (it == kinds.end())
        throw ContentError("Render/sprites.json: " + name + ": unknown shape \"" + kind + "\"");
    s.kind = it->second;
    if (j.contains("color"))
        s.color = ParseColor(j["color"], name + ".color");
    if (j.contains("outline"))
        s.outline = ParseColor(j["outline"], name + ".outline");
    if (j.contains("size"))
        s.size = {j["size"][0].get<float>(), j["size"][1].get<float>()};
    s.cornerRadius = j.value("radius", s.cornerRadius);
    if (j.contains("points"))
        for (auto& p : j["points"])
            s.points.push_back({p[0].get<float>(), p[1].get<float>()});
    if (s.kind == SpriteShape::Kind::Polygon && s.points.size() < 3)
        throw ContentError("Render/sprites.json: " + name + ".points: a polygon needs three points");
    return s;
}

struct Catalogue {
    std::map<std::string, SpriteShape, std::less<>> shapes;
    std::map<std::string, SpriteShape, std::less<>> missing;
};

Catalogue& C() {
    static Catalogue c = [] {
        Catalogue loaded;
        if (auto json = Resources::LoadJson("Render/sprites"); json && json->is_object())
            for (auto& [name, value] : json->items())
                loaded.shapes[name] = ParseShape(name, value);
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
        SpriteShape s;
        s.name = std::string(name);
        it = c.missing.emplace(s.name, s).first;
    }
    return it->second;
}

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
            Vector2 local{(flipX ? -p.x : p.x) * r.width, (flipY ? -p.y : p.y) * r.height};
            points.push_back(center + Vector2{local.x * c - local.y * s, local.x * s + local.y * c});
        }
        painter.FillPolygon(points, color);
        break;
    }
    case SpriteShape::Kind::Missing:
        painter.FillRect(r, Color{0.35f, 0.35f, 0.4f, 0.9f} * tint, rotation);
        painter.DrawLabel(shape.name, center, std::clamp(r.height * 0.3f, 8.f, 18.f), Color::white());
        break;
    }
}

} // namespace engine
