#pragma once
// RecordReplay: the program's --record and --replay. Recording taps the engine (SessionRecorder)
// with the start options, the seed and the scene checksum, and leaves the match identity file out.
// Replaying reads the recording before the engine exists: it refuses another build's, writes the
// recorded data folder into a fresh folder (or an empty --data-dir), and sets the command line to
// the recorded start options, headless unless --window; then each loop pass takes the recorded
// time step, and the host calls come from the recording (no host is attached). The loop calls
// it at named points: attach, sceneStarts, frameStep, finish.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hf {
class Engine;
class SessionRecorder;
class SessionReplayer;
}  // namespace hf

namespace app {

struct CommandLine;
class EventPump;

class RecordReplay {
public:
    ~RecordReplay();

    // Before the engine. Makes `out` when --record or --replay is asked; on --replay rewrites `cl`
    // to the recording's start options. Returns the message to print (exit code 2) on failure.
    static std::optional<std::string> prepare(CommandLine& cl, std::unique_ptr<RecordReplay>& out);
    // Right after the engine is made, before the host attaches.
    std::optional<std::string> attach(hf::Engine& engine);
    bool replaying() const { return static_cast<bool>(replayer_); }
    // A replay in the window takes no input from it: only closing and resizing count.
    void adjust(EventPump& events) const;
    // Right before the first scene loads.
    void sceneStarts();
    // Each loop pass, before the frame: a replay sets `seconds` to the recorded step and
    // returns false when the recording holds no further frame (or a check failed).
    bool frameStep(float& seconds);
    // At the end: a replay prints what it replayed and how it ended; returns the exit code it
    // asks for (1 when a checked frame differed), and leaves the engine untapped.
    int finish();

private:
    RecordReplay() = default;
    hf::Engine* engine_ = nullptr;
    std::string recordFile_;
    std::vector<std::pair<std::string, std::string>> start_;  // the recorded start options
    std::uint32_t seed_ = 0;
    std::unique_ptr<hf::SessionRecorder> recorder_;
    std::unique_ptr<hf::SessionReplayer> replayer_;
    bool check_ = false;
    std::string ownDataDir_;  // a replay's temporary data folder, removed at the end
    bool finished_ = false;
};

}  // namespace app
