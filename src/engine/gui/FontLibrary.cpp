#include "engine/gui/FontLibrary.h"

#include "engine/io/ContentError.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

#include <SDL_ttf.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace engine {

namespace {
constexpr const char* kFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr std::array<const char*, 4> kStyleKeys = {"regular", "bold", "italic", "boldItalic"};

struct Library {
    // Per font name, a file per style (empty: none of its own).
    std::map<std::string, std::array<std::string, 4>, std::less<>> families;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> open;
    std::set<std::string> reported;

    // At exit too, so that the leak checker's report names only real leaks.
    ~Library() { CloseFonts(); }
    void CloseFonts() {
        for (auto& [_, font] : open)
            if (font)
                TTF_CloseFont(font);
        open.clear();
    }
};

Library& L() {
    static Library lib = [] {
        Library loaded;
        auto json = Resources::LoadJson("Render/fonts");
        if (json && !json->is_object())
            throw ContentError("Render/fonts.json: the font list must be an object of font names");
        if (json)
            for (auto& [name, entry] : json->items()) {
                if (!entry.is_object() || !entry.contains("regular") || !entry["regular"].is_string())
                    throw ContentError("Render/fonts.json: " + name + ".regular: a font file is needed");
                std::array<std::string, 4> files;
                for (size_t i = 0; i < kStyleKeys.size(); ++i)
                    if (auto it = entry.find(kStyleKeys[i]); it != entry.end()) {
                        if (!it->is_string())
                            throw ContentError("Render/fonts.json: " + name + "." + kStyleKeys[i] +
                                               ": must be a file name");
                        files[i] = it->get<std::string>();
                    }
                loaded.families[name] = files;
            }
        if (!loaded.families.count("Default"))
            loaded.families["Default"] = {kFallback, "", "", ""};
        return loaded;
    }();
    return lib;
}
// The file at that size and style, opened once; null when it cannot be opened (a warning, once per
// file: another face stands in).
TTF_Font* Open(const std::string& file, int pixelSize, int style) {
    auto& lib = L();
    auto key = std::make_tuple(file, pixelSize, style);
    if (auto it = lib.open.find(key); it != lib.open.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font && lib.reported.insert(file).second)
        Log::Warning("font {} cannot be opened: {}", file, TTF_GetError());
    if (font)
        TTF_SetFontStyle(font, style);
    lib.open[key] = font;
    return font;
}
} // namespace

TTF_Font* FontLibrary::Get(std::string_view name, FontStyle style, int pixelSize) {
    auto& lib = L();
    if (!TTF_WasInit() && TTF_Init() != 0)
        return nullptr;
    auto family = lib.families.find(name);
    if (family == lib.families.end())
        family = lib.families.find("Default");
    const std::string& own = family->second[static_cast<size_t>(style)];
    pixelSize = std::max(1, pixelSize);
    if (!own.empty())
        if (TTF_Font* font = Open(own, pixelSize, TTF_STYLE_NORMAL))
            return font;
    // No file of the style's own, or one that will not open: the family's regular face with the style
    // made up, then the default family's, so that the text still shows.
    int madeUpStyle = 0;
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic)
        madeUpStyle |= TTF_STYLE_BOLD;
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic)
        madeUpStyle |= TTF_STYLE_ITALIC;
    if (TTF_Font* font = Open(family->second[0], pixelSize, madeUpStyle))
        return font;
    return Open(lib.families.find("Default")->second[0], pixelSize, madeUpStyle);
}

void FontLibrary::CloseAll() {
    L().CloseFonts();
}

} // namespace engine
