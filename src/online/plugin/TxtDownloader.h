#pragma once

#include "online/plugin/ZelJsonUtil.h"

#include "engine/io/Files.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/object/Component.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace QOVPlugins {

// The document cache of the cross-promotion: one text file in the "/cache" folder, reloaded every so
// many hours.
class TxtDownloader : public engine::Component {
public:
    static constexpr const char* kExistKey = "configExit";
    static constexpr const char* kReloadKey = "LastConfigLoad";
    static constexpr size_t kMaxBytes = 256 * 1024;
    // A cache file flagged as written but missing is given this long to appear before the read gives up.
    static constexpr float kFileWaitSeconds = 2;

    std::string filePath;
    int mReloadDuration = 0;

    void Init(const std::string& fileName, int reloadDurationInHours);
    bool IsFileExit() const;
    bool IsNeedReload();
    void WriteSDCard(const std::string& jsonData);
    // Reads and maps the cached document; the callback gets nothing when it is missing or does not map.
    template <typename T> void ReadFromSDCard(std::function<void(const std::optional<T>&)> callback) {
        StartRoutine(ReadDataFromSDCard<T>(std::move(callback)));
    }

private:
    engine::Routine WriteDataToSDCard(std::string jsonData);
    template <typename T>
    engine::Routine ReadDataFromSDCard(std::function<void(const std::optional<T>&)> callback) {
        float waited = 0;
        std::error_code ec;
        while (!std::filesystem::exists(filePath, ec) && waited < kFileWaitSeconds) {
            co_await engine::NextFrame();
            waited += engine::Time::unscaledDeltaTime();
        }
        std::optional<T> mapped;
        engine::FileContents file = engine::ReadFileAtMost(filePath, kMaxBytes);
        if (file.state == engine::FileContents::State::Read) {
            try {
                mapped = ZelJsonUtil::JsonToObject<T>(file.bytes);
            } catch (const std::exception&) {
                mapped.reset();
            }
        }
        if (callback)
            callback(mapped);
    }
};

} // namespace QOVPlugins
