#pragma once

#include "engine/io/DataFolderLock.h"
#include "engine/math/Vector.h"

#include <filesystem>
#include <functional>
#include <string>

namespace engine::testing {

// Runs the game headless for a test: a fresh temporary data folder, a seeded random source, a clean
// object world and frames stepped by hand. Like the program, the host holds the lock on its data folder.
// Everything is torn down again when the host goes away.
class TestHost {
public:
    explicit TestHost(uint32_t seed = 1);
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    const std::filesystem::path& dataPath() const { return dataPath_; }

    void LoadScene(const std::string& name);
    void Step(int frames = 1, double frameSeconds = 1.0 / 60);
    void StepSeconds(double seconds, double frameSeconds = 1.0 / 60);
    // Steps until the condition holds; false when it did not within the time limit.
    bool StepUntil(const std::function<bool()>& condition, double maxSeconds, double frameSeconds = 1.0 / 60);

    // Pointer input in screen pixels (origin bottom left), applied on the next frame.
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    // Down, one frame, up, one frame.
    void Tap(Vector2 screen);

    // Gives the renderer an offscreen surface, on which Screenshot draws; steps still draw nothing.
    void EnableDrawing();
    // Draws the current state and writes it as PNG.
    bool Screenshot(const std::filesystem::path& file);

private:
    std::filesystem::path root_;
    std::filesystem::path dataPath_;
    DataFolderLock lock_;
};

} // namespace engine::testing
