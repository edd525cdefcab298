/*
 * Sends messages to the engine log and, when enabled, gathers them into a text buffer. The first
 * message creates the logger object, which registers itself in mInstance from Awake.
 */
#include "online/plugin/ZelDebug.h"

#include "engine/io/Device.h"
#include "engine/io/Log.h"
#include "engine/object/GameObject.h"

namespace QOVPlugins {

ZelDebug* ZelDebug::Instance() {
    if (!mInstance)
        engine::GameObject::Create("ScreenLogger")->AddComponent<ZelDebug>();
    // Awake fills mInstance while the component is being added, which is why it is read again
    // here.
    return mInstance.get();
}

void ZelDebug::Awake() {
    mInstance = this;
}

void ZelDebug::OnDestroy() {
    // Only the registered logger clears the reference, so destroying another copy leaves the
    // current one in place.
    if (mInstance.get() == this)
        mInstance.reset();
}

void ZelDebug::Start() {
    engine::Vector2Int screen = engine::Device::ScreenSize();
    logPosition = {10, 10, static_cast<float>(screen.x - 10), static_cast<float>(screen.y - 10)};
}

void ZelDebug::LogMessage(const std::string& msg, bool clearScreen, bool error) {
    ZelDebug* logger = Instance();
    if (error)
        engine::Log::Error("{}", msg);
    else
        engine::Log::Info("{}", msg);
    if (logger && logger->enableLog)
        logger->AddLine(msg, clearScreen);
}

void ZelDebug::AddLine(const std::string& msg, bool clearScreen) {
    if (clearScreen) {
        logMessage = msg;
        return;
    }
    // The 50th counted line empties the buffer and then becomes its first line.
    if (lineCount++ == kLinesOnScreen - 1) {
        lineCount = 0;
        logMessage.clear();
    }
    logMessage += "\n" + msg;
}

} // namespace QOVPlugins
