/*
 * Plays a video advert in a popup, with a second player for the sound when it has its own address.
 * ShowVideoAds prepares the players and opens the popup, whose show callback starts the PlayVideo
 * routine. Hide ends that routine, blanks the picture and closes through BaseHide.
 */
#include "online/plugin/VideoAds.h"

#include "online/plugin/AdCard.h"
#include "online/plugin/ZelDebug.h"

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/io/Browser.h"
#include "engine/object/GameObject.h"
#include "engine/services/VideoStreams.h"

namespace QOVPlugins {

// The other methods use both players without a null test, so they must be made before anything is
// shown or hidden.
void VideoAds::Awake() {
    mainVideoPlayer = engine::VideoStreams::Current().MakePlayer();
    audioVideoPlayer = engine::VideoStreams::Current().MakePlayer();
    BasePopup::Awake();
}

void VideoAds::ShowVideoAds(const AdsItem& item, const std::string& video, const std::string& audio,
                            CrossAdTextureInfo::Texture iconTex, std::function<void()> finishCallback) {
    config = item;
    videoUrl = video;
    audioVideoUrl = audio;
    ShowAdCard(item, std::move(iconTex), icon, title, desc, rate);
    // The popup may be shown again, so old playback and its routine end before the new addresses
    // are set; otherwise an earlier PlayVideo could start the new video.
    mainVideoPlayer->Stop();
    audioVideoPlayer->Stop();
    StopRoutine(mPrepareVideoCoroutine);
    mainVideoPlayer->SetUrl(videoUrl, true);
    mainVideoPlayer->Prepare();
    if (!audioVideoUrl.empty()) {
        audioVideoPlayer->SetUrl(audioVideoUrl, true);
        audioVideoPlayer->Prepare();
    }
    engine::Ref<VideoAds> self(this);
    Show(
        [self] {
            if (self)
                self->StartPlaying();
        },
        true, std::move(finishCallback));
}

void VideoAds::StartPlaying() {
    enableVideoPlay = true;
    mPrepareVideoCoroutine = StartRoutine(PlayVideo());
}

engine::Routine VideoAds::PlayVideo() {
    if (!enableVideoPlay)
        co_await engine::WaitForEndOfFrame();
    // Waiting for both players lets picture and sound start in the same frame. A stream that is
    // never prepared holds the routine here until Hide or another showing stops it.
    while (!mainVideoPlayer->IsPrepared() || (!audioVideoUrl.empty() && !audioVideoPlayer->IsPrepared()))
        co_await engine::NextFrame();
    // The frame is copied, so the image keeps its own picture while the player goes on.
    if (image && mainVideoPlayer->Frame())
        image->setPicture(std::make_shared<const engine::Picture>(*mainVideoPlayer->Frame()));
    mainVideoPlayer->Play();
    if (!audioVideoUrl.empty())
        audioVideoPlayer->Play();
    while (mainVideoPlayer->IsPlaying())
        co_await engine::NextFrame();
    OnVideoFinished();
    co_await engine::NextFrame();
}

void VideoAds::Hide() {
    enableVideoPlay = false;
    if (!audioVideoUrl.empty())
        audioVideoPlayer->Pause();
    mainVideoPlayer->Pause();
    if (image) {
        // A fully transparent picture replaces the last frame. Each pixel takes 4 bytes, so a side
        // of 2 would need 16.
        auto blank = std::make_shared<engine::Picture>();
        blank->width = blank->height = kBlankSize;
        blank->rgba.assign(static_cast<size_t>(kBlankSize) * kBlankSize * 4, 0);
        image->setPicture(std::move(blank));
    }
    StopRoutine(mPrepareVideoCoroutine);
    BaseHide();
}

void VideoAds::OnClickAd() {
    engine::Browser::OpenURL(config.adsUrl);
    Hide();
}

void VideoAds::Play_Pause() {
    if (mainVideoPlayer->IsPlaying())
        mainVideoPlayer->Pause();
    else
        mainVideoPlayer->Play();
}

void VideoAds::VideoErrorReceived(const std::string& message) {
    ZelDebug::LogMessage("Youtube VideoErrorReceived:" + message);
}

// Playback ending does not close the popup; it stays until Hide is called.
void VideoAds::OnVideoFinished() {
    ZelDebug::LogMessage("Video finished");
}

} // namespace QOVPlugins
