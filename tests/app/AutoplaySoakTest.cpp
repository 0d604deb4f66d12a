// The real program playing itself: --autoplay for a few simulated minutes on every court and from
// the main menu, headless. No crash, no sanitizer report, every thrown ball back on the ball line,
// and the heap in use at the end close to what it was a third of the way in. Each run records
// its session; a failed test keeps the recording in test-output/recordings/ and names it.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

constexpr int kFrames = 6 * 60 * 60;                  // six simulated minutes at 60 frames a second
constexpr long long kHeapMargin = 4LL * 1024 * 1024;  // generous: the level's buffers come and go

struct Report {
    long long frames = 0;
    int throws = 0, back = 0, lost = -1, inFlight = 0, withLevel = 0, netReturns = 0, baskets = 0, levels = 0,
        menus = 0, taps = 0;
    char courts[64] = {};
    unsigned long long heapStart = 0, heapEnd = 0;
};

std::string read(const std::filesystem::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

struct PlayRun {
    std::filesystem::path recording;
    int exitCode = -1;
    std::string out, err;
    Report report;
    bool parsed = false;
};

PlayRun autoplay(const std::string& args) {
    testing_support::TempDir dir;
    PlayRun r;
    std::string name = "autoplay";
    for (char c : args) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    r.recording = std::filesystem::path(HF_TEST_OUTPUT) / "recordings" / (name + ".rec");
    std::filesystem::create_directories(r.recording.parent_path());
    std::string cmd = "SDL_AUDIODRIVER=dummy timeout 280 '" + std::string(HF_APP_PATH) +
                      "' --headless --autoplay --data-dir '" + (dir.path() / "data").string() + "' --frames " +
                      std::to_string(kFrames) + " " + args + " --record '" + r.recording.string() + "' >'" +
                      (dir.path() / "out.txt").string() + "' 2>'" + (dir.path() / "err.txt").string() + "'";
    int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read(dir.path() / "out.txt");
    r.err = read(dir.path() / "err.txt");
    auto at = r.out.find("autoplay: frames");
    if (at != std::string::npos) {
        Report& p = r.report;
        r.parsed = std::sscanf(r.out.c_str() + at,
                               "autoplay: frames %lld throws %d back %d lost %d in-flight %d with-level %d "
                               "net-returns %d baskets %d levels %d menus %d taps %d courts %63s heap-start %llu "
                               "heap-end %llu",
                               &p.frames, &p.throws, &p.back, &p.lost, &p.inFlight, &p.withLevel, &p.netReturns,
                               &p.baskets, &p.levels, &p.menus, &p.taps, p.courts, &p.heapStart, &p.heapEnd) == 14;
        std::printf("%s", r.out.substr(at, r.out.find('\n', at) - at + 1).c_str());
    }
    return r;
}

void expectSound(const PlayRun& r) {
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        EXPECT_EQ(r.err.find(report), std::string::npos) << r.err;
    ASSERT_TRUE(r.parsed) << r.out;
    const Report& p = r.report;
    EXPECT_EQ(p.frames, kFrames);
    EXPECT_EQ(p.lost, 0) << r.err;
    EXPECT_EQ(p.throws, p.back + p.inFlight + p.withLevel);
    EXPECT_GT(p.heapStart, 0u);
    EXPECT_LT(static_cast<long long>(p.heapEnd), static_cast<long long>(p.heapStart) + kHeapMargin);
}

// At the end of a test: a failed one keeps its run's recording and says how to replay it.
void keepIfFailed(const PlayRun& r) {
    std::error_code ec;
    if (::testing::Test::HasFailure())
        std::printf("the session is kept in %s: hoopflick --replay %s --check plays it again\n", r.recording.c_str(),
                    r.recording.c_str());
    else
        std::filesystem::remove(r.recording, ec);
}

class AutoplaySoak : public ::testing::TestWithParam<int> {};

TEST_P(AutoplaySoak, PlaysLevelAfterLevelOnTheCourtWithoutLosingABall) {
    const int kind = GetParam();
    PlayRun r = autoplay("--seed " + std::to_string(100 + kind) + " --challenge " + std::to_string(kind));
    expectSound(r);
    EXPECT_GE(r.report.throws, 150);
    EXPECT_GE(r.report.levels, 3);
    EXPECT_GT(r.report.baskets, 30);
    EXPECT_NE(std::string(r.report.courts).find(std::to_string(kind)), std::string::npos) << r.report.courts;
    keepIfFailed(r);
}

INSTANTIATE_TEST_SUITE_P(EveryCourt, AutoplaySoak, ::testing::Range(1, 7));

TEST(AutoplaySoakFromTheMenu, FindsItsWayFromTheIntroThroughTheMenuIntoLevels) {
    PlayRun r = autoplay("--seed 5");
    expectSound(r);
    EXPECT_GE(r.report.menus, 1);
    EXPECT_GE(r.report.levels, 2);
    EXPECT_GT(r.report.taps, 2);
    keepIfFailed(r);
}

}  // namespace
