/*
 * Gives each test a loaded game whose announcements can be checked. SetUp fixes the clock, loads
 * the registry and starts the player state, then hangs listeners on both buses. Their handlers
 * fill two maps that the test reads after acting, clearing them first when setup steps of its own
 * would blur the result.
 */
#pragma once

#include "core/EventDispatcher.h"
#include "core/QuestEventDispatcher.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "state/UIPlayerInfor.h"

#include "engine/loop/WallClock.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"
#include "support/RegistryScene.h"

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <optional>
#include <vector>

// The real registry with the shipped content and a fresh save, the play state started, and a count of
// every post on the main bus and the spends reported on the quest bus.
class RewardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WallClock::SetOverride(1700000000);
        data = testsupport::RegistryInEmptyScene(host);
        data->LoadAll();
        player = engine::GameObject::Create("UIPlayerInfor")->AddComponent<UIPlayerInfor>();
        player->Init();
        // Listening starts only after LoadAll and Init, so what they post while running is not
        // counted.
        for (EventID id : {EventID::UpdateUI, EventID::UpdateGoldAndRuby, EventID::UPDATE_BUFF,
                           EventID::SET_INFO_PILOT, EventID::NOTI_CAN_EVOLVE, EventID::UPDATE_STATE_TUTORIAL,
                           EventID::NOTI_FREE_SUPPLY_BOX, EventID::HasFinishQuest})
            EventDispatcher::Instance()->RegisterListener(
                id, EventDispatcher::Callback(this, "count", [this, id](const std::any&) { ++posts[id]; }));
        for (EventID id : {EventID::NOTI_SPEND_GOLD, EventID::NOTI_SPEND_CRYSTAL})
            QuestEventDispatcher::Instance()->RegisterListener(
                id, EventDispatcher::Callback(this, "spend", [this, id](const std::any& value) {
                    // The payload must hold exactly a float, or any_cast throws; spends of 100 and
                    // then 50 leave {100, 50}.
                    spent[id].push_back(std::any_cast<float>(value));
                }));
        for (EventID id : {EventID::NOTI_UPGRADE, EventID::NOTI_EVOLVE})
            QuestEventDispatcher::Instance()->RegisterListener(
                id, EventDispatcher::Callback(this, "count", [this, id](const std::any&) { ++posts[id]; }));
    }
    // The override is static and would otherwise carry over into later tests.
    void TearDown() override { engine::WallClock::SetOverride(std::nullopt); }

    DataKeeper& keeper() { return *data->dataKeeper; }
    // An id without a listener in SetUp also reads 0, so that 0 proves nothing.
    int Posts(EventID id) { return posts[id]; }
    void ResetCounts() {
        posts.clear();
        spent.clear();
    }

    engine::testing::TestHost host;
    GameData* data = nullptr;
    UIPlayerInfor* player = nullptr;
    std::map<EventID, int> posts;
    std::map<EventID, std::vector<float>> spent;
};
