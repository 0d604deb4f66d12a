#pragma once
// AutoPlayer: the --autoplay player. A seeded stand-in for a person that flicks balls at the rim
// with a human's error through the real touch input, taps the result, pause and popup buttons,
// and moves on through levels, failures, the main menu and the other courts. The seed also sets
// its skill, so some seeds fail levels and take the continue, retry and exit ways. It follows every
// ball it throws until the ball is back on the ball line, and reports what it did, the balls that
// never came back and the heap in use and resident size at exit. Driven by the program's frame loop.

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Letterbox.h"

namespace hf {
class Engine;
class GameObject;
class Button;
}  // namespace hf

namespace game {
class BallReturn;
}

namespace app {

class AutoPlayer {
public:
    AutoPlayer(hf::Engine& engine, std::uint32_t seed);

    // Before each engine frame: plays the touches due, or decides what to do next.
    void beforeFrame(const hf::Viewport& viewport);
    // Notes the heap in use and the resident size now as the run's reference (after the first
    // levels have warmed up).
    void markMemory();
    // One line: "autoplay: frames F throws T back B lost N ... heap-start H heap-end E (...)
    // rss-start-kb S rss-end-kb E rss-peak-kb P".
    std::string report() const;

    int lostBalls() const { return lost_; }

private:
    struct Touch {
        enum class Kind { Down, Move, Up } kind;
        hf::Vec2 at;  // screen pixels
    };
    struct Flight {
        hf::Ref<hf::GameObject> ball;
        float playedSeconds = 0;  // simulated time with the game running since release
    };

    void decideInStage(const hf::Viewport& viewport);
    void decideInMenu(const hf::Viewport& viewport);
    void followBalls();
    bool flickABall();
    // Taps the shown, topmost button named `name` (false when there is none).
    bool tap(const std::string& name, const hf::Viewport& viewport);
    bool tapAny(const std::vector<std::string>& names, const hf::Viewport& viewport);
    hf::Button* shownButton(const std::string& name, const hf::Viewport& viewport, hf::Vec2& screen) const;
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    float normal(float sd) { return std::normal_distribution<float>(0.0f, sd)(rng_); }

    hf::Engine& engine_;
    std::mt19937 rng_;
    float aimError_;             // the player's skill: spread of the aim in world units, by seed
    std::vector<Touch> queued_;  // one touch event a frame, in order
    std::size_t next_ = 0;
    int wait_ = 0;  // frames to idle before the next decision
    int nextCourt_ = 1;
    std::vector<Flight> flights_;
    const void* sceneSeen_ = nullptr;
    hf::Ref<game::BallReturn> ballReturn_;
    int lastScene_ = -1;

    long long frames_ = 0;
    int throws_ = 0, lost_ = 0, back_ = 0, netReturns_ = 0, taps_ = 0, levels_ = 0, menus_ = 0;
    int baskets_ = 0, lastGoalCount_ = 0;
    int withLevel_ = 0;                  // in the air when their level ended
    std::vector<int> courts_;            // stage kinds played
    std::map<std::string, int> tapped_;  // taps by button name
    std::size_t heapStart_ = 0;
    long residentStart_ = 0;
};

}  // namespace app
