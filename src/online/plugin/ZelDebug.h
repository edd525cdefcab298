#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace QOVPlugins {

// The plug-in's logger: every message reaches the engine log; with `enableLog` set (nothing sets it) the
// last lines are also drawn on screen, 50 at most before the screen starts over.
class ZelDebug : public engine::Component {
public:
    static constexpr int kLinesOnScreen = 50;
    static constexpr int kFontSize = 10;

    std::string logMessage;
    engine::Rect logPosition{};
    int lineCount = 0;
    bool enableLog = false;

    static ZelDebug* Instance();
    static void LogMessage(const std::string& msg, bool clearScreen, bool error);
    static void LogMessage(const std::string& msg, bool error = false) { LogMessage(msg, false, error); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AddLine(const std::string& msg, bool clearScreen);
    static inline engine::Ref<ZelDebug> mInstance;
};

} // namespace QOVPlugins
