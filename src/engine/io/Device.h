#pragma once

#include "engine/math/Vector.h"

#include <filesystem>
#include <string>

namespace engine {

// Facts about the device the game runs on. Tests set the screen, the safe area and the language.
class Device {
public:
    // $XDG_DATA_HOME/starlane/files (default ~/.local/share/starlane/files) unless set by --data-dir.
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    // Made once per installation and kept in the data folder.
    static const std::string& UniqueId();

    static Vector2Int ScreenSize();
    static void SetScreenSize(Vector2Int size);
    // In pixels from the bottom-left corner; the whole screen unless set.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);

    // The system language's English name ("English", "Vietnamese", ...), from the locale.
    static std::string SystemLanguage();
    static void SetSystemLanguage(std::string language);

    static std::string Platform(); // "Linux" on the desktop build
};

} // namespace engine
