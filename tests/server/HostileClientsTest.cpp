// Hostile clients of the match server, the tests' own raw WebSocket scripts: frames over the cap,
// floods, impossible baskets, a basket after the end, a reader that never reads, and thousands of
// connections that never speak. Each is refused with a log line; an honest pair playing on the
// same server at the same time ends its match on exactly its own baskets, and the server's memory
// stays bounded.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tests/server/ServerFixture.h"

namespace {

using server_test::Player;
using server_test::quickArgs;
using testing_support::RawWebSocket;

// Connects from 127.0.0.2, another address than the honest players'.
bool connectFromElsewhere(RawWebSocket& ws, int port, int receiveBuffer = 0) {
    RawWebSocket::Options o;
    o.from = "127.0.0.2";
    o.receiveBuffer = receiveBuffer;
    return ws.connect(port, o);
}

class HostileClientsTest : public ::testing::Test {
protected:
    testing_support::RedisServer redis;
    testing_support::MatchServerProcess matchd{
        redis.url(), server_test::with(quickArgs(), {"--match-seconds", "30", "--max-per-address", "16"})};
    Player a, b;

    void SetUp() override {
        if (!redis.installed()) GTEST_SKIP() << redis.whyNot();
        ASSERT_TRUE(redis.available()) << redis.whyNot();
        ASSERT_TRUE(matchd.available()) << matchd.whyNot();
        ASSERT_TRUE(server_test::pairUp(a, matchd.port(), b, matchd.port()));
    }
    // The honest pair ends its game: both finals are exactly the baskets each side sent.
    void honestEnd(int aScore, int bScore) {
        ASSERT_TRUE(a.end(aScore));
        ASSERT_TRUE(b.end(bScore));
        auto fa = a.next("final", 3), fb = b.next("final", 3);
        ASSERT_TRUE(fa && fb);
        EXPECT_EQ((*fa)["mine"], aScore);
        EXPECT_EQ((*fa)["theirs"], bScore);
        EXPECT_EQ((*fb)["mine"], bScore);
        EXPECT_EQ((*fb)["theirs"], aScore);
        for (const auto& j : a.skipped()) EXPECT_NE(j.value("t", ""), "left") << j.dump();
    }
};

TEST_F(HostileClientsTest, FramesOverTheCapAreRefusedAndTheirConnectionsClosed) {
    const long before = matchd.residentKb();
    for (std::size_t size : {std::size_t(4097), std::size_t(64 * 1024), std::size_t(1 << 20)}) {
        SCOPED_TRACE(size);
        for (int i = 0; i < 8; ++i) {
            RawWebSocket big;
            ASSERT_TRUE(connectFromElsewhere(big, matchd.port()));
            big.sendText(std::string(size, 'x'));
            EXPECT_TRUE(big.closedByPeer(3));
        }
    }
    // A picture frame bigger than it announced, and one nobody announced.
    Player liar;
    ASSERT_TRUE(liar.join(matchd.port()));
    ASSERT_TRUE(liar.send({{"t", "search"},
                           {"court", 2},
                           {"rate", 5},
                           {"ball", 0},
                           {"rim", 0},
                           {"bonus", 0},
                           {"name", "Liar"},
                           {"country", "us"},
                           {"pic", 100}}));
    liar.sendBinary(std::string(5000, 'p'));
    EXPECT_TRUE(liar.closedByPeer(3));
    Player sneak;
    ASSERT_TRUE(sneak.join(matchd.port()));
    sneak.sendBinary(std::string(100, 'p'));
    auto r = sneak.next("refused");
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["why"], "unannounced");
    EXPECT_TRUE(matchd.log().find("refused a frame over the cap of 4096 bytes") != std::string::npos) << matchd.log();
    EXPECT_LT(matchd.residentKb() - before, 30 * 1024) << "the server's memory grew with the frames";
    ASSERT_TRUE(a.goal(1, 3));
    ASSERT_TRUE(b.next("goal"));
    honestEnd(3, 0);
}

TEST_F(HostileClientsTest, TenThousandFramesASecondCloseTheirConnection) {
    Player flooder;
    ASSERT_TRUE(flooder.join(matchd.port()));
    const std::string ping = R"({"t":"ping","seq":1})";
    int sent = 0;
    for (; sent < 10000 && flooder.sendText(ping); ++sent) {
    }
    EXPECT_TRUE(flooder.closedByPeer(3));
    EXPECT_TRUE(matchd.waitForLog("closed: flood", 2)) << matchd.log();
    EXPECT_TRUE(matchd.log().find("refused ping: rate") != std::string::npos);
    // Not a line for each: a few, then a count.
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = matchd.log().find("refused ping: rate", at)) != std::string::npos; ++at) ++lines;
    EXPECT_LE(lines, 10u);
    ASSERT_TRUE(b.goal(1, 2));
    ASSERT_TRUE(a.next("goal"));
    honestEnd(0, 2);
}

TEST_F(HostileClientsTest, BasketsNoPlayerCanScoreAreRefusedAndNeverReachTheOpponent) {
    // Out of order, a repeat, points that are no basket, another game's, too many at once.
    ASSERT_TRUE(a.goal(1, 3));
    ASSERT_TRUE(a.goal(1, 3));
    ASSERT_TRUE(a.send({{"t", "goal"}, {"n", 2}, {"pts", 4}, {"round", 1}}));
    ASSERT_TRUE(a.goal(2, 2, 7));
    for (int n = 2; n <= 21; ++n) ASSERT_TRUE(a.goal(n, 2));
    std::vector<std::string> why;
    for (int i = 0; i < 16; ++i)
        if (auto r = a.next("refused", 1)) why.push_back((*r)["why"]);
    int delivered = 0;
    while (b.next("goal", 0.3)) ++delivered;
    // The burst lets 8 through (the first 3 and seven 2s); the rest are refused for the rate.
    EXPECT_EQ(delivered, 8);
    EXPECT_EQ(std::count(why.begin(), why.end(), "order"), 1);
    EXPECT_EQ(std::count(why.begin(), why.end(), "field-pts"), 1);
    EXPECT_EQ(std::count(why.begin(), why.end(), "round"), 1);
    EXPECT_EQ(std::count(why.begin(), why.end(), "rate"), 13);
    EXPECT_TRUE(matchd.log().find("refused goal: rate") != std::string::npos);
    // After its own end, no basket counts.
    ASSERT_TRUE(a.end(17));
    ASSERT_TRUE(a.goal(30, 3));
    auto late = a.next("refused");
    ASSERT_TRUE(late);
    EXPECT_EQ((*late)["why"], "after-end");
    ASSERT_TRUE(b.end(0));
    auto fa = a.next("final"), fb = b.next("final");
    ASSERT_TRUE(fa && fb);
    EXPECT_EQ((*fa)["mine"], 3 + 7 * 2);  // the sum of what was accepted, not what a claimed
    EXPECT_EQ((*fb)["theirs"], 17);
}

TEST_F(HostileClientsTest, ThousandsOfConnectionsThatNeverSpeakAreRefusedOrTimedOut) {
    const long before = matchd.residentKb();
    std::vector<int> sockets;
    for (int i = 0; i < 2000; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_in from{}, to{};
        from.sin_family = to.sin_family = AF_INET;
        ::inet_pton(AF_INET, "127.0.0.2", &from.sin_addr);
        ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        to.sin_port = htons(static_cast<std::uint16_t>(matchd.port()));
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from), 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0)
            sockets.push_back(fd);
        else
            ::close(fd);
    }
    // Meanwhile the honest pair plays on.
    ASSERT_TRUE(a.goal(1, 2));
    ASSERT_TRUE(b.next("goal", 3));
    // Within the handshake time (1 s here) every one of them is closed by the server.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    int closed = 0;
    for (int fd : sockets) {
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
        char byte;
        const ssize_t n = ::recv(fd, &byte, 1, 0);
        closed += n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        ::close(fd);
    }
    EXPECT_EQ(closed, static_cast<int>(sockets.size()));
    EXPECT_TRUE(matchd.log().find("connection from 127.0.0.2 refused: too many connections from this address") !=
                std::string::npos)
        << matchd.log();
    EXPECT_TRUE(matchd.log().find("more connections from 127.0.0.2 refused") != std::string::npos);
    EXPECT_LT(matchd.residentKb() - before, 30 * 1024);
    honestEnd(2, 0);
}

TEST(HostileReaderTest, AReaderThatNeverReadsIsClosedAndCostsTheServerLittle) {
    testing_support::RedisServer redis;
    testing_support::MatchServerProcess matchd{
        redis.url(), server_test::with(quickArgs(), {"--max-outbound-bytes", "8192", "--send-buffer-bytes", "4096",
                                                     "--messages-per-second", "100000", "--message-burst", "100000"})};
    REQUIRE_MATCH_SERVERS(redis, matchd);
    RawWebSocket slow;
    ASSERT_TRUE(connectFromElsewhere(slow, matchd.port(), 2048));
    ASSERT_TRUE(slow.sendText(R"({"t":"hello","v":1})"));
    // Asks for answers and never reads one.
    const std::string ping = R"({"t":"ping","seq":123456789})";
    for (int i = 0; i < 20000 && matchd.log().find("slow reader") == std::string::npos; ++i) {
        if (!slow.sendText(ping)) break;
        if (i % 1000 == 999) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(matchd.waitForLog("closed: slow reader", 3)) << matchd.log();
    Player honest;
    ASSERT_TRUE(honest.join(matchd.port()));
    ASSERT_TRUE(honest.send({{"t", "ping"}, {"seq", 5}}));
    EXPECT_TRUE(honest.next("pong"));
}

}  // namespace
