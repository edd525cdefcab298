/*
 * Picks a playable mp4 stream for an advert and tracks when both it and the icon are ready. Load
 * resets the flags and starts two independent requests: the stream list goes to FinishLoadingUrls,
 * which passes its choice through TakeVideo to DecryptionVideoFinished, and the icon goes to the
 * texture cache. Qualities above medium also take a separate sound stream. IsReady joins the
 * results, and ShowAd hands the addresses to the popup and uses up the load.
 */
#include "online/plugin/VideoAdLoader.h"

#include "online/plugin/InterstitialAds.h"
#include "online/plugin/TextureDownloader.h"
#include "online/plugin/VideoAds.h"
#include "online/plugin/ZelDebug.h"

#include "engine/io/Device.h"
#include "engine/object/GameObject.h"

#include <algorithm>

namespace QOVPlugins {

namespace {
using Stream = engine::VideoStreams::Stream;
constexpr int kLowQualityScreen = 720;

// The first match in list order wins. The pointer leads into the given list and is valid only as
// long as that list is.
const Stream* FirstMp4(const std::vector<Stream>& streams, int height) {
    auto it = std::find_if(streams.begin(), streams.end(),
                           [height](const Stream& s) { return s.container == "mp4" && s.height == height; });
    return it == streams.end() ? nullptr : &*it;
}
} // namespace

int VideoAdLoader::HeightOf(VideoQuality quality) {
    switch (quality) {
    case VideoQuality::Hd720:
        return 720;
    case VideoQuality::Hd1080:
        return 1080;
    case VideoQuality::Hd1440:
        return 1440;
    case VideoQuality::Hd2160:
        return 2160;
    // Medium quality has no case of its own and gets the fallback height, 360.
    default:
        return kFallbackHeight;
    }
}

// Gives the shorter side in either orientation: 1080 by 1920 and 1920 by 1080 both give 1080.
int VideoAdLoader::GetMaxQualitySupportedByDevice() {
    engine::Vector2Int screen = engine::Device::ScreenSize();
    bool portrait = screen.y >= screen.x;
    return portrait ? screen.x : screen.y;
}

void VideoAdLoader::Load(const AdsItem& config, bool forceReload) {
    // The loading flag is cleared by ShowAd, not when the streams arrive, so an unforced call is
    // also ignored while a finished advert waits to be shown.
    if (isLoading && !forceReload)
        return;
    egnoreThisVideo = false;
    videoQuality = VideoQuality::mediumQuality;
    isLoading = true;
    isIconLoaded = false;
    videoDecryptDone = false;
    audioDecryptDone = false;
    mConfig = config;
    if (GetMaxQualitySupportedByDevice() <= kLowQualityScreen)
        videoQuality = VideoQuality::mediumQuality;
    engine::Ref<VideoAdLoader> self(this);
    engine::VideoStreams::Current().ListStreams(config.youtubeVideoId,
                                                [self](const std::vector<Stream>& streams) {
                                                    if (self)
                                                        self->FinishLoadingUrls(streams);
                                                });
    TextureDownloader::Instance()->GetCachedOrLoadTexture(
        config.adsIconUrl,
        [self](const CrossAdTextureInfo&) {
            // An icon already in memory sets this before Load returns, which is why the flag has
            // to be cleared before the request.
            if (self)
                self->isIconLoaded = true;
        },
        true);
}

void VideoAdLoader::TakeVideo(const Stream& stream) {
    if (stream.needsSecondStep) {
        ZelDebug::LogMessage("The stream needs the host's own player code: not played");
        // An empty address is the sign for unplayable: it makes DecryptionVideoFinished mark the
        // video as one to ignore.
        DecryptionVideoFinished("");
        return;
    }
    DecryptionVideoFinished(stream.url);
}

// Tries the wanted height, then for 2160 a stream with the special format code, then the 360
// fallback. At medium quality the wanted height is already 360, so the last search can add
// nothing.
void VideoAdLoader::FinishLoadingUrls(const std::vector<Stream>& streams) {
    int height = HeightOf(videoQuality);
    videoDecryptDone = false;
    const Stream* found = FirstMp4(streams, height);
    if (found) {
        ZelDebug::LogMessage("Found defalt quality: " + std::to_string(height));
    } else if (height == HeightOf(VideoQuality::Hd2160)) {
        auto it = std::find_if(streams.begin(), streams.end(),
                               [](const Stream& s) { return s.formatCode == kFullHdUnknownFormat; });
        if (it != streams.end()) {
            ZelDebug::LogMessage(
                "Found FULL HD but with unknow format in results, check to see if the video works "
                "normal.");
            found = &*it;
        }
    }
    if (!found) {
        // The fallback plays without a separate sound stream. Its address must be emptied before
        // TakeVideo, or DecryptionVideoFinished could wait for sound that nobody requests.
        audioVideoUrl.clear();
        ZelDebug::LogMessage("Desired quality not found, playing with low quality, check if the video id: " +
                             mConfig.youtubeVideoId + " support that quality!");
        if (const Stream* low = FirstMp4(streams, kFallbackHeight))
            TakeVideo(*low);
        return;
    }
    TakeVideo(*found);
    if (videoQuality != VideoQuality::mediumQuality) {
        audioDecryptDone = false;
        DescriptAutidoUrl(streams);
    }
}

// The sound of a higher quality comes from the 360 mp4 stream. If that one needs the second step,
// an empty address is reported and the video plays alone.
void VideoAdLoader::DescriptAutidoUrl(const std::vector<Stream>& streams) {
    const Stream* audio = FirstMp4(streams, kFallbackHeight);
    if (!audio)
        return;
    if (audio->needsSecondStep) {
        DecryptAudioDone("");
        return;
    }
    audioVideoUrl = audio->url;
    DecryptAudioDone(audio->url);
}

// Ready at once when no sound address is set or the sound is done; otherwise DecryptAudioDone
// completes it. The done flag is set for an empty address too, as it means that the step has
// ended, not that it succeeded.
void VideoAdLoader::DecryptionVideoFinished(const std::string& url) {
    ZelDebug::LogMessage("DecryptionVideoFinished Item = " + mConfig.adsTitle);
    videoUrl = url;
    if (url.empty())
        egnoreThisVideo = true;
    else if (audioVideoUrl.empty() || audioDecryptDone)
        videoAreReadyToPlay = true;
    videoDecryptDone = true;
}

void VideoAdLoader::DecryptAudioDone(const std::string& url) {
    ZelDebug::LogMessage("DecryptAudioDone Item = " + mConfig.adsTitle);
    audioDecryptDone = true;
    audioVideoUrl = url;
    // This can also follow an unplayable video, so IsReady tests the video address as well as the
    // ready flag.
    if (videoDecryptDone)
        videoAreReadyToPlay = true;
}

bool VideoAdLoader::IsReady() {
    ZelDebug::LogMessage("Item = " + mConfig.adsTitle);
    ZelDebug::LogMessage(std::string("videoAreReadyToPlay = ") + (videoAreReadyToPlay ? "True" : "False"));
    ZelDebug::LogMessage(std::string("isIconLoaded = ") + (isIconLoaded ? "True" : "False"));
    ZelDebug::LogMessage(std::string("videoUrl ") + (videoUrl.empty() ? "Not OK" : "OK"));
    return !videoUrl.empty() && videoAreReadyToPlay && isIconLoaded;
}

// When nothing is ready the callback runs at once, so the caller is not left waiting; otherwise it
// travels on with the popup.
void VideoAdLoader::ShowAd(std::function<void()> callback) {
    if (!IsReady()) {
        ZelDebug::LogMessage(kNotReady);
        if (callback)
            callback();
        return;
    }
    auto icon = TextureDownloader::Instance()->GetCachedTexture(mConfig.adsIconUrl);
    if (InterstitialAds* other = engine::FindObjectOfType<InterstitialAds>())
        other->Hide();
    if (VideoAds* popup = VideoAds::Instance())
        popup->ShowVideoAds(mConfig, videoUrl, audioVideoUrl, icon, std::move(callback));
    // Each load serves one showing: IsReady is false from here on, and Load accepts an unforced
    // call again.
    videoAreReadyToPlay = false;
    isLoading = false;
}

} // namespace QOVPlugins
