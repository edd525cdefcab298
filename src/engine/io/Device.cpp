/*
 * Answers questions about the device from one process-wide state that is built on first use, when
 * the environment is read for the data path. Setters overwrite that state, and getters return the
 * stored value or work out a default from the screen size or the locale. The unique id depends on
 * the data path, so changing the path drops the cached id. Nothing here locks the state.
 */
#include "engine/io/Device.h"

#include "engine/io/Files.h"

#include <clocale>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>

namespace engine {

namespace {
// An empty variable counts as unset. Without a usable HOME the path is relative to the working
// directory.
std::filesystem::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "starlane" / "files";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "starlane" / "files";
}

struct DeviceState {
    std::filesystem::path dataPath = DefaultDataPath();
    Vector2Int screen{720, 1280};
    std::optional<Rect> safeArea;
    std::optional<std::string> language;
    std::string uniqueId; // read once per data folder: the server polls ask for it each time
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// The first non-empty variable decides, in the order the C library gives them. Only its first two
// characters count: "vi_VN.UTF-8" gives "vi", so "Vietnamese", while "C" or no locale gives
// "English".
std::string LanguageFromLocale() {
    static const std::map<std::string, std::string> names = {
        {"en", "English"}, {"vi", "Vietnamese"}, {"fr", "French"},  {"de", "German"},
        {"es", "Spanish"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"ja", "Japanese"},
        {"ko", "Korean"},  {"zh", "Chinese"},    {"it", "Italian"}, {"id", "Indonesian"},
        {"th", "Thai"},    {"tr", "Turkish"},    {"ar", "Arabic"},  {"pl", "Polish"},
    };
    std::string locale;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) {
            locale = v;
            break;
        }
    auto it = names.find(locale.substr(0, 2));
    return it == names.end() ? "English" : it->second;
}
} // namespace

const std::filesystem::path& Device::PersistentDataPath() {
    return State().dataPath;
}
void Device::SetPersistentDataPath(std::filesystem::path path) {
    // Compared before the assignment below, so setting the same path again keeps the cached id.
    if (path != State().dataPath)
        State().uniqueId.clear();
    State().dataPath = std::move(path);
}

const std::string& Device::UniqueId() {
    std::string& id = State().uniqueId;
    if (!id.empty())
        return id;
    // The id lies beside the data folder: for ".../starlane/files" it is ".../starlane/device-id",
    // so folders with the same parent share it.
    auto file = PersistentDataPath().parent_path() / "device-id";
    // Exactly 32 bytes are accepted; a trailing newline makes 33, which is over the cap, and a new
    // id is made.
    if (FileContents kept = ReadFileAtMost(file, 32);
        kept.state == FileContents::State::Read && kept.bytes.size() == 32)
        return id = std::move(kept.bytes);
    std::random_device device;
    static constexpr char hex[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i)
        id += hex[device() % 16];
    // If this write fails, the id lasts only as long as the cache.
    WriteFileAtomic(file, id);
    return id;
}

Vector2Int Device::ScreenSize() {
    return State().screen;
}
void Device::SetScreenSize(Vector2Int size) {
    State().screen = size;
}

Rect Device::SafeArea() {
    auto& s = State();
    // Worked out on each call, so an unset area follows later screen size changes.
    return s.safeArea.value_or(Rect{0, 0, static_cast<float>(s.screen.x), static_cast<float>(s.screen.y)});
}
void Device::SetSafeArea(Rect area) {
    State().safeArea = area;
}

std::string Device::SystemLanguage() {
    auto& s = State();
    return s.language ? *s.language : LanguageFromLocale();
}
void Device::SetSystemLanguage(std::string language) {
    State().language = std::move(language);
}

std::string Device::Platform() {
    return "Linux";
}

} // namespace engine
