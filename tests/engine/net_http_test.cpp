/*
 * Exercises the HTTP client against a server run inside the test process, and checks MD5 digests,
 * picture decoding and the rule for allowed addresses. A request returns at once and its answer
 * reaches the callback only while Http is polled, so most tests capture a local, send, and let
 * PollHttpUntil poll until that local changes. The fixture registers its routes before the server
 * starts and cancels whatever is left at teardown. Http is used through static calls, so a clock
 * or reachability override outlives the statement that set it and has to be put back by the same
 * test.
 */
#include "engine/formats/Md5.h"
#include "engine/net/Http.h"
#include "engine/net/Picture.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

using namespace engine;
using testsupport::PollHttpUntil;

namespace {

// Red and alpha carry the checker pattern while green and blue carry x and y, so a swapped row,
// column or channel changes the bytes. Pixel (0,0) is 10,0,0,255 and pixel (1,0) is 250,1,0,128.
// The casts wrap coordinates above 255, so positions are distinct only in small pictures.
Picture Checkerboard(int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool dark = (x + y) % 2 == 0;
            picture.rgba.insert(picture.rgba.end(),
                                {static_cast<uint8_t>(dark ? 10 : 250), static_cast<uint8_t>(x),
                                 static_cast<uint8_t>(y), static_cast<uint8_t>(dark ? 255 : 128)});
        }
    return picture;
}

// The handlers run on the server's threads while the test body polls on its own. Callbacks in the
// tests capture locals by reference, and those are gone once the body returns, so teardown must
// cancel pending requests before anything polls again.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server.server();
        s.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("hello there", "text/plain");
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // A status other than 200 shows that the client passes on what the server said.
            res.status = 201;
            // A request without X-Game yields an empty string here, so the answer then starts with
            // the bar: body "bye" comes back as "|bye".
            res.set_content(req.get_header_value("X-Game") + "|" + req.body, "application/octet-stream");
        });
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // The delay is chosen against the limits in the tests: longer than the 1 second
            // time-out and the 0.4 second finish, shorter than the 3 second finish.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'z'), "application/octet-stream");
        });
        // Encoded here, on the test's thread: the server's threads must not share the encoder.
        std::vector<uint8_t> png = Checkerboard(5, 3).EncodePng();
        // The handler owns its copy of the bytes, because png is local to SetUp and gone before
        // the first request.
        s.Get("/picture.png",
              [bytes = std::string(png.begin(), png.end())](const httplib::Request&, httplib::Response& res) {
                  res.set_content(bytes, "image/png");
              });
        s.Get("/redirect-to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        s.Get("/redirect-to-hello", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(server.Url("/hello"));
        });
        s.Get("/redirect-off-loopback", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://192.0.2.1/hello");
        });
        s.Get("/redirect-forever", [this](const httplib::Request&, httplib::Response& res) {
            // The target is the route itself, so only a limit in the client ends the chain.
            res.set_redirect(server.Url("/redirect-forever"));
        });
        s.Post("/redirect-post", [this](const httplib::Request&, httplib::Response& res) {
            // Status 307 asks for the same method and body again, so a client that followed it
            // would come back with the 201 from /echo.
            res.set_redirect(server.Url("/echo"), 307);
        });
        // Started last, so no request can arrive while routes are still being added.
        server.Start();
    }
    void TearDown() override { Http::CancelAll(); }

    testsupport::LocalHttpServer server;
    // Atomic because handlers increment it on server threads while the test reads it.
    std::atomic<int> hits{0};
};

} // namespace

TEST_F(HttpTest, GetAnswersOnlyInsidePoll) {
    std::optional<HttpResponse> got;
    Http::Get(server.Url("/hello"), [&](const HttpResponse& r) { got = r; });
    EXPECT_FALSE(got) << "no answer before the frame loop polls";
    // A request counts as pending from the call on, and no longer once the poll that answered it
    // has returned.
    EXPECT_EQ(Http::PendingCount(), 1u);
    ASSERT_TRUE(PollHttpUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->Succeeded());
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "hello there");
    EXPECT_EQ(Http::PendingCount(), 0u);
}

TEST_F(HttpTest, PostSendsBytesAndHeaders) {
    // The length is given because the text holds a zero byte: built from the bare literal, the
    // body would end after "a".
    std::string body("a\0b\xff", 4);
    std::optional<HttpResponse> got;
    Http::Post(
        server.Url("/echo"), body, {{"X-Game", "starlane"}, {"Content-Type", "application/octet-stream"}},
        [&](const HttpResponse& r) { got = r; }, {}, 5);
    ASSERT_TRUE(PollHttpUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->status, 201);
    EXPECT_EQ(got->body, "starlane|" + body);
}

// Every kind of failure comes back through the callback, so a caller has one path to handle. An
// HTTP error status is still a completed answer, whereas a time-out, an oversized body, a refused
// connection or a forbidden address is not completed and carries an error text and no body.
TEST_F(HttpTest, FailuresAreAnsweredNotThrown) {
    std::optional<HttpResponse> missing, slow, big, refused, fileUrl, offLoopback;
    Http::Get(server.Url("/missing"), [&](const HttpResponse& r) { missing = r; });
    Http::Get(
        server.Url("/slow"), [&](const HttpResponse& r) { slow = r; }, {}, 1);
    HttpRequest limited;
    limited.url = server.Url("/big");
    // The route answers with 64 * 1024 = 65536 bytes, well over this cap, and the body must then
    // be empty rather than cut to 1000 bytes.
    limited.maxBytes = 1000;
    Http::Send(limited, [&](const HttpResponse& r) { big = r; });
    // Port 1 on the loopback is closed on any test machine.
    Http::Get("http://127.0.0.1:1/", [&](const HttpResponse& r) { refused = r; });
    Http::Get("file:///etc/hostname", [&](const HttpResponse& r) { fileUrl = r; });
    Http::Get("http://192.0.2.1/hello", [&](const HttpResponse& r) { offLoopback = r; });

    ASSERT_TRUE(
        PollHttpUntil([&] { return missing && slow && big && refused && fileUrl && offLoopback; }, 10000));
    EXPECT_TRUE(missing->completed);
    EXPECT_EQ(missing->status, 404);
    EXPECT_FALSE(missing->Succeeded());
    for (const auto* failed : {&*slow, &*big, &*refused, &*fileUrl, &*offLoopback}) {
        EXPECT_FALSE(failed->completed);
        EXPECT_FALSE(failed->error.empty());
        EXPECT_TRUE(failed->body.empty());
    }
}

// Three requests to the same route differ only in what happens to them before the first poll: one
// loses its owner, one keeps it, one is cancelled.
TEST_F(HttpTest, AnswerForAGoneOwnerIsDropped) {
    auto owner = std::make_shared<int>(1);
    bool gone = false, kept = false, cancelled = false;
    Http::Get(
        server.Url("/hello"), [&](const HttpResponse&) { gone = true; }, Http::OwnedBy(owner));
    auto keeper = std::make_shared<int>(2);
    Http::Get(
        server.Url("/hello"), [&](const HttpResponse&) { kept = true; }, Http::OwnedBy(keeper));
    auto id = Http::Get(server.Url("/hello"), [&](const HttpResponse&) { cancelled = true; });
    // This is the only shared_ptr to the value, so the reset destroys it only if OwnedBy did not
    // keep a strong reference; with one, the callback would still run.
    owner.reset();
    Http::Cancel(id);
    // Dropped requests set no flag, so the wait is on the count, which must reach zero for them as
    // well.
    ASSERT_TRUE(PollHttpUntil([&] { return Http::PendingCount() == 0; }));
    EXPECT_FALSE(gone);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(cancelled);
}

TEST_F(HttpTest, CallbackMayStartTheNextRequest) {
    std::string second;
    // The inner request is added while the poll is running callbacks, so the client's bookkeeping
    // must stand growing at that moment. The inner callback refers to the test's own string, which
    // outlives the outer callback.
    Http::Get(server.Url("/hello"), [&](const HttpResponse&) {
        Http::Get(server.Url("/hello"), [&](const HttpResponse& r) { second = r.body; });
    });
    ASSERT_TRUE(PollHttpUntil([&] { return !second.empty(); }));
    EXPECT_EQ(second, "hello there");
    EXPECT_EQ(hits.load(), 2);
}

TEST_F(HttpTest, FinishingOnLeavingDropsWhatNeedNotGoOutAndGivesTheRestABoundedTime) {
    std::optional<HttpResponse> quick, slow, dropped;
    HttpRequest bye;
    bye.method = "POST";
    bye.url = server.Url("/echo");
    bye.body = "bye";
    bye.sendOnLeaving = true;
    HttpRequest late;
    late.url = server.Url("/slow");
    late.sendOnLeaving = true;
    // More polls than one host gets connections: without the drop, the two above would queue.
    for (int i = 0; i < 8; ++i)
        Http::Get(server.Url("/slow"), [&](const HttpResponse& r) { dropped = r; });
    Http::Send(bye, [&](const HttpResponse& r) { quick = r; });
    Http::Send(late, [&](const HttpResponse& r) { slow = r; });
    auto start = std::chrono::steady_clock::now();
    // False means something was still pending when the time ran out. The plain requests are
    // dropped, the quick POST is answered within the 0.4 seconds, and the slow one needs 1.5.
    EXPECT_FALSE(Http::FinishPending(0.4));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->body, "|bye");
    EXPECT_FALSE(slow) << "a request that takes longer is left behind";
    // The slow request was kept, not cancelled, by the first call, so a second call with enough
    // time completes it and returns true.
    EXPECT_TRUE(Http::FinishPending(3));
    EXPECT_TRUE(slow && slow->Succeeded());
    EXPECT_FALSE(dropped);
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyByDownloadsAndOnlyToAllowedAddresses) {
    struct Case {
        std::string path;
        long status; // what the answer says: 200 once followed, the redirect's own when not
    };
    // A redirect that is not followed is handed over as a completed answer with its own status,
    // not as an error. The same holds for the endless one: when the client stops following, the
    // caller sees 302.
    for (const Case& c : {Case{"/redirect-to-hello", 200}, Case{"/redirect-to-file", 302},
                          Case{"/redirect-off-loopback", 302}, Case{"/redirect-forever", 302}}) {
        std::optional<HttpResponse> got;
        Http::Get(
            server.Url(c.path), [&](const HttpResponse& r) { got = r; }, {}, 3);
        ASSERT_TRUE(PollHttpUntil([&] { return got.has_value(); })) << c.path;
        EXPECT_TRUE(got->completed) << c.path << ": " << got->error;
        EXPECT_EQ(got->status, c.status) << c.path;
    }
    // Only the first case may reach /hello, and it does so once.
    EXPECT_EQ(hits.load(), 1);
    // A body is never sent on: the game server's protocol has no redirects.
    std::optional<HttpResponse> posted;
    Http::Post(server.Url("/redirect-post"), "backup", {}, [&](const HttpResponse& r) { posted = r; });
    ASSERT_TRUE(PollHttpUntil([&] { return posted.has_value(); }));
    EXPECT_EQ(posted->status, 307);
    EXPECT_FALSE(posted->Succeeded());
}

// With the clock held by the test, the time-out is checked without waiting: sent at 100 with 10
// seconds, the request is alive at 109.9 and expired at exactly 110.
TEST_F(HttpTest, TimeOutsCountFromTheRequestOnTheHttpClock) {
    double now = 100;
    Http::SetClockOverride([&] { return now; });
    std::optional<HttpResponse> slow;
    Http::Get(
        server.Url("/slow"), [&](const HttpResponse& r) { slow = r; }, {}, 10);
    now = 109.9;
    Http::Poll();
    EXPECT_FALSE(slow);
    now = 110;
    Http::Poll();
    // Put back before the assertion below, which leaves the function on failure; the override
    // reads a local and must not outlive it.
    Http::SetClockOverride({});
    ASSERT_TRUE(slow);
    EXPECT_FALSE(slow->completed);
    EXPECT_NE(slow->error.find("timed out"), std::string::npos) << slow->error;
}

TEST_F(HttpTest, PictureIsDownloadedAndDecoded) {
    bool done = false;
    std::optional<Picture> picture;
    Http::GetPicture(
        server.Url("/picture.png"),
        [&](const HttpResponse&, const Picture* p) {
            done = true;
            // Copied out, so the checks below do not depend on how long the pointer stays valid.
            if (p)
                picture = *p;
        },
        {}, 5, 1 << 20);
    ASSERT_TRUE(PollHttpUntil([&] { return done; }));
    ASSERT_TRUE(picture);
    Picture expected = Checkerboard(5, 3);
    EXPECT_EQ(picture->width, 5);
    EXPECT_EQ(picture->height, 3);
    EXPECT_EQ(picture->rgba, expected.rgba);

    // Starts false, so a callback that did not run fails the test too. A text answer is a
    // successful request with a null picture: the two results are reported separately.
    bool notPicture = false;
    Http::GetPicture(server.Url("/hello"), [&](const HttpResponse& r, const Picture* p) {
        notPicture = r.Succeeded() && p == nullptr;
    });
    ASSERT_TRUE(PollHttpUntil([&] { return Http::PendingCount() == 0; }));
    EXPECT_TRUE(notPicture);
}

TEST(HttpReachability, OverridePinsTheAnswer) {
    // Both values are tried, so at least one differs from what the machine would really report.
    Http::SetReachabilityOverride(false);
    EXPECT_FALSE(Http::IsNetworkReachable());
    Http::SetReachabilityOverride(true);
    EXPECT_TRUE(Http::IsNetworkReachable());
    Http::SetReachabilityOverride(std::nullopt);
}

// MD5 works in 64-byte blocks, and the last input, with 80 digits, is the only one here that fills
// a block and goes on into a second. Digests are compared as lower-case hex.
TEST(Md5, KnownVectors) {
    struct Case {
        const char* input;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Md5::HexDigest(c.input), c.digest) << c.input;
}

TEST(PictureFormat, GarbageDecodesToNothing) {
    EXPECT_FALSE(Picture::Decode(""));
    EXPECT_FALSE(Picture::Decode("not a picture at all"));
    // A picture without pixels encodes to no bytes at all rather than to a PNG of size zero.
    EXPECT_TRUE(Picture{}.EncodePng().empty());
}

TEST(PictureFormat, TheSizeIsReadFromTheHeaderAndHeldToTheCapBeforeDecoding) {
    std::vector<uint8_t> png = Checkerboard(5, 3).EncodePng();
    std::string pngBytes(png.begin(), png.end());
    auto size = Picture::HeaderSize(pngBytes);
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, (std::pair<uint32_t, uint32_t>{5, 3}));
    // The cap counts pixels and is inclusive: 5 * 3 = 15 passes at 15 and fails at 14.
    EXPECT_TRUE(Picture::Decode(pngBytes, 15));
    EXPECT_FALSE(Picture::Decode(pngBytes, 14));
    // A JPEG's frame comes after other segments; a BMP stored top row first has a negative height.
    std::string jpeg = std::string("\xFF\xD8\xFF\xE0\x00\x04"
                                   "ab\xFF\xC2\x00\x0B\x08\x01\xF4\x1F\x40",
                                   17) +
                       std::string(8, '\0');
    // The first segment's length of 4 includes its own two bytes, which leaves "ab" to skip before
    // the frame. The frame stores height before width, high byte first: 01 F4 is 500 and 1F 40 is
    // 8000.
    EXPECT_EQ(Picture::HeaderSize(jpeg), (std::pair<uint32_t, uint32_t>{8000, 500}));
    // Width and height sit at bytes 18 and 22, low byte first: 40 1F 00 00 is 8000, and 0C FE FF
    // FF is -500, which is reported as 500.
    std::string bmp = "BM" + std::string(16, '\0') + std::string("\x40\x1F\x00\x00\x0C\xFE\xFF\xFF", 8);
    EXPECT_EQ(Picture::HeaderSize(bmp), (std::pair<uint32_t, uint32_t>{8000, 500}));
    // A GIF is not read although it carries a size, the JPEG reaches its scan without a frame, and
    // the PNG is cut after its width, before its height.
    for (const std::string& other :
         {std::string("GIF89a\x40\x1F\x40\x1F"), std::string("\xFF\xD8\xFF\xDA"), pngBytes.substr(0, 20)})
        EXPECT_FALSE(Picture::HeaderSize(other)) << testing::PrintToString(other);
}

// The scheme is matched without regard to case and the host as a whole: a name that merely begins
// with a loopback address is refused, and text before an @ is a user name, not the host. An https
// address still needs a host.
TEST(HttpAddresses, OnlyHttpsOrLoopbackHttp) {
    struct Case {
        const char* url;
        bool allowed;
    };
    for (Case c : {Case{"https://game.example.com", true}, Case{"HTTPS://game.example.com:8443/x", true},
                   Case{"http://127.0.0.1:8080", true}, Case{"http://127.1.2.3", true},
                   Case{"http://localhost:9", true}, Case{"http://[::1]:8080", true},
                   Case{"http://game.example.com", false}, Case{"http://127.0.0.1.evil.com", false},
                   Case{"http://user@10.0.0.1", false}, Case{"http://127.0.0.1@evil.com", false},
                   Case{"ftp://127.0.0.1", false}, Case{"", false}, Case{"https://", false}})
        EXPECT_EQ(Http::IsAllowedAddress(c.url), c.allowed) << c.url;
}
