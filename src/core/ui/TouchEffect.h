#pragma once

#include "engine/object/Component.h"

// The ring that flashes where the screen is touched: grows and fades out once per restart.
class TouchEffect : public engine::Component {
public:
    static constexpr float kSeconds = 0.35f;

    void Restart();
    void Stop();
    bool isPlaying() const { return elapsed_ < kSeconds; }
    void Update() override;

private:
    float elapsed_ = kSeconds;
};
