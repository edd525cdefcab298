#pragma once

#include "engine/gui/FontLibrary.h"
#include "engine/gui/Graphic.h"
#include "engine/render/RendererTexture.h"

#include <string>
#include <vector>

struct SDL_Texture;

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A label: UTF-8 text in a named font, laid out in its rectangle (canvas units) with alignment, line
// spacing and word wrap, tinted by the colour. Lines are measured at the font size in canvas units
// and drawn at the screen's pixel size; the drawn texture is kept until the text, font, size, style
// or layout change (a colour or alpha change only retints it).
class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}
    Text(const Text& other);
    ~Text() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    std::string font = "Default";
    int fontSize = 32;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wordWrap = true; // off: lines run past the rectangle's width

    // The width of the longest line unwrapped, and the height of the text as wrapped in the current
    // rectangle, in canvas units.
    float preferredWidth();
    float preferredHeight();
    // The lines as laid out in the current rectangle.
    const std::vector<std::string>& lines();
    // Where the laid-out lines fall on screen, in pixels: the block the alignment places in the
    // rectangle, which may stick out of it when the text is too long.
    Rect drawnRect();

    void DrawGraphic(Painter& painter, float groupAlpha) override;

private:
    struct Layout {
        std::string text, font;
        int size = -1;
        FontStyle style = FontStyle::Normal;
        float wrapWidth = -1;
        bool operator==(const Layout&) const = default;
    };
    void LayOut();
    // A block of the given size placed in the screen area by the alignment.
    Rect Place(Rect area, Vector2 size) const;
    float canvasScale() const;
    void DropTexture();

    std::string text_;
    Layout laidOut_;
    std::vector<std::string> lines_;
    std::vector<float> widths_;
    float lineSkip_ = 0;

    RendererTexture texture_;
    int texturePixelSize_ = 0;
    Layout textureLayout_;
    TextAnchor textureAlignment_ = TextAnchor::UpperLeft;
    float textureSpacing_ = 0;
    Vector2 textureSize_;
};

} // namespace engine
