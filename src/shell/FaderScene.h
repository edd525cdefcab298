#pragma once

#include "core/ScreenName.h"

#include "engine/loop/Routine.h"
#include "engine/render/Drawable.h"

#include <string>

// The one way to change scenes: save the player's data, fade a full-screen cover in, load the
// target scene, wait a moment, and fade the cover out. Kept across scenes; the first instance wins.
class FaderScene : public engine::Drawable {
public:
    static FaderScene* Instance();

    std::string fadeOutTexture = "fade_cover"; // a catalogue sprite; its size gives the aspect
    float fadeSpeed = 0.8f;                    // alpha per second
    int drawDepth = -1000;                     // draws above every other overlay
    float alpha = 0;
    int fadeDir = 1;
    float delayChangeStatus = 0.2f;
    bool isFade = false, isFadeIn = false, isFadeOut = false, isFinishFade = false;
    SCREEN_NAME curScreen = SCREEN_NAME::HOME;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Saves, fades in, loads the target's scene, fades out. Ignored while a change is already under
    // way: a second one would save and load twice.
    void GotoScreen(SCREEN_NAME target);
    void RestartScene() { GotoScreen(curScreen); }
    // The scene name for curScreen; LEVELMAP also asks the home scene to open on the campaign map.
    std::string GetScreenToGo();
    // Loads the target's scene at once, without fade and without saving.
    void GotoScreenNow(SCREEN_NAME target);
    engine::Routine GotoCampaign();
    bool changing() const { return changing_; }

    void BeginFadeIn();
    void BeginFadeOut();
    void FadeInNow();
    void FadeOutNow();
    void SetFadeDir(int dir) { fadeDir = dir; }
    void CheckFadeFinish();

    bool screenSpace() const override { return true; }
    void Draw(engine::Painter& painter, const engine::Camera* camera) override;

    // The scene each target opens, straight or after the loading screen.
    static std::string SceneForTarget(SCREEN_NAME target);
    static std::string LoadingSceneForTarget(SCREEN_NAME target);

private:
    engine::Routine DelayChangeScene();
    void StartFade(int dir);
    bool changing_ = false;
};
