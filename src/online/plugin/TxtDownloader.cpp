/*
 * Builds the path of the cached document, writes text to it and remembers in the settings store
 * that a write succeeded. Init must come first, since writing and reading both use that path.
 */
#include "online/plugin/TxtDownloader.h"

#include "online/plugin/CrossAdTextureInfo.h"
#include "online/plugin/ReloadDue.h"

#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"

namespace QOVPlugins {

void TxtDownloader::Init(const std::string& fileName, int reloadDurationInHours) {
    mReloadDuration = reloadDurationInHours;
    CrossAdTextureInfo::EnsureCacheFolder();
    filePath = CrossAdTextureInfo::GetCacheFolderPath() + "/" + fileName + ".txt";
}

// Answers from the stored flag without looking at the disk, so it can be true while the file is
// missing.
bool TxtDownloader::IsFileExit() const {
    return engine::SettingsStore::GetInt(kExistKey, 0) == 1;
}

bool TxtDownloader::IsNeedReload() {
    return ReloadDue::IsNeedReload(kReloadKey, mReloadDuration);
}

void TxtDownloader::WriteSDCard(const std::string& jsonData) {
    StartRoutine(WriteDataToSDCard(jsonData));
}

// The text is taken by value because the routine can outlive the caller's string.
engine::Routine TxtDownloader::WriteDataToSDCard(std::string jsonData) {
    CrossAdTextureInfo::EnsureCacheFolder();
    std::string error;
    // A failed write leaves the flag from an earlier success as it was.
    if (engine::WriteFileAtomic(filePath, jsonData, &error))
        engine::SettingsStore::SetInt(kExistKey, 1);
    else
        engine::Log::Warning("The cross-promotion document was not cached: {}", error);
    co_await engine::NextFrame();
}

} // namespace QOVPlugins
