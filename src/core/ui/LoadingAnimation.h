#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
}

// The loading screen's spinner and the progress bar under it.
class LoadingAnimation : public engine::Component {
public:
    engine::Ref<engine::Transform> spinner;
    engine::Ref<engine::Image> progressFill;
    float degreesPerSecond = -240;

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // 0..1; the bar shows it.
    void SetProgress(float progress);
    void Update() override;

private:
    bool playing_ = false;
};
