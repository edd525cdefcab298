/*
 * Breaks text into lines and draws them as one texture. LayOut works in canvas units and keeps its
 * result until an input differs, so callers run it whenever they need the lines. DrawGraphic holds
 * a second cache, a white texture rendered at screen pixel size from those same lines, so the line
 * breaks do not shift with the screen's scale. Place turns the alignment into a position for both
 * DrawGraphic and drawnRect.
 */
#include "engine/gui/Text.h"

#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A missing font, an empty string or a failed measurement counts as zero width, so without a font
// no paragraph is ever wrapped.
float Measure(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (!font || s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0)
        return 0;
    return static_cast<float>(w);
}

// The anchors are listed row by row, three to a row, so the remainder is the column and the
// quotient the row: LowerCenter is 7, which gives column 1 and row 2. Reordering the enum would
// break both.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}
} // namespace

// Copies the settings but neither the layout nor the texture, so the copy builds its own on first
// use.
Text::Text(const Text& other)
    : Graphic(other), font(other.font), fontSize(other.fontSize), fontStyle(other.fontStyle),
      alignment(other.alignment), lineSpacing(other.lineSpacing), wordWrap(other.wordWrap),
      text_(other.text_) {}

Text::~Text() {
    DropTexture();
}

void Text::DropTexture() {
    texture_.reset();
}

void Text::setText(std::string text) {
    text_ = std::move(text);
}

void Text::LayOut() {
    RectTransform* rt = rectTransform();
    // A negative width stands for no wrapping, whether by choice or for want of a rectangle.
    float wrap = wordWrap && rt ? rt->rect().width : -1;
    // Compared in place: building a key would copy the strings every frame.
    if (laidOut_.text == text_ && laidOut_.font == font && laidOut_.size == fontSize &&
        laidOut_.style == fontStyle && laidOut_.wrapWidth == wrap)
        return;
    laidOut_ = {text_, font, fontSize, fontStyle, wrap};
    lines_.clear();
    widths_.clear();
    TTF_Font* f = FontLibrary::Get(font, fontStyle, fontSize);
    // Without a font the font size serves as the line height.
    lineSkip_ = f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(fontSize);
    size_t start = 0;
    // The test includes the end itself, so empty text and a trailing newline still give an empty
    // last line. The last pass sets start to size + 1, which ends the loop.
    while (start <= text_.size()) {
        size_t end = text_.find('\n', start);
        if (end == std::string::npos)
            end = text_.size();
        std::string paragraph = text_.substr(start, end - start);
        if (wrap < 0 || Measure(f, paragraph) <= wrap) {
            lines_.push_back(paragraph);
        } else {
            // Greedy by words; a word wider than the rectangle keeps a line of its own.
            std::string line;
            size_t pos = 0;
            while (pos < paragraph.size()) {
                size_t space = paragraph.find(' ', pos);
                if (space == std::string::npos)
                    space = paragraph.size();
                std::string word = paragraph.substr(pos, space - pos);
                std::string candidate = line.empty() ? word : line + " " + word;
                // With a wrap width of 100, three words of 40 and spaces of 5 measure 85 after the
                // second word and 130 after the third, so the third begins a new line.
                if (!line.empty() && Measure(f, candidate) > wrap) {
                    lines_.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                pos = space + 1;
            }
            lines_.push_back(line);
        }
        start = end + 1;
    }
    for (auto& l : lines_)
        widths_.push_back(Measure(f, l));
}

const std::vector<std::string>& Text::lines() {
    LayOut();
    return lines_;
}

// Splits at newlines only and leaves LayOut alone, so the wrap width has no say in the result.
float Text::preferredWidth() {
    TTF_Font* f = FontLibrary::Get(font, fontStyle, fontSize);
    float widest = 0;
    size_t start = 0;
    while (start <= text_.size()) {
        // npos is the largest size_t, so the minimum turns "no newline found" into the end of the
        // text.
        size_t end = std::min(text_.find('\n', start), text_.size());
        widest = std::max(widest, Measure(f, text_.substr(start, end - start)));
        start = end + 1;
    }
    return widest;
}

float Text::preferredHeight() {
    LayOut();
    if (text_.empty())
        return 0;
    // The first line takes a full skip and each later one a skip times the spacing: three lines
    // with skip 40 and spacing 1.5 give 40 * (1 + 2 * 1.5) = 160. Text that is not empty has at
    // least one line, so size() - 1 cannot wrap around.
    return lineSkip_ * (1 + static_cast<float>(lines_.size() - 1) * lineSpacing);
}

float Text::canvasScale() const {
    if (auto* canvas = gameObject()->GetComponentInParent<Canvas>())
        return canvas->scaleFactor();
    return 1;
}

void Text::DrawGraphic(Painter& painter, float groupAlpha) {
    Color tint = color * stateTint;
    tint.a *= groupAlpha;
    if (!painter.sdl() || tint.a <= 0 || text_.empty())
        return;
    LayOut();
    float scale = canvasScale();
    int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    // Alignment and spacing shape the texture but not the line breaks, so they are compared apart
    // from the layout. While there is no texture, each draw tries to build one.
    if (!texture_ || !(textureLayout_ == laidOut_) || texturePixelSize_ != pixelSize ||
        textureAlignment_ != alignment || textureSpacing_ != lineSpacing) {
        DropTexture();
        textureLayout_ = laidOut_;
        texturePixelSize_ = pixelSize;
        textureAlignment_ = alignment;
        textureSpacing_ = lineSpacing;
        TTF_Font* f = FontLibrary::Get(font, fontStyle, pixelSize);
        if (!f)
            return;
        // The lines as laid out in canvas units, each drawn at the pixel size and placed by the
        // alignment's column.
        float skip = static_cast<float>(TTF_FontLineSkip(f));
        int height =
            static_cast<int>(std::ceil(skip * (1 + static_cast<float>(lines_.size() - 1) * lineSpacing)));
        int width = 1;
        std::vector<SDL_Surface*> rendered;
        for (auto& line : lines_) {
            // Rendered in white, so that the colour can come from the tint at draw time.
            SDL_Surface* s = line.empty()
                                 ? nullptr
                                 : TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
            // Empty or failed lines stay in the list as null, so that an index still gives the
            // line's vertical place.
            rendered.push_back(s);
            if (s)
                width = std::max(width, s->w);
        }
        SDL_Surface* sheet =
            SDL_CreateRGBSurfaceWithFormat(0, width, std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
        if (sheet) {
            // Transparent white rather than transparent black, so that filtering at the glyph
            // edges brings in no dark fringe.
            SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 255, 255, 255, 0));
            for (size_t i = 0; i < rendered.size(); ++i) {
                if (!rendered[i])
                    continue;
                // In a sheet 200 wide, a line of 120 starts at 40 when centred and at 80 when
                // aligned right.
                int x = Column(alignment) == 0   ? 0
                        : Column(alignment) == 1 ? (width - rendered[i]->w) / 2
                                                 : width - rendered[i]->w;
                SDL_Rect at{x, static_cast<int>(std::lround(static_cast<float>(i) * skip * lineSpacing)),
                            rendered[i]->w, rendered[i]->h};
                // With blending off, the blit copies the alpha along with the colour instead of
                // mixing with the sheet.
                SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_NONE);
                SDL_BlitSurface(rendered[i], nullptr, sheet, &at);
            }
            texture_.reset(SDL_CreateTextureFromSurface(painter.sdl(), sheet));
            textureSize_ = {static_cast<float>(width), static_cast<float>(height)};
            // The texture has its own copy of the pixels, so the surfaces can go.
            SDL_FreeSurface(sheet);
        }
        for (SDL_Surface* s : rendered)
            if (s)
                SDL_FreeSurface(s);
    }
    if (!texture_)
        return;
    // Scales below the canvas (a popup growing in) stretch the texture instead of redrawing it.
    ScreenBox box = screenBox();
    RectTransform* rt = rectTransform();
    Rect r = rt->rect();
    // How far the rectangle on screen departs from the plain canvas scale: 100 units at scale 2
    // should cover 200 pixels, and if they cover 100 the texture is drawn at half size. A
    // rectangle without height has no such ratio, so its own scale is used.
    float extra = r.height > 0 ? box.size.y / (r.height * scale) : rt->lossyScale().y / scale;
    Rect at = Place(box.rect(), textureSize_ * extra);
    painter.DrawTexture(texture_.get(), {std::round(at.x), std::round(at.y), at.width, at.height}, tint,
                        box.rotation);
}

Rect Text::Place(Rect area, Vector2 size) const {
    float x = Column(alignment) == 0   ? area.x
              : Column(alignment) == 1 ? area.center().x - size.x / 2
                                       : area.xMax() - size.x;
    // Screen y grows upward, so the upper row hangs from yMax and the lower row starts at y.
    float y = Row(alignment) == 0   ? area.yMax() - size.y
              : Row(alignment) == 1 ? area.center().y - size.y / 2
                                    : area.y;
    return {x, y, size.x, size.y};
}

// Works from the measured widths in canvas units, so it needs neither a painter nor a drawn
// texture.
Rect Text::drawnRect() {
    LayOut();
    ScreenBox box = screenBox();
    if (text_.empty())
        return Place(box.rect(), {0, 0});
    Rect r = rectTransform()->rect();
    float pixelsPerUnit = r.height > 0 ? box.size.y / r.height : rectTransform()->lossyScale().y;
    float widest = widths_.empty() ? 0 : *std::max_element(widths_.begin(), widths_.end());
    return Place(box.rect(), Vector2{widest, preferredHeight()} * pixelsPerUnit);
}

} // namespace engine
