/*
 * Plays the game by feeding touches to the engine's input. Each frame it first updates the record
 * of thrown balls, then does one thing: sends the next queued touch, counts down an idle pause, or
 * lets the decision method for the current scene choose. Decisions fill queued_ and set wait_, so
 * no new one is made until the queue is spent and the pause is over. Buttons and balls are looked
 * up anew for each decision, while the counters gathered on the way end up in report(). All
 * choices draw from one seeded generator, so adding or reordering a draw changes everything after
 * it.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/play/BallReturn.h"
#include "game/play/BallScript.h"
#include "game/play/RimScript.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"

namespace app {

namespace {

constexpr float kBackWithin = 10.0f;                // simulated seconds of play for a thrown ball to come back
constexpr float kSettled = 0.25f;                   // a ball on the line slower than this is back
constexpr float kHoldDepth = 14.0f;                 // a held ball sits this far in front of the camera
constexpr float kAimErrors[] = {0.4f, 0.8f, 1.4f};  // good, fair and poor players

}  // namespace

// The seed sets the skill as well as the random sequence: seed 7 gives 7 % 3 = 1 and an aim error
// of 0.8, seed 8 gives 2 and 1.4. The divisor must match the length of kAimErrors.
AutoPlayer::AutoPlayer(hf::Engine& engine, std::uint32_t seed)
    : engine_(engine), rng_(seed), aimError_(kAimErrors[seed % 3]) {}

// Each call replaces the reference; without a call report() prints 0 for both start values.
void AutoPlayer::markMemory() {
    heapStart_ = hf::ProcessMemory::heapInUse();
    residentStart_ = hf::ProcessMemory::residentKilobytes();
}

void AutoPlayer::beforeFrame(const hf::Viewport& viewport) {
    ++frames_;
    // Runs ahead of the early returns below, so baskets and flight times are also counted on
    // frames that send a touch or idle.
    followBalls();
    hf::Input& in = engine_.input();
    if (next_ < queued_.size()) {
        const Touch& t = queued_[next_++];
        switch (t.kind) {
            case Touch::Kind::Down: in.fingerDown(t.at); break;
            case Touch::Kind::Move: in.fingerMove(t.at); break;
            case Touch::Kind::Up: in.fingerUp(t.at); break;
        }
        return;
    }
    // flickABall() appends to the queue, so the old touches must be gone and the index back at 0
    // before a decision.
    queued_.clear();
    next_ = 0;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    int scene = engine_.scenes().current();
    // Counts arrivals, not frames spent in the menu. The scene is compared on deciding frames
    // alone, so a change during a pause is noticed when the pause ends.
    if (scene != lastScene_ && scene == game::Scene_MainMenu) ++menus_;
    lastScene_ = scene;
    if (scene == game::Scene_InGame) decideInStage(viewport);
    if (scene == game::Scene_MainMenu) decideInMenu(viewport);
}

void AutoPlayer::followBalls() {
    hf::Scene& scene = engine_.scene();
    // An empty reference means that no level is being followed, either because none has been found
    // yet or because its object is gone.
    if (!ballReturn_.get()) {
        withLevel_ += static_cast<int>(flights_.size());  // the level's balls went with its scene
        flights_.clear();
        if (engine_.scenes().current() != game::Scene_InGame) return;
        ballReturn_ = scene.findObjectOfType<game::BallReturn>();
        if (!ballReturn_.get()) return;
        // Reached once for each BallReturn found, since the reference then keeps later frames out
        // of this block; a level loaded again counts again.
        ++levels_;
        game::hDataManager& store = game::hDataManager::getInstance(scene);
        // Starting from the present count keeps goals already in the store from being added to
        // baskets_.
        lastGoalCount_ = store.iGoalCount;
        if (std::find(courts_.begin(), courts_.end(), store.iStageKind) == courts_.end())
            courts_.push_back(store.iStageKind);
    }
    game::BallReturn& line = *ballReturn_.get();
    game::hDataManager& store = game::hDataManager::getInstance(scene);
    // Rises alone are added: a count going 5, 0, 2 adds 2, because the drop to 0 just moves the
    // baseline.
    if (store.iGoalCount > lastGoalCount_) baskets_ += store.iGoalCount - lastGoalCount_;
    lastGoalCount_ = store.iGoalCount;
    netReturns_ = std::max(netReturns_, line.netReturns());
    // While the game is paused a flight ages by nothing, so a popup left open does not use up the
    // ball's time.
    const float dt = engine_.time().timeScale > 0 ? 1.0f / 60.0f : 0.0f;
    for (auto it = flights_.begin(); it != flights_.end();) {
        hf::GameObject* ball = it->ball.get();
        auto* body = ball ? ball->getComponent<hf::RigidBody>() : nullptr;
        // A ball that no longer exists or has no body cannot be followed; it is dropped without
        // counting as back or lost.
        if (!ball || !body) {
            it = flights_.erase(it);
        } else if (line.onLine(*ball) && body->velocity().length() < kSettled) {
            ++back_;
            it = flights_.erase(it);
        } else if ((it->playedSeconds += dt) > kBackWithin) {
            hf::Vec3 p = ball->transform().position();
            std::fprintf(stderr,
                         "autoplay: %s not back %.0f s after it was thrown, at (%.2f, %.2f, %.2f), frame %lld\n",
                         ball->name().c_str(), kBackWithin, p.x, p.y, p.z, frames_);
            ++lost_;
            it = flights_.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns the first button of that name that is clickable and wins the hit test at its centre. The
// test uses reference coordinates; `screen` gets the converted point and is written on success
// alone.
hf::Button* AutoPlayer::shownButton(const std::string& name, const hf::Viewport& viewport, hf::Vec2& screen) const {
    hf::Scene& scene = engine_.scene();
    auto& events = hf::UiEventSystem::getInstance(scene);
    for (hf::Button* b : scene.findObjectsOfType<hf::Button>()) {
        if (b->gameObject().name() != name || !b->clickable()) continue;
        auto* rect = b->getComponent<hf::RectTransform>();
        if (!rect) continue;
        hf::Vec2 centre = rect->worldRect().center();
        if (events.hitTest(centre) != b) continue;  // covered by something else
        screen = hf::Letterbox::referenceToScreen(viewport, centre);
        return b;
    }
    return nullptr;
}

bool AutoPlayer::tap(const std::string& name, const hf::Viewport& viewport) {
    hf::Vec2 at;
    if (!shownButton(name, viewport, at)) return false;
    // One offset serves all three touches, so the press does not turn into a drag. With a
    // deviation of 6, about 95% of the offsets on each axis stay within 12 pixels.
    hf::Vec2 jitter{normal(6.0f), normal(6.0f)};
    queued_ = {{Touch::Kind::Down, at + jitter}, {Touch::Kind::Move, at + jitter}, {Touch::Kind::Up, at + jitter}};
    ++taps_;
    ++tapped_[name];
    wait_ = 20 + pick(40);  // a person looks before the next tap
    return true;
}

// Names are in order of preference, and the first that can be tapped ends the search, so one
// decision queues at most one tap.
bool AutoPlayer::tapAny(const std::vector<std::string>& names, const hf::Viewport& viewport) {
    for (const std::string& n : names)
        if (tap(n, viewport)) return true;
    return false;
}

// The order of the checks matters: what covers the court comes before play, and ContinueObj before
// the FailResult that contains it. A popup's branch returns even if its button could not be
// tapped, so the next deciding frame tries again.
void AutoPlayer::decideInStage(const hf::Viewport& viewport) {
    hf::Scene& scene = engine_.scene();
    // Popups first, the way a person clears what covers the court.
    if (scene.find("Canvas/DiaLackPanel")) {
        tapAny({"NoButton", "CloseButton"}, viewport);
        return;
    }
    if (scene.find("Canvas/PausePanel/RealExitPopup") || scene.find("Canvas/PausePanel/RealRetryPopup")) {
        tap(pick(3) == 0 ? "YesButton" : "NoButton", viewport);
        return;
    }
    if (scene.find("Canvas/PausePanel")) {
        // Of the ten values, 0 to 6 resume, 7 and 8 retry, and 9 exits.
        int r = pick(10);
        tap(r < 7 ? "ResumeButton" : r < 9 ? "RetryButton" : "ExitButton", viewport);
        return;
    }
    if (scene.find("Canvas/ResultPanel/SuccessResult")) {
        tap(pick(6) == 0 ? "ExitButton" : "NextButton", viewport);
        return;
    }
    if (scene.find("Canvas/ResultPanel/FailResult/ContinueObj")) {
        tap(pick(3) == 0 ? "ContinueButton" : "CloseButton", viewport);
        return;
    }
    if (scene.find("Canvas/ResultPanel/FailResult")) {
        tap(pick(3) == 0 ? "ExitButton" : "RetryButton", viewport);
        return;
    }
    if (scene.find("Canvas/ResultPanel")) return;  // the result still coming in
    // About one decision in 2400 tries to pause; if the button cannot be tapped, play goes on with
    // a flick.
    if (pick(2400) == 0 && tap("PauseButton", viewport)) return;
    if (!flickABall()) wait_ = 5;
}

// Queues a whole gesture for one random ready ball; when it returns false, the queue and the
// counters are unchanged.
bool AutoPlayer::flickABall() {
    hf::Scene& scene = engine_.scene();
    game::BallReturn* line = ballReturn_.get();
    hf::Camera* camera = hf::Camera::main(scene);
    if (!line || !camera) return false;
    std::vector<hf::GameObject*> ready;
    for (const auto& ref : line->balls) {
        hf::GameObject* ball = ref.get();
        if (!ball || !line->onLine(*ball)) continue;
        auto* script = ball->getComponent<game::BallScript>();
        // A ball is ready if it lies on the line and its script accepts a catch at the ball's own
        // screen position.
        hf::Vec3 at = camera->worldToScreenPoint(ball->transform().position());
        if (script && script->CanCatch({at.x, at.y, 1})) ready.push_back(ball);
    }
    // pick(0) would ask for the range 0 to -1, which the distribution does not allow.
    if (ready.empty()) return false;
    hf::GameObject& ball = *ready[static_cast<std::size_t>(pick(static_cast<int>(ready.size())))];
    hf::Vec3 at3 = camera->worldToScreenPoint(ball.transform().position());
    hf::Vec2 from{at3.x, at3.y};
    hf::Vec2 size = engine_.input().screenSize();
    // Aim: the rim's x now, with a person's error; release just past mid-screen at a flick's speed.
    float rimX = 0;
    // Without a rim the aim stays at x = 0.
    if (auto* rim = scene.findObjectOfType<game::RimScript>()) rimX = rim->gameObject().transform().position().x;
    float tanHalf = std::tan(camera->fieldOfView * hf::kDeg2Rad * 0.5f);
    float aimX = rimX + normal(aimError_);
    // Projects aimX at the holding depth, taking the camera to be at x = 0 and looking straight
    // ahead. If half the view there is 4 units wide, aimX = 1 gives (0.25 + 1) * 0.5 = 0.625 of
    // the width, pixel 450 of 720.
    float screenX = (aimX / (tanHalf * camera->aspect() * kHoldDepth) + 1.0f) * 0.5f * size.x;
    int frames = 4 + pick(5);
    hf::Vec2 to{screenX, size.y * 0.5f + uniform(15.0f, 120.0f)};
    if (pick(10) == 0) {  // now and then a slow or clumsy one
        frames = 15 + pick(25);
        to.y = size.y * 0.5f + uniform(2.0f, 30.0f);
    }
    // Picked up again from the line: that ball came back.
    auto same = [&](const Flight& f) { return f.ball.get() == &ball; };
    back_ += static_cast<int>(std::count_if(flights_.begin(), flights_.end(), same));
    std::erase_if(flights_, same);
    queued_.push_back({Touch::Kind::Down, from});
    // Starts at 1 because the Down already sits at `from`; with 4 frames the moves land at a
    // quarter, half, three quarters and the full way.
    for (int i = 1; i <= frames; ++i)
        queued_.push_back(
            {Touch::Kind::Move, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames))});
    queued_.push_back({Touch::Kind::Up, to});
    // The clock starts below zero by the length of the gesture: 6 moves plus Down and Up give
    // -8/60 s, which eight running frames bring to zero as the Up is sent.
    flights_.push_back({&ball, -static_cast<float>(frames + 2) / 60.0f});
    ++throws_;
    wait_ = 10 + pick(40);
    return true;
}

void AutoPlayer::decideInMenu(const hf::Viewport& viewport) {
    // Start the court picked; a locked one is sometimes bought, else the popup is closed.
    if (tap("StartBt", viewport)) return;
    hf::Vec2 unused;
    if (shownButton("UnlockBt", viewport, unused)) {
        // The popup is on show, so this returns whether or not the tap was queued, rather than
        // trying the courts behind it.
        tap(pick(3) == 0 ? "UnlockBt" : "CloseBt", viewport);
        return;
    }
    // Any other popup (daily reward, gifts, notices) is closed or confirmed.
    if (tapAny({"OkBt", "CloseBt", "NoBt", "CloseButton"}, viewport)) return;
    // The next court in turn that can be pressed (a court opens only after the one before it).
    for (int k = 0; k < 6; ++k) {
        // Walks the six courts in a ring: with nextCourt_ at 5 the order is 5, 6, 1, 2, 3, 4.
        int kind = (nextCourt_ - 1 + k) % 6 + 1;
        if (tap("Stage" + std::to_string(kind), viewport)) {
            nextCourt_ = kind % 6 + 1;
            return;
        }
    }
    if (tap("ChallengeTabBt", viewport)) return;
    wait_ = 30;
}

std::string AutoPlayer::report() const {
    std::string courts;
    for (int k : courts_) {
        if (!courts.empty()) courts += ',';
        courts += std::to_string(k);
    }
    // Uses find, since operator[] would insert a missing name and cannot be called on a const map.
    auto count = [&](const char* name) {
        auto it = tapped_.find(name);
        return it == tapped_.end() ? 0 : it->second;
    };
    char line[640];
    // The end values are read here, so they describe the moment of the call. snprintf cuts a line
    // that outgrows the buffer and still terminates it.
    std::snprintf(line, sizeof line,
                  "autoplay: frames %lld throws %d back %d lost %d in-flight %zu with-level %d net-returns %d "
                  "baskets %d levels %d menus %d taps %d courts %s heap-start %zu heap-end %zu "
                  "(next %d continue %d retry %d exit %d pause %d) rss-start-kb %ld rss-end-kb %ld rss-peak-kb %ld",
                  frames_, throws_, back_, lost_, flights_.size(), withLevel_, netReturns_, baskets_, levels_, menus_,
                  taps_, courts.empty() ? "-" : courts.c_str(), heapStart_, hf::ProcessMemory::heapInUse(),
                  count("NextButton"), count("ContinueButton"), count("RetryButton"), count("ExitButton"),
                  count("PauseButton"), residentStart_, hf::ProcessMemory::residentKilobytes(),
                  hf::ProcessMemory::peakResidentKilobytes());
    return line;
}

}  // namespace app
