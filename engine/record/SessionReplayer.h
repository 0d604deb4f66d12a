#pragma once
// SessionReplayer: plays a SessionRecorder recording into an engine, frame by frame: the recorded
// wall clock in place of the clock, the recorded feeds into Input, focus changes, named calls
// posted again (through the program's own resolver), web answers in place of the network (the
// engine's Http replays), each in the frame it came in; each frame runs with its recorded time
// step. With checks on, the scene checksum after every checked frame is compared with the
// recorded one and the replay stops at the first frame that differs. A recording from another
// build or format is refused with a clear error; a cut or damaged one replays to its last whole
// frame and says so.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/record/SessionReader.h"
#include "engine/record/SessionRecord.h"

namespace hf {

class Engine;
class FixedClock;

class SessionReplayer {
public:
    static constexpr std::uint32_t kFormat = 1;

    // Reads the header and the files; null with `error` set when the recording cannot be
    // replayed by this build (`build`: its version).
    static std::unique_ptr<SessionReplayer> open(std::unique_ptr<SessionReader> reader, const std::string& build,
                                                 std::string* error);

    const SessionRecord& header() const { return header_; }
    // The header's option of that name; empty when absent.
    std::string option(const std::string& name) const;
    const std::vector<SessionRecord>& files() const { return files_; }
    // Writes the files kept whole into `dataDir` (made if missing, and which must hold nothing);
    // the ones kept by hash are named in the log. False with `error` set on failure.
    bool restoreFiles(const std::filesystem::path& dataDir, std::string* error) const;

    struct Hooks {
        std::function<void(const NamedCall&)> post;  // posts a recorded named call again
        std::function<std::uint64_t()> checksum;     // of the scene; empty: no checks
    };
    // Takes over the engine's clock and web requests; call before the first scene loads, then
    // toStart() right before it loads.
    void attach(Engine& engine, Hooks hooks);
    void toStart();
    // Feeds the next frame's entries and returns its recorded time step; nullopt when no whole
    // frame is left or a check failed.
    std::optional<float> nextFrame();

    std::uint64_t frames() const { return frames_; }
    std::uint64_t checks() const { return checks_; }
    // The first frame whose checksum differs (frames run when it was taken), if any.
    std::optional<std::uint64_t> differsAt() const { return differsAt_; }
    std::uint64_t recordedChecksum() const { return recordedSum_; }
    std::uint64_t replayedChecksum() const { return replayedSum_; }
    // How the recording ended (Whole, Cut, Damaged) and why.
    SessionReader::End end() const { return reader_->end(); }
    const std::string& endReason() const { return endReason_.empty() ? reader_->error() : endReason_; }

private:
    explicit SessionReplayer(std::unique_ptr<SessionReader> reader) : reader_(std::move(reader)) {}
    std::optional<SessionRecord> take();
    // Applies one entry; false when it ends the frame or the replay.
    enum class Step { Go, FrameDone, Stop };
    Step apply(const SessionRecord& r);

    std::unique_ptr<SessionReader> reader_;
    SessionRecord header_;
    std::vector<SessionRecord> files_;
    std::optional<SessionRecord> ahead_;
    Engine* engine_ = nullptr;
    FixedClock* clock_ = nullptr;  // owned by the engine
    Hooks hooks_;
    bool started_ = false;
    float step_ = 0;
    std::uint64_t frames_ = 0, checks_ = 0;
    std::optional<std::uint64_t> differsAt_;
    std::uint64_t recordedSum_ = 0, replayedSum_ = 0;
    std::string endReason_;
};

}  // namespace hf
