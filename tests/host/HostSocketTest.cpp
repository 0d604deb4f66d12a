// The socket transport with real Unix sockets: mode and refusals of the path, two clients, lines
// that are too long or not calls, a client that vanishes mid-line and one that stops reading.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "host/HostCallLine.h"
#include "host/HostSocket.h"
#include "support/TempDir.h"

namespace {

using host::HostSocket;

// One client end: writes bytes, reads what has arrived within a short wait.
class Client {
public:
    explicit Client(const std::filesystem::path& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~Client() { close(); }
    bool connected() const { return connected_; }
    void write(const std::string& bytes) {
        ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    // Everything readable now, after waiting up to `ms` for the first byte.
    std::string read(int ms = 200) {
        std::string out;
        pollfd p{fd_, POLLIN, 0};
        while (::poll(&p, 1, out.empty() ? ms : 0) > 0) {
            char buf[65536];
            ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

std::string show(const game::HostCall& c) {
    return c.object + "." + c.method + (c.text ? " [" + *c.text + "]" : "");
}

class HostSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        socket = HostSocket::listen(
            path, [this](game::HostCall c) { calls.push_back(show(c)); }, &error);
        ASSERT_TRUE(socket) << error;
    }
    void pollFor(int times = 5) {
        for (int i = 0; i < times; ++i) {
            socket->poll();
            ::usleep(2000);
        }
    }
    testing_support::TempDir dir;
    std::filesystem::path path = dir.path() / "host.sock";
    std::string error;
    std::vector<std::string> calls;
    std::unique_ptr<HostSocket> socket;
};

TEST_F(HostSocketTest, ListensOnAUserOnlySocketAndRemovesItAtTheEnd) {
    struct stat st;
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Taken: a second listener is refused and the first one goes on.
    EXPECT_FALSE(HostSocket::listen(path, nullptr, &error));
    EXPECT_NE(error.find("another program"), std::string::npos) << error;
    socket.reset();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(HostSocketTest, LeavesAFileThatReplacedItsSocketAlone) {
    std::filesystem::remove(path);
    std::ofstream(path) << "someone else's";
    socket.reset();
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(HostSocketPath, RefusesAnythingButASocketAndReplacesAStaleOne) {
    testing_support::TempDir dir;
    std::string error;
    const auto file = dir.path() / "notes.txt";
    std::ofstream(file) << "keep me";
    EXPECT_FALSE(HostSocket::listen(file, nullptr, &error));
    EXPECT_NE(error.find("not a socket"), std::string::npos) << error;
    EXPECT_EQ(std::filesystem::file_size(file), 7u);
    EXPECT_FALSE(HostSocket::listen(dir.path(), nullptr, &error));  // a folder
    EXPECT_FALSE(HostSocket::listen(dir.path() / std::string(200, 'x'), nullptr, &error));
    EXPECT_NE(error.find("longer"), std::string::npos) << error;

    // A socket file nobody listens on (a run that was killed) is replaced.
    const auto stale = dir.path() / "stale.sock";
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, stale.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    EXPECT_TRUE(HostSocket::listen(stale, nullptr, &error)) << error;
}

TEST_F(HostSocketTest, TwoClientsGetEveryMessageAndBothCall) {
    Client a(path), b(path);
    ASSERT_TRUE(a.connected() && b.connected());
    pollFor();
    EXPECT_EQ(socket->clientCount(), 2u);
    socket->send("118|/data|99");
    socket->send("126|0|0");
    socket->send("103|two\nlines|99");  // one message stays one line
    pollFor();
    const std::string expected = "118|/data|99\n126|0|0\n103|two lines|99\n";
    EXPECT_EQ(a.read(), expected);
    EXPECT_EQ(b.read(), expected);
    a.write("hNetworkMessage.PlayerName Bob | the Builder\r\n");
    pollFor();
    b.write("StageSelectManager.MultiAIModeStart\nhNetworkMessage.RecvInappList\n# a comment\n\n");
    pollFor();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"hNetworkMessage.PlayerName [Bob | the Builder]",
                                        "StageSelectManager.MultiAIModeStart", "hNetworkMessage.RecvInappList"}));
}

TEST_F(HostSocketTest, RefusedLinesAreAnsweredAndTheConnectionGoesOn) {
    Client a(path);
    pollFor();
    const std::string longLine = "hNetworkMessage.PlayerName " + std::string(HostSocket::kMaxLine, 'x');
    a.write("Nobody.Home x\nhNetworkMessage.Bogus\nnodot\nhNetworkMessage.OppName \xc3\x28\n" + longLine +
            "\nhNetworkMessage.OppName Ann\n");
    pollFor();
    // A long line sent in pieces over several frames is refused once, and the next line counts.
    a.write(std::string(3000, 'y'));
    pollFor();
    a.write(std::string(3000, 'y'));
    pollFor();
    a.write(std::string(10, 'y') + "\nhNetworkMessage.OppName Bea\n");
    pollFor();
    EXPECT_EQ(calls, (std::vector<std::string>{"hNetworkMessage.OppName [Ann]", "hNetworkMessage.OppName [Bea]"}));
    std::string answers = a.read();
    EXPECT_NE(answers.find("! refused: unknown entry point Nobody.Home\n"), std::string::npos) << answers;
    EXPECT_NE(answers.find("! refused: unknown entry point hNetworkMessage.Bogus\n"), std::string::npos);
    EXPECT_NE(answers.find("! refused: not Class.Method: nodot\n"), std::string::npos);
    EXPECT_NE(answers.find("! refused: not valid UTF-8\n"), std::string::npos);
    std::size_t first = answers.find("! refused: line longer than 4096 bytes\n");
    ASSERT_NE(first, std::string::npos) << answers;
    EXPECT_NE(answers.find("! refused: line longer than 4096 bytes\n", first + 1), std::string::npos);
    EXPECT_EQ(socket->clientCount(), 1u);
    // Exactly the limit is fine.
    a.write("hNetworkMessage.PlayerName " + std::string(HostSocket::kMaxLine - 27, 'z') + "\n");
    pollFor();
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(HostSocketTest, ClientVanishingMidLineDropsOnlyThatLine) {
    Client a(path), b(path);
    pollFor();
    a.write("hNetworkMessage.PlayerName Hal");
    pollFor();
    a.close();
    pollFor();
    EXPECT_EQ(socket->clientCount(), 1u);
    EXPECT_TRUE(calls.empty());
    socket->send("505|3|0");  // nobody writes to the closed client
    b.write("hNetworkMessage.PlayerName Kay\n");
    pollFor();
    EXPECT_EQ(b.read(), "505|3|0\n");
    EXPECT_EQ(calls, (std::vector<std::string>{"hNetworkMessage.PlayerName [Kay]"}));
}

TEST_F(HostSocketTest, StalledClientIsDroppedWithoutHoldingAFrame) {
    Client stalled(path), reader(path);
    pollFor();
    const std::string message = "305|7|" + std::string(1000, '1');
    std::size_t received = 0;
    const int count = 3000;  // about 3 MB, far past the output limit and the kernel's buffer
    for (int i = 0; i < count; ++i) {
        socket->send(message);
        socket->poll();  // returns at once even though `stalled` reads nothing
        received += reader.read(0).size();
    }
    for (int i = 0; i < 50 && received < count * (message.size() + 1); ++i) {
        socket->poll();
        received += reader.read(20).size();
    }
    EXPECT_EQ(socket->clientCount(), 1u) << "the stalled client is disconnected";
    EXPECT_EQ(received, count * (message.size() + 1)) << "the reading client lost nothing";
}

TEST_F(HostSocketTest, ClientsThatHungUpFreeTheirSlotsBeforeTheyAreCounted) {
    // Each round: as many quick connect-and-close clients as there are slots (what the listen
    // queue holds), then a good client at once; the good one is taken every time.
    int refused = 0;
    for (int round = 0; round < 40; ++round) {
        for (std::size_t k = 0; k < HostSocket::kMaxClients; ++k) {
            Client quick(path);
            if (k % 2) quick.write("hNetworkMessage.OppName Q\n");  // a last line before leaving
        }
        Client good(path);
        ASSERT_TRUE(good.connected());
        good.write("hNetworkMessage.PlayerName Good\n");
        pollFor(2);
        if (good.read(0).find("! refused") != std::string::npos) ++refused;
        EXPECT_EQ(calls.empty() ? "" : calls.back(), "hNetworkMessage.PlayerName [Good]") << "round " << round;
    }
    EXPECT_EQ(refused, 0);
    pollFor(2);
    EXPECT_EQ(socket->clientCount(), 0u);
    // The lines the quick clients sent before hanging up were still delivered.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "hNetworkMessage.OppName [Q]"),
              static_cast<long>(40 * (HostSocket::kMaxClients / 2)));
}

TEST_F(HostSocketTest, RefusalsReachTheLogAtMostOnceASecondWithACount) {
    std::vector<std::unique_ptr<Client>> held;
    testing::internal::CaptureStderr();
    // A client flooding bad lines, and more clients than there are slots.
    Client flood(path);
    pollFor(1);
    std::string junk;
    for (int i = 0; i < 2000; ++i) junk += "nodot\n";
    flood.write(junk);
    for (std::size_t k = 0; k < HostSocket::kMaxClients + 30; ++k) {
        held.push_back(std::make_unique<Client>(path));
        socket->poll();
    }
    pollFor(3);
    const std::string log = testing::internal::GetCapturedStderr();
    auto lines = [&](const std::string& what) {
        int n = 0;
        for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_LE(lines("line refused"), 2) << log;
    EXPECT_GE(lines("line refused"), 1) << log;
    EXPECT_LE(lines("already 8 clients"), 2) << log;
    EXPECT_GE(lines("already 8 clients"), 1) << log;
    EXPECT_LT(log.size(), 8000u) << "the log stays small";
    EXPECT_EQ(socket->clientCount(), HostSocket::kMaxClients);
    // A second later the held-back refusals are reported with their count.
    ::usleep(1100 * 1000);
    testing::internal::CaptureStderr();
    pollFor(1);
    const std::string later = testing::internal::GetCapturedStderr();
    EXPECT_NE(later.find("more refused in the last second"), std::string::npos) << later;
}

TEST(HostCallLine, ParsesCallsAndChecksUtf8) {
    std::string why;
    auto c = host::HostCallLine::parse("hNetworkMessage.NativeMultiMsg 502|no", &why);
    ASSERT_TRUE(c);
    EXPECT_EQ(show(*c), "hNetworkMessage.NativeMultiMsg [502|no]");
    c = host::HostCallLine::parse("hNetworkMessage.PlayerName ", &why);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text, std::string());
    EXPECT_FALSE(host::HostCallLine::parse(".PlayerName x", &why));
    EXPECT_FALSE(host::HostCallLine::parse("hNetworkMessage. x", &why));
    // Lines that are not well-formed UTF-8 (cut, overlong, surrogate, past U+10FFFF) are refused.
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"plain", true},
        {"\xc3\xa9", true},
        {"\xe2\x82\xac", true},
        {"\xf0\x9f\x8f\x80", true},
        {"\xc3", false},
        {"\xc0\xaf", false},
        {"\xe0\x80\xaf", false},
        {"\xed\xa0\x80", false},
        {"\xf4\x90\x80\x80", false},
        {"\xff", false},
        {"\x80", false},
        {"a\xe2\x82", false},
    };
    for (const Case& k : cases) {
        why.clear();
        const bool parsed =
            host::HostCallLine::parse(std::string("hNetworkMessage.OppName ") + k.text, &why).has_value();
        EXPECT_EQ(parsed, k.valid) << k.text;
        if (!k.valid) {
            EXPECT_EQ(why, "not valid UTF-8") << k.text;
        }
    }
}

}  // namespace
