#pragma once

#include "support/LocalGameServer.h"

#include "app/GameScenes.h"
#include "core/ui/ToastMessageController.h"
#include "data/GameData.h"
#include "online/cloudsave/PopupManager.h"

#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/Http.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace onlinetest {

// One device: the game headless on its own data folder (so its own device id), in the home scene
// with the save loaded, pointed at a local game server. The log is kept for the checks.
struct Device {
    // beforeScene runs on the fresh data folder before the home scene (and its managers) start.
    explicit Device(testsupport::LocalGameServer& server, const std::function<void()>& beforeScene = {}) {
        RegisterGameScenes();
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
        server.UseAsServer();
        if (beforeScene)
            beforeScene();
        engine::Http::SetReachabilityOverride(true);
        host.LoadScene("HomeScene");
        GameData::Instance()->LoadAll();
        host.Step();
    }
    ~Device() {
        engine::Http::CancelAll();
        engine::Http::SetReachabilityOverride(std::nullopt);
        engine::Http::SetClockOverride({});
        engine::Log::SetSink({});
    }
    bool Logged(std::string_view text) const {
        for (const std::string& line : logged)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    bool Until(const std::function<bool()>& done, double seconds = 5) {
        return testsupport::StepUntilReal(host, done, seconds);
    }
    // A button of the open message box, by path under the manager.
    engine::Button* DialogButton(const std::string& path) {
        engine::Transform* t = PopupManager::Instance()->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
    // A press and release on the middle of a UI object, as the mouse would do it.
    void TapOn(engine::Component* target) {
        auto* rect = dynamic_cast<engine::RectTransform*>(target->transform());
        ASSERT_NE(rect, nullptr);
        engine::Rect r = rect->screenRect();
        host.Tap({r.x + r.width / 2, r.y + r.height / 2});
    }
    // The text of the toast on screen, "" when none shows.
    std::string Toast() const {
        auto* toast = engine::FindObjectOfType<ToastMessageController>();
        return toast && toast->content ? toast->content->text() : std::string();
    }
    DataKeeper& keeper() { return *GameData::Instance()->dataKeeper; }

    engine::testing::TestHost host;
    std::vector<std::string> logged;
};

} // namespace onlinetest
