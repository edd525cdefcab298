/*
 * Checks the avatar loader, the MD5 helper, the id generator and the coroutine executor. The
 * avatar tests go end to end: a load sends a real request to a local server, whose threads answer
 * with a small PNG, and the reply takes effect while the fixture steps frames. What happened is
 * read from the sprite and set count on a TestImage, from the server's hits per path and from the
 * loader's cache. Unless the picture is cached, frames have to be stepped between a load and the
 * check of its outcome.
 */
#include "core/CoroutineExecutor.h"
#include "core/IDGenerator.h"
#include "engine/formats/Md5.h"
#include "engine/loop/WallClock.h"
#include "engine/net/Http.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"
#include "online/leaderboard/BMain.h"
#include "shell/UtilsFunction.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

// Stands in for the UI's image component: it just keeps the sprite it was given.
class TestImage : public engine::Component {
public:
    UtilsFunction::AvatarSprite sprite;
    int sets = 0;
};

// Each byte is 200, alpha included, so the pictures differ in size alone. At four bytes per pixel
// a 2x2 picture takes 16 bytes before encoding.
std::string PngBytes(int width, int height) {
    engine::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(static_cast<size_t>(width) * height * 4, 200);
    auto png = picture.EncodePng();
    return std::string(png.begin(), png.end());
}

class AvatarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader knows images only through this pair: the first function tells whether an
        // object can show a sprite, the second hands the sprite over. Counting the calls lets a
        // test prove that an image was left untouched.
        UtilsFunction::SetImageBinding({
            [](engine::GameObject* g) { return g->GetComponent<TestImage>() != nullptr; },
            [](engine::GameObject* g, const UtilsFunction::AvatarSprite& s) {
                auto* image = g->GetComponent<TestImage>();
                image->sprite = s;
                ++image->sets;
            },
        });
        engine::Http::SetReachabilityOverride(true);
        // Encoded here, once: the server's threads must not share the encoder.
        for (int width = 1; width <= 7; ++width)
            pngs[width] = PngBytes(width, 2);
        // Runs on the server's threads, so hits is changed under the mutex. pngs is read without
        // it, which relies on the map being complete before Start and left unchanged afterwards.
        server.server().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++hits[req.path];
            }
            // A reply without a body stands for a download that holds no picture; it has already
            // been counted as a hit.
            if (req.path.starts_with("/empty"))
                return;
            // The size tells the pictures apart.
            int width = 1 + static_cast<int>(req.path.size() % 7);
            // "/avatar/one.png" has 15 characters, 15 % 7 is 1, so its picture is 2 wide. The
            // width stays within 1 to 7, the keys filled above, so at() finds an entry.
            res.set_content(pngs.at(width), "image/png");
        });
        server.Start();
        // A load needs a live BMain; DownloadEndsWithTheManagerOrTheImage shows that without one
        // no request goes out.
        manager = engine::GameObject::Create("BMain")->AddComponent<BMain>();
    }
    void TearDown() override {
        // The override and the binding are static state that would carry over into the next test.
        // Open requests are cancelled first, while the binding is still in place.
        engine::Http::CancelAll();
        engine::Http::SetReachabilityOverride(std::nullopt);
        UtilsFunction::SetImageBinding({});
    }

    int Hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        // operator[] adds a zero for an unknown path, so a path that was never requested reads 0.
        // That insertion changes the map and needs the lock too.
        return hits[path];
    }
    // Steps frames (whose start polls the network) until the condition holds, in real time.
    bool FramesUntil(const std::function<bool()>& done, int maxMilliseconds = 5000) {
        // Measured on the real clock because the server answers in real time, however many frames
        // pass. The condition is tested before the deadline, so one that already holds returns
        // true without stepping a frame.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMilliseconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            host.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // A few frames for replies that should not change anything.
    void SettleFrames() {
        // The result is dropped: after 5 s the wait gives up and the test's own checks decide. The
        // two further frames run even if nothing was pending.
        FramesUntil([] { return engine::Http::PendingCount() == 0; });
        host.Step(2);
    }
    TestImage* MakeImage(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<TestImage>();
    }

    engine::testing::TestHost host;
    testsupport::LocalHttpServer server;
    std::mutex mutex;
    std::map<std::string, int> hits;
    std::map<int, std::string> pngs;
    BMain* manager = nullptr;
};

} // namespace

TEST_F(AvatarTest, SecondShowComesFromTheCacheWithoutARequest) {
    std::string url = server.Url("/avatar/one.png");
    TestImage* first = MakeImage("row1");
    UtilsFunction::LoadSpriteImageFromUrl(url, first->gameObject());
    EXPECT_FALSE(first->sprite) << "the picture arrives in a later frame";
    ASSERT_TRUE(FramesUntil([&] { return first->sprite != nullptr; }));
    EXPECT_EQ(first->sprite->height, 2);
    EXPECT_EQ(Hits("/avatar/one.png"), 1);
    ASSERT_EQ(UtilsFunction::AvatarCache().count(url), 1u);

    TestImage* second = MakeImage("row2");
    UtilsFunction::LoadSpriteImageFromUrl(url, second->gameObject());
    EXPECT_EQ(second->sprite, first->sprite) << "shown at once, from the cache";
    // Gives a second request, had one been sent, the time to reach the server and be counted.
    SettleFrames();
    EXPECT_EQ(Hits("/avatar/one.png"), 1);
}

TEST_F(AvatarTest, IgnoredAddressesAndTargetsChangeNothing) {
    TestImage* image = MakeImage("row");
    // The path ends in .png and only the query names a gif, yet the load must be skipped.
    std::string gifInQuery = server.Url("/avatar/pic.png?format=.gif");
    std::string gifPath = server.Url("/avatar/anim.gif");
    UtilsFunction::LoadSpriteImageFromUrl(gifInQuery, image->gameObject());
    UtilsFunction::LoadSpriteImageFromUrl(gifPath, image->gameObject());
    UtilsFunction::LoadSpriteImageFromUrl("ab", image->gameObject());
    UtilsFunction::LoadSpriteImageFromUrl(server.Url("/empty.png"), image->gameObject());
    UtilsFunction::LoadSpriteImageFromUrl(server.Url("/avatar/two.png"), nullptr);
    // An object without an image is skipped before any request.
    auto* bare = engine::GameObject::Create("bare");
    UtilsFunction::LoadSpriteImageFromUrl(server.Url("/avatar/bare.png"), bare);
    SettleFrames();

    EXPECT_EQ(image->sets, 0);
    // Counts are not negative, so a sum of 0 means that each is 0. req.path leaves out the query,
    // so a request for gifInQuery would be counted under "/avatar/pic.png".
    EXPECT_EQ(Hits("/avatar/pic.png") + Hits("/avatar/anim.gif") + Hits("/avatar/bare.png"), 0);
    EXPECT_EQ(Hits("/empty.png"), 1);
    EXPECT_EQ(UtilsFunction::AvatarCache().count(server.Url("/empty.png")), 0u);
    EXPECT_EQ(UtilsFunction::AvatarCache().count(gifInQuery), 0u);
}

TEST_F(AvatarTest, NoNetworkMakesNoRequest) {
    engine::Http::SetReachabilityOverride(false);
    TestImage* image = MakeImage("row");
    UtilsFunction::LoadSpriteImageFromUrl(server.Url("/avatar/offline.png"), image->gameObject());
    SettleFrames();
    EXPECT_EQ(image->sets, 0);
    EXPECT_EQ(Hits("/avatar/offline.png"), 0);
}

TEST_F(AvatarTest, DownloadEndsWithTheManagerOrTheImage) {
    TestImage* forGoneManager = MakeImage("row1");
    UtilsFunction::LoadSpriteImageFromUrl(server.Url("/avatar/manager.png"), forGoneManager->gameObject());
    // The manager goes while the first download is open. Whether the server has seen that request
    // by now is a matter of timing, so its hits are not checked below.
    engine::DestroyImmediate(manager->gameObject());
    TestImage* noManager = MakeImage("row2");
    UtilsFunction::LoadSpriteImageFromUrl(server.Url("/avatar/none.png"), noManager->gameObject());
    SettleFrames();
    EXPECT_EQ(forGoneManager->sets, 0);
    EXPECT_EQ(noManager->sets, 0);
    EXPECT_EQ(Hits("/avatar/none.png"), 0);
    EXPECT_EQ(UtilsFunction::AvatarCache().count(server.Url("/avatar/manager.png")), 0u);

    // The old pointer is dead, and the next load would send nothing without a manager.
    manager = engine::GameObject::Create("BMain")->AddComponent<BMain>();
    TestImage* goneImage = MakeImage("row3");
    UtilsFunction::LoadSpriteImageFromUrl(server.Url("/avatar/image.png"), goneImage->gameObject());
    // This time only the target goes: the request still reaches the server once, but its picture
    // is not cached. goneImage must not be used after this.
    engine::DestroyImmediate(goneImage->gameObject());
    SettleFrames();
    EXPECT_EQ(Hits("/avatar/image.png"), 1);
    EXPECT_EQ(UtilsFunction::AvatarCache().count(server.Url("/avatar/image.png")), 0u);
}

TEST_F(AvatarTest, FullCacheStillShowsPictures) {
    // Earlier tests may have left pictures in the cache, so the free room is measured rather than
    // assumed.
    const size_t before = UtilsFunction::AvatarCache().size();
    const size_t room = UtilsFunction::SIZE_CACHE - before;
    std::vector<TestImage*> images;
    // Runs room + 1 times, one load more than fits. Each address is different, so none is answered
    // from the cache.
    for (size_t i = 0; i <= room; ++i) {
        images.push_back(MakeImage("row"));
        UtilsFunction::LoadSpriteImageFromUrl(server.Url("/many/" + std::to_string(i) + ".png"),
                                              images.back()->gameObject());
    }
    // Generous: 201 downloads share the machine with the rest of the suite.
    ASSERT_TRUE(FramesUntil([&] { return engine::Http::PendingCount() == 0; }, 60000));
    for (auto* image : images)
        EXPECT_TRUE(image->sprite);
    EXPECT_EQ(UtilsFunction::AvatarCache().size(), UtilsFunction::SIZE_CACHE);
}

// The last case compares with the engine's own digest over exactly two bytes, so the helper must
// hash them as they stand.
TEST(UtilsMd5, DigestOfTheUtf8Bytes) {
    EXPECT_EQ(UtilsFunction::getMd5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(UtilsFunction::getMd5Hash("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    // "é" is the two bytes C3 A9.
    EXPECT_EQ(UtilsFunction::getMd5Hash("\xC3\xA9"), engine::Md5::HexDigest(std::string("\xC3\xA9", 2)));
}

TEST(UtilsIds, IdIsTheLocalMillisecondClockModuloABillion) {
    testsupport::ScopedTimeZone zone("UTC0");
    engine::WallClock::SetOverride(1700000123);
    // 1700000123000 is 1700 times a billion plus 123000, so the id is 123000. The zone is pinned
    // to UTC because an offset would shift the local clock: one hour ahead would add 3600000.
    EXPECT_EQ(IDGenerator::IntIdGenerator(), static_cast<int>(1700000123000LL % 1000000000));
    engine::WallClock::SetOverride(std::nullopt);
    // On the running clock the value can't be foretold, so only its range is checked.
    int id = IDGenerator::IntIdGenerator();
    EXPECT_GE(id, 0);
    EXPECT_LT(id, 1000000000);
}

namespace {
// Never ends by itself: it counts once, waits for the next frame and counts again until it is
// stopped. The counter has to outlive the routine.
engine::Routine CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_await engine::NextFrame();
    }
}
} // namespace

TEST(CoroutineHost, MadeOnceAndKeptAcrossScenes) {
    engine::testing::TestHost host;
    engine::SceneManager::Register("UtilsTestEmpty", [] {});
    CoroutineExecutor* executor = CoroutineExecutor::Instance();
    ASSERT_TRUE(executor);
    EXPECT_EQ(executor->gameObject()->name(), "CoroutineExecutor");
    EXPECT_EQ(CoroutineExecutor::Instance(), executor);

    int a = 0, b = 0;
    engine::RoutineHandle first = executor->ExecuteCoroutine(CountFrames(&a));
    executor->ExecuteCoroutine(CountFrames(&b));
    host.Step(3);
    // At least 3 rather than exactly 3, as the count may also include a run at the start.
    EXPECT_GE(a, 3);

    host.LoadScene("UtilsTestEmpty");
    EXPECT_EQ(CoroutineExecutor::Instance(), executor) << "kept across the scene change";
    // Taken after the scene change, so the frozen value is compared with the count just before the
    // stop.
    int beforeStop = a;
    executor->StopRoutine(first);
    host.Step(2);
    EXPECT_EQ(a, beforeStop);
    EXPECT_GT(b, beforeStop - 1);
    int bBefore = b;
    // Ends the second routine too, so neither writes to a or b once these locals are gone.
    executor->StopAllRoutines();
    host.Step(2);
    EXPECT_EQ(b, bBefore);
}
