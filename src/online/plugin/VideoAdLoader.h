#pragma once

#include "online/plugin/BaseAdLoader.h"

#include "engine/services/VideoStreams.h"

#include <string>
#include <vector>

namespace QOVPlugins {

enum class VideoQuality { mediumQuality = 0, Hd720 = 1, Hd1080 = 2, Hd1440 = 3, Hd2160 = 4 };

// The house video advert: ready once a playable stream is found and the icon is in the image cache.
// A stream whose address needs the host's second resolving step (running player code the host sends)
// counts as unplayable.
class VideoAdLoader : public BaseAdLoader {
public:
    static constexpr int kFallbackHeight = 360;
    static constexpr int kFullHdUnknownFormat = 313;

    VideoQuality videoQuality = VideoQuality::mediumQuality;
    bool videoAreReadyToPlay = false;
    std::string videoUrl;
    bool egnoreThisVideo = false;
    bool audioDecryptDone = false;
    bool videoDecryptDone = false;
    std::string audioVideoUrl;
    bool isIconLoaded = false;

    void Load(const AdsItem& config, bool forceReload) override;
    void ShowAd(std::function<void()> callback) override;
    bool IsReady() override;
    bool EgnoreThisVideo() const { return egnoreThisVideo; }
    static int GetMaxQualitySupportedByDevice();

    void FinishLoadingUrls(const std::vector<engine::VideoStreams::Stream>& streams);
    void DescriptAutidoUrl(const std::vector<engine::VideoStreams::Stream>& streams);
    void DecryptionVideoFinished(const std::string& url);
    void DecryptAudioDone(const std::string& url);

private:
    static int HeightOf(VideoQuality quality);
    // Takes a found stream: its address when it is plain, none when it needs the second step.
    void TakeVideo(const engine::VideoStreams::Stream& stream);
};

} // namespace QOVPlugins
