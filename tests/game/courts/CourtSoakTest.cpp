// The ball-return under a long session of play on every court: seeded random throws of every
// kind (aimed at the rim, wild, weak, sideways, dropped) through the real touch path and physics,
// each ball counted back within reach, and the simulated time from landing to rest reported.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "game/play/CourtTestSupport.h"

namespace {

using court_test::CourtGame;

constexpr int kThrowsPerCourt = 2000;
constexpr float kFrame = 1.0f / 60.0f;
// Seconds from release until a ball must be back: the longest way is a ball bounced onto the
// backstop, rolled down the court and settled in between the others.
constexpr float kBackWithin = 10.0f;

enum class Kind { Aimed, Wild, Weak, Sideways, Dropped };

// One ball between release and rest.
struct Flight {
    int ball = 0;
    float released = 0;
    float landed = -1;
};

class Player {
public:
    Player(CourtGame& g, unsigned seed) : g_(g), rng_(seed) {}

    float now() const { return static_cast<float>(frames_) * kFrame; }
    int thrown() const { return thrown_; }
    const std::vector<float>& landingToRest() const { return times_; }
    const std::vector<int>& late() const { return late_; }
    // Simulated seconds of every basket, in order (two in one frame count twice).
    const std::vector<float>& baskets() const { return baskets_; }

    // Steps one frame and follows every ball in the air.
    void tick() {
        g_.harness.step(1);
        ++frames_;
        const std::vector<std::string>& sent = g_.hostLink->sent();
        for (; seen_ < sent.size(); ++seen_)
            if (sent[seen_].rfind("505|", 0) == 0) baskets_.push_back(now());
        for (auto it = flights_.begin(); it != flights_.end();) {
            if (it->landed < 0 && g_.ball(it->ball).bounces() > 0) it->landed = now();
            if (it->landed >= 0 && g_.backWithinReach(it->ball)) {
                times_.push_back(now() - it->landed);
                it = flights_.erase(it);
            } else if (now() - it->released > kBackWithin) {
                late_.push_back(it->ball);
                hf::Vec3 p = g_.ballObject(it->ball).transform().position();
                std::printf("late: ball %d landed at %.2f s, now at (%.2f %.2f %.2f) moving %.2f\n", it->ball,
                            it->landed, p.x, p.y, p.z, g_.body(it->ball).velocity().length());
                it = flights_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Picks a ball waiting on the line and plays one gesture with it.
    bool play() {
        std::vector<int> ready;
        for (int n = 1; n <= 7; ++n)
            if (!inFlight(n) && g_.backWithinReach(n)) ready.push_back(n);
        if (ready.empty()) return false;
        int n = ready[pick(static_cast<int>(ready.size()))];
        gesture(n, static_cast<Kind>(pick(5)));
        return true;
    }

    bool allBack() {
        for (int n = 1; n <= 7; ++n)
            if (!g_.backWithinReach(n)) return false;
        return true;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    float normal(float sd) { return std::normal_distribution<float>(0.0f, sd)(rng_); }
    bool inFlight(int n) const {
        return std::any_of(flights_.begin(), flights_.end(), [n](const Flight& f) { return f.ball == n; });
    }

    // Finger down on the ball, a straight path of `frames` moves to `to`, then lifted.
    void stroke(int n, hf::Vec2 to, int frames) {
        hf::Input& in = g_.engine().input();
        hf::Vec2 from = g_.screenOf(g_.ballObject(n).transform().position());
        in.fingerDown(from);
        tick();
        if (!g_.ball(n).isHeld()) return;  // missed: nothing thrown
        for (int i = 1; i <= frames; ++i) {
            in.fingerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            tick();
        }
        in.fingerUp(to);
        flights_.push_back({n, now(), -1});
        tick();
        ++thrown_;
    }

    void gesture(int n, Kind kind) {
        hf::Vec2 size = g_.screenSize();
        float mid = size.y * 0.5f;
        float rimX = g_.court.goal->transform().position().x;
        switch (kind) {
            case Kind::Aimed:  // at the rim with a player's error in aim and timing
                stroke(n, {g_.screenXForWorldX(rimX + normal(0.6f)), mid + uniform(10, 120)}, 4 + pick(5));
                break;
            case Kind::Wild: stroke(n, {uniform(0, size.x), mid + uniform(5, 400)}, 2 + pick(8)); break;
            case Kind::Weak:  // slow: falls short
                stroke(n, {g_.screenXForWorldX(rimX + normal(1.0f)), mid + uniform(2, 30)}, 15 + pick(30));
                break;
            case Kind::Sideways:  // across the screen, let go low or flung up at the edge
                if (pick(2) == 0)
                    stroke(n, {pick(2) == 0 ? uniform(0, 40) : uniform(size.x - 40, size.x), uniform(0, mid - 5)},
                           3 + pick(10));
                else
                    stroke(n, {pick(2) == 0 ? uniform(0, 60) : uniform(size.x - 60, size.x), mid + uniform(5, 200)},
                           3 + pick(6));
                break;
            case Kind::Dropped:  // let go anywhere on the lower half, the bottom edge included
                stroke(n, {uniform(0, size.x), pick(4) == 0 ? uniform(0, 4) : uniform(0, mid - 5)}, 3 + pick(20));
                break;
        }
    }

    CourtGame& g_;
    std::mt19937 rng_;
    long frames_ = 0;
    int thrown_ = 0;
    std::vector<Flight> flights_;
    std::vector<float> times_;
    std::vector<int> late_;
    std::vector<float> baskets_;
    std::size_t seen_ = 0;  // host messages looked at
};

// The fastest cadence of baskets in a run: the shortest gap between two and the most in any
// `window` seconds. The match server's basket rate limit stands above what these show.
struct Cadence {
    float shortestGap = 0;
    int mostInWindow = 0;
};
Cadence cadenceOf(const std::vector<float>& at, float window) {
    Cadence c{1e9f, 0};
    for (std::size_t i = 0, j = 0; i < at.size(); ++i) {
        if (i > 0) c.shortestGap = std::min(c.shortestGap, at[i] - at[i - 1]);
        while (at[i] - at[j] >= window) ++j;
        c.mostInWindow = std::max(c.mostInWindow, static_cast<int>(i - j + 1));
    }
    return c;
}

class CourtSoak : public ::testing::TestWithParam<int> {};

TEST_P(CourtSoak, EveryThrownBallComesBackWithinReach) {
    const int kind = GetParam();
    CourtGame g(kind);
    Player player(g, 1000u + static_cast<unsigned>(kind));
    while (player.thrown() < kThrowsPerCourt) {
        if (!player.play()) player.tick();  // every ball on its way back: wait a frame
        // A player waits a moment between throws.
        for (int i = 0; i < 6; ++i) player.tick();
    }
    for (int i = 0; i < 60 * 10 && !player.allBack(); ++i) player.tick();

    EXPECT_TRUE(player.late().empty()) << player.late().size() << " balls not back " << kBackWithin
                                       << " s after release";
    EXPECT_TRUE(player.allBack());
    std::vector<float> t = player.landingToRest();
    ASSERT_FALSE(t.empty());
    std::sort(t.begin(), t.end());
    std::printf(
        "court %d: %d balls thrown, %zu back within reach, net returns %d, landing to rest median %.2f s "
        "p95 %.2f s max %.2f s (simulated)\n",
        kind, player.thrown(), t.size(), g.court.ballReturn->netReturns(), t[t.size() / 2], t[t.size() * 95 / 100],
        t.back());
    const Cadence second = cadenceOf(player.baskets(), 1.0f), tenSeconds = cadenceOf(player.baskets(), 10.0f);
    std::printf("court %d: %zu baskets, shortest gap %.3f s, most in 1 s %d, most in 10 s %d (simulated)\n", kind,
                player.baskets().size(), second.shortestGap, second.mostInWindow, tenSeconds.mostInWindow);
    EXPECT_EQ(static_cast<int>(t.size()), player.thrown());
    EXPECT_LT(t.back(), kBackWithin);
}

INSTANTIATE_TEST_SUITE_P(EveryCourt, CourtSoak, ::testing::Range(1, 7));

}  // namespace
