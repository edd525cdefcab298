#include "support/LayoutCheck.h"

#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/PageView.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Selectable.h"
#include "engine/gui/Text.h"
#include "engine/io/Device.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteCatalogue.h"

#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {
using engine::Rect;

// Rounding and the fonts' line gaps are not faults: a few pixels of slack on every edge.
constexpr float kSlack = 3;
// A picture this opaque hides what is under it.
constexpr float kOpaque = 0.5f;
// Two texts on one line with less than this share of the line's height between them read as one
// ("Shield boosterSpitfire pieces").
constexpr float kWordGap = 0.25f;

Rect Intersection(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
bool Meets(Rect a, Rect b) {
    Rect both = Intersection(a, b);
    return both.width > kSlack && both.height > kSlack;
}
bool Inside(Rect inner, Rect outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}
bool Covers(Rect outer, Rect inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
}

// One thing drawn: where it shows on screen and how opaque it is.
struct Drawn {
    engine::Graphic* graphic;
    engine::Text* text;   // or null
    engine::Image* image; // or null
    Rect area;            // the text's lines, or the rectangle; cut to the mask
    float alpha;
    const Drawn* hiddenBy = nullptr; // the picture that covers it whole
};

std::string PathOf(const engine::GameObject* object) {
    std::string path = object->name();
    const engine::Transform* up = object->transform()->parent();
    for (int depth = 0; up && depth < 3; ++depth, up = up->parent())
        path = up->gameObject()->name() + "/" + path;
    return path;
}

std::string Describe(const Drawn& d) {
    if (d.text)
        return "text \"" + d.text->text() + "\" (" + PathOf(d.graphic->gameObject()) + ")";
    return "picture \"" + (d.image ? d.image->sprite() : std::string()) + "\" (" +
           PathOf(d.graphic->gameObject()) + ")";
}

float AlphaOf(const engine::Canvas::Entry& entry) {
    float alpha = entry.alpha * entry.graphic->color.a * entry.graphic->stateTint.a;
    if (auto* image = dynamic_cast<engine::Image*>(entry.graphic); image && !image->picture()) {
        if (image->sprite().empty() || !engine::SpriteCatalogue::Has(image->sprite()))
            return alpha;
        alpha *= engine::SpriteCatalogue::Get(image->sprite()).color.a;
    }
    return alpha;
}

// Everything the canvases draw now, back to front, with what is not on screen left out.
std::vector<Drawn> Gather() {
    const engine::Vector2Int size = engine::Device::ScreenSize();
    const Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    std::vector<Drawn> drawn;
    for (engine::Canvas* canvas : engine::Canvas::Sorted()) {
        canvas->Rebuild();
        for (const engine::Canvas::Entry& entry : canvas->entries()) {
            auto* text = dynamic_cast<engine::Text*>(entry.graphic);
            auto* image = dynamic_cast<engine::Image*>(entry.graphic);
            if (text && text->text().find_first_not_of(" \n") == std::string::npos)
                continue;
            if (image && image->type == engine::Image::Type::Filled && image->fillAmount() <= 0)
                continue;
            Rect area = text ? text->drawnRect() : entry.graphic->rectTransform()->screenRect();
            // What the mask cuts off is meant not to show; the screen's edges are checked apart.
            if (entry.clipped)
                area = Intersection(area, entry.clip);
            float alpha = AlphaOf(entry);
            if (alpha < 0.05f || area.width < 1 || area.height < 1 || !Meets(area, screen))
                continue;
            drawn.push_back({entry.graphic, text, image, area, alpha});
        }
    }
    return drawn;
}

bool IsBelow(const engine::GameObject* child, const engine::GameObject* ancestor) {
    for (const engine::Transform* up = child->transform(); up; up = up->parent())
        if (up->gameObject() == ancestor)
            return true;
    return false;
}

// A simple picture that is mostly opaque hides, or partly covers, what lies under it.
bool Hides(const Drawn& d) {
    return d.image && d.image->type == engine::Image::Type::Simple && d.alpha >= kOpaque;
}

void MarkHidden(std::vector<Drawn>& drawn) {
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t j = i + 1; j < drawn.size() && !drawn[i].hiddenBy; ++j)
            if (Hides(drawn[j]) && Covers(drawn[j].area, drawn[i].area))
                drawn[i].hiddenBy = &drawn[j];
}

// The box the text is written on: the nearest parent with a visible box or rounded box under the
// middle of the text's own rectangle (a caption laid out beside a box is not written on it).
const Drawn* PanelOf(const Drawn& text, const std::vector<Drawn>& drawn) {
    const engine::Vector2 middle = text.graphic->rectTransform()->screenRect().center();
    for (const engine::Transform* up = text.graphic->transform()->parent(); up; up = up->parent()) {
        auto found = std::find_if(drawn.begin(), drawn.end(), [up](const Drawn& d) {
            return d.image && d.graphic->gameObject() == up->gameObject();
        });
        if (found == drawn.end() || found->image->sprite().empty() ||
            !engine::SpriteCatalogue::Has(found->image->sprite()))
            continue;
        auto kind = engine::SpriteCatalogue::Get(found->image->sprite()).kind;
        if ((kind == engine::SpriteShape::Kind::Box || kind == engine::SpriteShape::Kind::RoundBox) &&
            found->area.Contains(middle))
            return &*found;
    }
    return nullptr;
}

// A drop shadow is the same text again, a few pixels off.
bool IsShadow(const Drawn& a, const Drawn& b) {
    return a.text->text() == b.text->text() && std::abs(a.area.width - b.area.width) < kSlack &&
           std::abs(a.area.height - b.area.height) < kSlack;
}

// Side by side on one line, with no more than a thin gap (or a sliver of overlap) between them.
bool RunTogether(const Drawn& a, const Drawn& b) {
    float line = std::min(a.area.height, b.area.height);
    float shared = std::min(a.area.yMax(), b.area.yMax()) - std::max(a.area.y, b.area.y);
    float gap = std::max(b.area.x - a.area.xMax(), a.area.x - b.area.xMax());
    return shared >= line / 2 && gap < line * kWordGap && !Meets(a.area, b.area);
}

void CheckText(size_t index, const std::vector<Drawn>& drawn, const Rect& screen,
               std::vector<std::string>& faults) {
    const Drawn& text = drawn[index];
    if (!Inside(text.area, screen))
        faults.push_back(Describe(text) + " leaves the screen");
    if (const Drawn* panel = PanelOf(text, drawn); panel && !Inside(text.area, panel->area))
        faults.push_back(Describe(text) + " leaves its panel " + Describe(*panel));
    for (size_t j = index + 1; j < drawn.size(); ++j) {
        const Drawn& other = drawn[j];
        if (other.hiddenBy)
            continue;
        if (other.text && !IsShadow(text, other) && RunTogether(text, other))
            faults.push_back(Describe(text) + " runs into " + Describe(other));
        if (!Meets(text.area, other.area))
            continue;
        if (other.text && !IsShadow(text, other))
            faults.push_back(Describe(text) + " overlaps " + Describe(other));
        else if (Hides(other) && !IsBelow(other.graphic->gameObject(), text.graphic->gameObject()))
            faults.push_back(Describe(text) + " is covered by " + Describe(other));
    }
}

// A small picture (an icon, a switch's knob) under part of a text cuts through its letters; a text
// wholly on a picture is written on it, and what lies under that picture does not show.
void CheckBackdrop(size_t index, const std::vector<Drawn>& drawn, std::vector<std::string>& faults) {
    const Drawn& text = drawn[index];
    const float textArea = text.area.width * text.area.height;
    for (size_t j = index; j-- > 0;) {
        const Drawn& under = drawn[j];
        if (under.hiddenBy || !Hides(under) || !Meets(text.area, under.area))
            continue;
        if (Covers(under.area, text.area))
            return;
        if (under.area.width * under.area.height <= 4 * textArea &&
            !IsBelow(text.graphic->gameObject(), under.graphic->gameObject()))
            faults.push_back(Describe(text) + " lies partly on " + Describe(under));
    }
}

// A text hidden whole by a picture that covers only part of the panel it is written on has slid
// under another panel (a shop row under the tab bar); a popup's dimmer covers the panel too.
void CheckBuried(const Drawn& text, const std::vector<Drawn>& drawn, std::vector<std::string>& faults) {
    const Drawn* panel = PanelOf(text, drawn);
    if (panel && !Covers(text.hiddenBy->area, panel->area) &&
        !IsBelow(text.hiddenBy->graphic->gameObject(), panel->graphic->gameObject()))
        faults.push_back(Describe(text) + " is under " + Describe(*text.hiddenBy));
}

// A list can bring into view only what lies on its content: a row beyond it is out of reach.
void CheckScrollViews(std::vector<std::string>& faults) {
    for (engine::ScrollRect* view : engine::FindObjectsOfType<engine::ScrollRect>()) {
        engine::RectTransform* content = view->content.get();
        // A page view turns its pages by its own rule, wherever they lie.
        if (!view->isActiveAndEnabled() || !content || dynamic_cast<engine::PageView*>(view))
            continue;
        const Rect reach = content->screenRect();
        for (engine::Transform* row : content->children()) {
            auto* rect = engine::RectTransform::Of(row);
            if (rect && row->gameObject()->activeSelf() && !Inside(rect->screenRect(), reach))
                faults.push_back("row " + PathOf(row->gameObject()) +
                                 " lies beyond what its list scrolls to");
        }
    }
}

void CheckPicture(const Drawn& d, std::vector<std::string>& faults) {
    const engine::GameObject* object = d.graphic->gameObject();
    if (d.image && !d.image->picture() && !d.image->sprite().empty() &&
        !engine::SpriteCatalogue::Has(d.image->sprite()))
        faults.push_back(Describe(d) + " is not in the sprite catalogue");
    auto* control = object->GetComponent<engine::Selectable>();
    if (!control)
        return;
    engine::Graphic* face =
        control->targetGraphic ? control->targetGraphic.get() : object->GetComponent<engine::Graphic>();
    if (face != d.graphic)
        return;
    if (!d.image || (!d.image->picture() && d.image->sprite().empty()))
        faults.push_back("button " + PathOf(object) + " has no picture");
}
} // namespace

std::vector<std::string> LayoutFaults() {
    const engine::Vector2Int size = engine::Device::ScreenSize();
    const Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    std::vector<Drawn> drawn = Gather();
    MarkHidden(drawn);
    std::vector<std::string> faults;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i].hiddenBy) {
            if (drawn[i].text)
                CheckBuried(drawn[i], drawn, faults);
        } else if (drawn[i].text) {
            CheckText(i, drawn, screen, faults);
            CheckBackdrop(i, drawn, faults);
        } else {
            CheckPicture(drawn[i], faults);
        }
    }
    CheckScrollViews(faults);
    return faults;
}

std::vector<std::string> VisibleGraphics() {
    std::vector<Drawn> drawn = Gather();
    MarkHidden(drawn);
    std::vector<std::string> seen;
    for (const Drawn& d : drawn)
        if (!d.hiddenBy)
            seen.push_back((d.text ? "text " : "picture ") + PathOf(d.graphic->gameObject()));
    return seen;
}

} // namespace testsupport
