/*
 * Checks that the save keeper held by a live GameData component posts on the event bus of
 * whichever scene is current. The fixture loads KeeperA, adds GameData, prepares its keeper and
 * only then listens, so posts made during setup are not recorded. The tests change the keeper and
 * compare the recorded posts in order. After a scene change Listen has to run again before the
 * next change, or that change is not written down.
 */
#include "core/EventDispatcher.h"
#include "data/GameData.h"

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <any>
#include <vector>

namespace {
// The registry's save keeper in a scene, with the posts of the scene's bus written down.
struct KeeperEventsTest : ::testing::Test {
    struct Post {
        EventID id;
        bool withArgument;
        bool operator==(const Post&) const = default;
    };

    engine::testing::TestHost host;
    GameData* data = nullptr;
    std::vector<Post> posts;

    KeeperEventsTest() {
        engine::SceneManager::Register("KeeperA", [] {});
        engine::SceneManager::Register("KeeperB", [] {});
        host.LoadScene("KeeperA");
        data = engine::GameObject::Create("GameData")->AddComponent<GameData>();
        data->InitDataQuest();
        Listen();
    }
    // A bus belongs to its scene, so each scene is listened to anew.
    void Listen() {
        for (EventID id : {EventID::SET_INFO_PILOT, EventID::UPDATE_STATE_TUTORIAL})
            EventDispatcher::Instance()->RegisterListener(
                id, EventDispatcher::Callback(this, "post", [this, id](const std::any& param) {
                    posts.push_back({id, param.has_value()});
                }));
    }
    // Looked up through data on each call, so that after InitBlankData the tests reach the keeper
    // held then; a reference kept from before could be to the old one.
    DataKeeper& keeper() { return *data->dataKeeper; }
};
} // namespace

TEST_F(KeeperEventsTest, NameAndTutorialChangesPostOnTheScenesBus) {
    keeper().SetPlayerFbName("Kim");
    EXPECT_EQ(posts, (std::vector<Post>{{EventID::SET_INFO_PILOT, false}}));

    posts.clear();
    keeper().ChangeEnableTutorial(true);
    // Enabling tutorials posts nothing by itself; the single post comes from this first success,
    // which queues the way back.
    keeper().AddTutorialSuccess(TutorialData::UpgradeShip);
    EXPECT_EQ(posts, (std::vector<Post>{{EventID::UPDATE_STATE_TUTORIAL, false}}));
    keeper().AddTutorialSuccess(TutorialData::EvolveShip);
    EXPECT_EQ(posts.size(), 1u) << "the way back is already queued: no second post";
}

TEST_F(KeeperEventsTest, AfterASceneChangeTheKeepersPostsReachTheNewBus) {
    engine::SceneManager::LoadScene("KeeperB");
    host.Step();
    ASSERT_EQ(GameData::Instance(), data) << "the registry is kept across scenes";
    Listen();

    keeper().SetPlayerFbName("Kim");
    EXPECT_EQ(posts, (std::vector<Post>{{EventID::SET_INFO_PILOT, false}}));

    // The empty keeper a cloud restore fills gets the same hooks.
    posts.clear();
    data->InitBlankData();
    keeper().SetPlayerFbName("Lee");
    EXPECT_EQ(posts, (std::vector<Post>{{EventID::SET_INFO_PILOT, false}}));
}
