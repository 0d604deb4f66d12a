// The engine's HTTP layer against a real server on 127.0.0.1: completions on poll, failures with
// their reasons (error status, refused port, silence, size cap), form posts and escaping.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/platform/Http.h"
#include "support/TestHttpServer.h"

using hf::Http;
using hf::HttpResult;
using testing_support::TestHttpServer;

namespace {

// Calls poll() again and again until a condition holds or the time is up, since request callbacks
// run from poll(). The tests start a local server, send requests through Http and store what the
// callbacks receive in local variables, which they check after polling. They cover the order of
// answers, failures, form posts and cancelling, and last the escaping and address checks, which
// need no server.
bool pollUntil(Http& http, const std::function<bool()>& done, double seconds = 5.0) {
    return testing_support::stepUntil([&] { http.poll(); }, done, seconds);
}

}  // namespace

TEST(HttpTest, AnswersArrivingInReverseOrderEachCompleteOnceWithTheirOwnBody) {
    TestHttpServer server;
    // The slow answer is held until the fast one has reached its handler on the client side.
    std::atomic<bool> fastReceived{false};
    server.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        // Waits at most 500 * 5 ms = 2.5 s, less than the 5 s of pollUntil, so a lost fast answer
        // fails the test and does not hang it.
        for (int i = 0; i < 500 && !fastReceived; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.set_content("slow", "text/plain");
    });
    server.serve("/fast", "fast");
    Http http;
    std::vector<std::string> order;
    http.get(server.url("/slow"), [&](const HttpResult& r) { order.push_back(r.text()); });
    http.get(server.url("/fast"), [&](const HttpResult& r) {
        order.push_back(r.text());
        fastReceived = true;
    });
    ASSERT_TRUE(pollUntil(http, [&] { return order.size() == 2; }));
    // Further polls would bring out a callback that runs a second time.
    for (int i = 0; i < 20; ++i) http.poll();
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
    EXPECT_EQ(http.running(), 0u);
}

TEST(HttpTest, FailuresCarryAReasonAndNoBody) {
    TestHttpServer server;
    server.serve("/err", "server broke", "text/plain", 500);
    // Four times the limit of 1024 bytes set below.
    server.serve("/big", std::string(4096, 'x'));
    testing_support::SilentPort silent;
    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        {"error status", server.url("/err")},
        {"over the size cap", server.url("/big")},
        {"refused port", "http://127.0.0.1:" + std::to_string(testing_support::refusedPort()) + "/x"},
        {"server never answers", "http://" + silent.host() + "/x"},
        {"not a web address", "file:///etc/passwd"},
        {"another scheme", "ftp://127.0.0.1/x"},
    };
    hf::HttpLimits limits;
    // Ends the request to the silent port well within the 5 s that pollUntil allows.
    limits.totalTimeoutMs = 800;
    limits.maxBodyBytes = 1024;
    Http http(limits);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<HttpResult> got;
        http.get(c.url, [&](const HttpResult& r) { got = r; });
        // Even an address refused outright must report through the callback, so one check serves
        // every case.
        ASSERT_TRUE(pollUntil(http, [&] { return got.has_value(); }));
        EXPECT_FALSE(got->ok);
        EXPECT_FALSE(got->error.empty());
        EXPECT_TRUE(got->body.empty());
    }
    // Addresses that are refused count as started too.
    EXPECT_EQ(http.startedCount(), std::size(cases));
}

TEST(HttpTest, AFormPostSendsEscapedFieldsInOrder) {
    TestHttpServer server;
    std::string seen;
    server.server().Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
        seen = req.body;
        res.set_content("ok", "text/plain");
    });
    Http http;
    std::optional<HttpResult> got;
    // "b" is put before "a" to show that fields are not sorted. The & and = inside the second
    // value must be escaped, or the server would read them as field separators; the space becomes
    // %20 and not a plus sign.
    http.postForm(server.url("/form"), {{"b", "1 2"}, {"a", "x&y=z"}}, [&](const HttpResult& r) { got = r; });
    ASSERT_TRUE(pollUntil(http, [&] { return got.has_value(); }));
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(got->text(), "ok");
    EXPECT_EQ(seen, "b=1%202&a=x%26y%3Dz");
}

TEST(HttpTest, ACancelledRequestNeverCompletes) {
    TestHttpServer server;
    server.serve("/a", "a");
    Http http;
    int calls = 0;
    Http::Ticket t = http.get(server.url("/a"), [&](const HttpResult&) { ++calls; });
    // Cancelled before the first poll, so the callback has had no chance to run.
    http.cancel(t);
    // About 100 ms of polling gives an answer from the local server time to arrive if the request
    // were still alive.
    for (int i = 0; i < 50; ++i) {
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http.running(), 0u);
}

TEST(HttpTest, EscapeKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(Http::escape("com.maker.game-1_x~"), "com.maker.game-1_x~");
    EXPECT_EQ(Http::escape("a b&c=d/e?f#"), "a%20b%26c%3Dd%2Fe%3Ff%23");
    // Escaping goes byte by byte, so one character of two bytes gives two escapes.
    EXPECT_EQ(Http::escape("\xC3\xA9"), "%C3%A9");
    EXPECT_TRUE(Http::isWebAddress("http://h/x"));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(Http::isWebAddress("HTTPS://h/x"));
    // A raw space makes the address invalid although the scheme is right.
    EXPECT_FALSE(Http::isWebAddress("http://h/x y"));
    EXPECT_FALSE(Http::isWebAddress("javascript:alert(1)"));
}
