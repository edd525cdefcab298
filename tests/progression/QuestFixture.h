#pragma once

#include "core/QuestEventDispatcher.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "progression/quests/QuestKeeper.h"
#include "state/UIPlayerInfor.h"

#include "engine/loop/WallClock.h"
#include "engine/object/GameObject.h"
#include "engine/testing/TestHost.h"
#include "support/RegistryScene.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <optional>

// The real registry with the shipped configuration, a fresh save and quest store on a temporary data
// folder, the calendar clock pinned at noon in a zone seven hours east of UTC.
class QuestFixture : public ::testing::Test {
protected:
    static constexpr int64_t kLocalMidnight = 19675LL * 86400;
    static constexpr int64_t kZoneOffset = 7 * 3600;
    static constexpr int64_t kNoon = kLocalMidnight - kZoneOffset + 12 * 3600;

    void SetUp() override {
        zone.emplace("UTC-7");
        engine::WallClock::SetOverride(kNoon);
        data = testsupport::RegistryInEmptyScene(host);
        data->LoadAll();
        player = engine::GameObject::Create("UIPlayerInfor")->AddComponent<UIPlayerInfor>();
        player->Init();
    }
    void TearDown() override {
        engine::WallClock::SetOverride(std::nullopt);
        zone.reset();
    }

    DataKeeper& keeper() { return *data->dataKeeper; }
    QuestKeeper& store() { return *data->questKeeper; }
    IQuestConfig& config() { return UIConfig::Instance().GetQuestConfig(); }
    // The registry's store made and loaded anew, as at a restart.
    QuestKeeper& Restart() {
        data->InitQuest();
        return store();
    }
    void Post(EventID id, const std::any& param = {}) {
        QuestEventDispatcher::Instance()->PostEvent(id, param);
    }

    std::optional<testsupport::ScopedTimeZone> zone;
    engine::testing::TestHost host;
    GameData* data = nullptr;
    UIPlayerInfor* player = nullptr;
};
