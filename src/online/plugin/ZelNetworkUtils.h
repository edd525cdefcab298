#pragma once

#include "online/plugin/CrossAdTextureInfo.h"
#include "online/plugin/ZelJsonUtil.h"

#include "engine/loop/Routine.h"
#include "engine/net/Http.h"
#include "engine/object/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace QOVPlugins {

// The plug-in's downloads. Only https addresses are fetched (http on loopback), with a size cap and a
// time-out on every transfer, so a hostile or stuck host can neither fill the memory nor hold a routine.
class ZelNetworkUtils {
public:
    static constexpr size_t kMaxDocumentBytes = 256 * 1024;
    static constexpr size_t kMaxImageBytes = 2 * 1024 * 1024;
    static constexpr int kTimeoutSeconds = 15;
    // The page the connectivity probe asks; empty by default, and then the probe answers false.
    static constexpr const char* kProbeKey = "cross_ads_probe_url";

    // Gets `url` and maps its text to a T; a failure (refused address, no text, mapping error) goes to
    // faildCallback with the reason. The answer comes in a later frame, and only while `owner` lives.
    template <typename T>
    static void DownloadTxt(engine::Component& owner, std::string url,
                            std::function<void(const T&)> successCallback,
                            std::function<void(const std::string&)> faildCallback) {
        Fetch(owner, url, kMaxDocumentBytes,
              [successCallback, faildCallback](const engine::HttpResponse& response) {
                  if (!response.Succeeded() || response.body.empty()) {
                      if (faildCallback)
                          faildCallback(response.error.empty() ? "status " + std::to_string(response.status)
                                                               : response.error);
                      return;
                  }
                  std::optional<T> mapped;
                  std::string error;
                  try {
                      mapped = ZelJsonUtil::JsonToObject<T>(response.body);
                  } catch (const std::exception& e) {
                      error = e.what();
                  }
                  if (mapped && successCallback)
                      successCallback(*mapped);
                  else if (!mapped && faildCallback)
                      faildCallback(error);
              });
    }
    // Gets the picture at info's address; the info's texture is none on failure. The callback runs either
    // way.
    static void DownloadImage(engine::Component& owner, std::shared_ptr<CrossAdTextureInfo> info,
                              std::function<void(std::shared_ptr<CrossAdTextureInfo>)> callback);
    // Asks the probe page; true when it answered. A second probe while one runs answers false at once.
    static void CheckInternetConnection(engine::Component& owner, std::function<void(bool)> action);

    static std::string HashString(std::string_view inputString);
    // The MD5 of a file's content, "" when it cannot be read.
    static std::string HashFile(const std::string& filePath);

    static inline bool isChecking = false;

private:
    // Starts the request; a refused address answers with a failure in the next frame.
    static void Fetch(engine::Component& owner, const std::string& url, size_t maxBytes,
                      std::function<void(const engine::HttpResponse&)> answer);
};

} // namespace QOVPlugins
