// The real program with --host-socket, scripted live through hoopflick-host: the external host's
// calls reach the game, a bad call is refused on the same connection, the game's messages come
// out, and the socket goes away when the program ends. A path that is not a socket is refused.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "support/TempDir.h"

namespace {

std::string slurp(const std::filesystem::path& file) {
    std::ifstream f(file);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Starts `command` under /bin/sh (exec'd, so the pid is the program's).
pid_t start(const std::string& command) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Waits up to `seconds` for `done`, checking every 20 ms.
template <class F>
bool waitFor(double seconds, F done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

int exitCode(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HostSocketProgram, AnExternalHostScriptsTheGameLive) {
    testing_support::TempDir dir;
    const auto data = dir.path() / "data", sock = dir.path() / "game.sock", state = dir.path() / "state.json";
    const auto calls = dir.path() / "calls.txt", seen = dir.path() / "seen.txt";
    std::filesystem::create_directories(data);
    std::ofstream(calls) << "hNetworkMessage.PlayerName Zed\nBogus.Call x\nhNetworkMessage.GetLanguageFromIOS 7\n";
    // A window on the offscreen driver paces real frames; SIGTERM ends it like closing the window.
    pid_t game = start("env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(HF_APP_PATH) +
                       "' --data-dir '" + data.string() + "' --frames 100000 --host-socket '" + sock.string() +
                       "' --state-out '" + state.string() + "' >'" + (dir.path() / "game.txt").string() + "' 2>&1");
    ASSERT_GT(game, 0);
    ASSERT_TRUE(waitFor(30, [&] { return std::filesystem::exists(sock); })) << slurp(dir.path() / "game.txt");
    pid_t tool = start("'" + std::string(HF_HOST_TOOL_PATH) + "' --follow '" + sock.string() + "' <'" + calls.string() +
                       "' >'" + seen.string() + "' 2>&1");
    // The menu opens after the intro and reports its records to the host.
    const bool menuSeen = waitFor(30, [&] { return slurp(seen).find("\n301|") != std::string::npos; });
    ::kill(game, SIGTERM);
    EXPECT_EQ(exitCode(game), 0) << slurp(dir.path() / "game.txt");
    EXPECT_EQ(exitCode(tool), 0);
    EXPECT_TRUE(menuSeen) << slurp(seen);
    const std::string out = slurp(seen);
    EXPECT_NE(out.find("! refused: unknown entry point Bogus.Call\n"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(sock));
    nlohmann::json st = nlohmann::json::parse(slurp(state));
    EXPECT_EQ(st["sMyName"], "Zed");
    EXPECT_EQ(st["iLanguageCode"], 7);
    // The built-in host stood down: nothing answered the start-up facts or wrote a record.
    EXPECT_FALSE(std::filesystem::exists(data / "HostRecord.json"));
}

TEST(HostSocketProgram, APathThatIsNotASocketIsRefused) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "precious.txt";
    std::ofstream(file) << "data";
    const std::string cmd = "SDL_AUDIODRIVER=dummy '" + std::string(HF_APP_PATH) + "' --headless --data-dir '" +
                            dir.path().string() + "' --frames 1 --host-socket '" + file.string() + "' >'" +
                            (dir.path() / "out.txt").string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    EXPECT_NE(slurp(dir.path() / "out.txt").find("not a socket"), std::string::npos);
    EXPECT_EQ(slurp(file), "data");
}

}  // namespace
