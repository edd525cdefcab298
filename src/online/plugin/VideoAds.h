/*
 * Declares a popup that shows one advert at a time from the item, two media addresses and icon
 * texture handed to ShowVideoAds, along with a callback for the end. The widgets are references,
 * while the two players belong to the popup. Playback is written as a routine, PlayVideo, so it
 * can wait across frames.
 */
#pragma once

#include "online/plugin/AdsItem.h"
#include "online/plugin/CrossAdTextureInfo.h"
#include "online/plugin/SingletonPopup.h"

#include "engine/loop/Routine.h"
#include "engine/services/VideoPlayer.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace QOVPlugins {

// The house video advert: the promoted app's video with its icon, texts and rating.
class VideoAds : public SingletonPopup<VideoAds> {
public:
    static constexpr const char* kTemplate = "QOV/VideoAds";
    static constexpr int kBlankSize = 199;

    engine::Ref<engine::Image> image;
    // The popup owns both players, so they are destroyed with it; anything else that points at
    // them must not outlive it.
    std::unique_ptr<engine::VideoPlayer> mainVideoPlayer;
    std::unique_ptr<engine::VideoPlayer> audioVideoPlayer;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> desc;
    engine::Ref<engine::Text> rate;
    AdsItem config;
    std::string videoUrl;
    std::string audioVideoUrl;
    bool enableVideoPlay = false;
    engine::RoutineHandle mPrepareVideoCoroutine;

    void Awake() override;
    void ShowVideoAds(const AdsItem& item, const std::string& video, const std::string& audio,
                      CrossAdTextureInfo::Texture iconTex, std::function<void()> finishCallback);
    void Hide() override;
    void OnClickAd();
    void Play_Pause();
    // Here and in PlayerPlay, mainVideoPlayer must already have been created. audioVideoPlayer is
    // left as it is.
    void PlayerPause() { mainVideoPlayer->Pause(); }
    void PlayerPlay() { mainVideoPlayer->Play(); }
    void VideoErrorReceived(const std::string& message);
    void OnVideoFinished();

private:
    void StartPlaying();
    engine::Routine PlayVideo();
};

} // namespace QOVPlugins
