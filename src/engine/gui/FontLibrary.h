#pragma once

#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// The game names fonts ("Default", "Title"); assets/Render/fonts.json maps each name to installed
// font files by style. A style without a file of its own, or whose file cannot be opened (a warning
// says so once), is drawn by the regular file with the style made up by SDL_ttf, and a regular file that
// cannot be opened by that of "Default"; an unknown name falls back to "Default". Fonts stay open per file
// and pixel size. Works without any renderer, so text measures the same headless.
class FontLibrary {
public:
    // Null when not even the default regular file can be opened.
    static TTF_Font* Get(std::string_view name, FontStyle style, int pixelSize);
    static void CloseAll();
};

} // namespace engine
