/*
 * Connects the wave and warning banners to their sounds and builds the state machine that drives
 * them. Awake binds four event names to handlers, and BannerAnimator writes the same names into
 * the clips at set times, so a name changed on one side only would leave a sound unplayed. The
 * sound manager is looked up anew at each event, and a banner runs silently while there is none.
 */
#include "match/WaveTextEvent.h"

#include "core/InGameSound.h"

namespace {
// The banner's timing: it slides in, stays readable, and slides out.
constexpr float kWaveInLength = 1.6f;
// The boss loop has to stop before the banner leaves: the slide-out of this clip starts at 2.8 -
// 0.25 = 2.55 s, after kWarningEnd at 2.4 s.
constexpr float kWarningLength = 2.8f;
constexpr float kWarningStart = 0.3f;
constexpr float kWarningEnd = 2.4f;
constexpr float kSlideOut = 0.25f;

InGameSound* Sound() {
    return InGameSound::Instance();
}
} // namespace

void WaveTextEvent::Awake() {
    OnAnimationEvent("PlayWaveIn", [this](const engine::AnimationEvent&) { PlayWaveIn(); });
    OnAnimationEvent("PlayWaveOut", [this](const engine::AnimationEvent&) { PlayWaveOut(); });
    OnAnimationEvent("WarningOn", [this](const engine::AnimationEvent&) { WarningOn(); });
    OnAnimationEvent("WarningOff", [this](const engine::AnimationEvent&) { WarningOff(); });
}

void WaveTextEvent::PlayWaveIn() {
    if (InGameSound* sound = Sound())
        sound->TextInOut(true);
}

void WaveTextEvent::PlayWaveOut() {
    if (InGameSound* sound = Sound())
        sound->TextInOut(false);
}

void WaveTextEvent::WarningOn() {
    if (InGameSound* sound = Sound())
        sound->BossWarningSound(true);
}

void WaveTextEvent::WarningOff() {
    if (InGameSound* sound = Sound())
        sound->BossWarningSound(false);
}

std::shared_ptr<const engine::AnimatorController> WaveTextEvent::BannerAnimator() {
    // Built on the first call and then shared as const by all banners.
    static const auto controller = [] {
        using engine::AnimatorCondition;
        auto c = std::make_shared<engine::AnimatorController>();
        c->clips["Hidden"] = {"Hidden", 1, true, {}};
        // The out sound is counted back from the clip's end, here 1.6 - 0.25 = 1.35 s, so it
        // follows a change of the length.
        c->clips["WaveIn"] = {
            "WaveIn",
            kWaveInLength,
            false,
            {{0, "PlayWaveIn", "", 0, 0}, {kWaveInLength - kSlideOut, "PlayWaveOut", "", 0, 0}}};
        c->clips["Warning"] = {"Warning",
                               kWarningLength,
                               false,
                               {{0, "PlayWaveIn", "", 0, 0},
                                {kWarningStart, "WarningOn", "", 0, 0},
                                {kWarningEnd, "WarningOff", "", 0, 0},
                                {kWarningLength - kSlideOut, "PlayWaveOut", "", 0, 0}}};
        c->states = {{"Hidden", "Hidden", 1}, {"WaveIn", "WaveIn", 1}, {"Warning", "Warning", 1}};
        c->defaultState = "Hidden";
        c->parameters = {{"WaveIn", engine::AnimatorParameterType::Trigger, 0},
                         {"Warning", engine::AnimatorParameterType::Trigger, 0}};
        // A banner can start only from Hidden, as no transition links WaveIn and Warning. The ways
        // back carry no condition and wait for the clip to end.
        c->transitions = {
            {"Hidden", "WaveIn", {{"WaveIn", AnimatorCondition::Mode::If, 0}}, false, 1},
            {"Hidden", "Warning", {{"Warning", AnimatorCondition::Mode::If, 0}}, false, 1},
            {"WaveIn", "Hidden", {}, true, 1},
            {"Warning", "Hidden", {}, true, 1},
        };
        return std::shared_ptr<const engine::AnimatorController>(std::move(c));
    }();
    return controller;
}
