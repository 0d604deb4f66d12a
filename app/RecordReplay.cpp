/*
 * Runs a session either as a recording or as a replay of one, with at most one of recorder_ and
 * replayer_ set. prepare comes first and settles the command line before an engine exists; attach
 * then ties the recorder or replayer to the engine. sceneStarts begins the session, and frameStep
 * supplies the recorded time steps in a replay and changes nothing in a recording. finish reports
 * the outcome and releases both objects.
 */
#include "app/RecordReplay.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "app/CommandLine.h"
#include "app/EventPump.h"
#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/record/SessionReader.h"
#include "engine/record/SessionRecorder.h"
#include "engine/record/SessionReplayer.h"
#include "game/host/EntryPoints.h"
#include "game/state/SceneChecksum.h"

#ifndef HF_VERSION
// Used when the build defines no version. The same text is written into recordings and handed to
// the replayer when one is opened, so it has to match on both sides.
#define HF_VERSION "0.0.0"
#endif

namespace app {

namespace {

// The identity file of the match client: its token never goes into a recording.
constexpr const char* kIdentityFile = "matchIdentity.json";

#ifdef __EMSCRIPTEN__
constexpr const char* kMode = "page";
#else
constexpr const char* kMode = "desktop";
#endif

// Reads a recorded option as a whole number within lo..hi. The entire text must be digits with an
// optional minus: "60" passes, while "60x", an empty text, an overflowing number or one out of
// range gives nullopt, and the caller then keeps its own value.
std::optional<int> intOption(const hf::SessionReplayer& r, const char* key, int lo, int hi) {
    const std::string text = r.option(key);
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

}  // namespace

// Removes only a folder that prepare made itself; a folder named by --data-dir is never stored in
// ownDataDir_. The error code keeps a failed removal from throwing out of the destructor.
RecordReplay::~RecordReplay() {
    if (!ownDataDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(ownDataDir_, ec);
    }
}

std::optional<std::string> RecordReplay::prepare(CommandLine& cl, std::unique_ptr<RecordReplay>& out) {
    // Recording is tested first, so --record wins if both options are set.
    if (!cl.record.empty()) {
        if (auto refused = hf::Files::prepareOutput(cl.record)) return "hoopflick: --record: " + *refused;
        std::unique_ptr<RecordReplay> rr(new RecordReplay());
        rr->recordFile_ = cl.record;
        // Without a given seed the engine's default is noted, so that the recording still names
        // the seed of the run.
        rr->seed_ = cl.seedGiven ? cl.seed : hf::EngineConfig{}.seed;
        // What the first scene is and how it runs; the rest comes in as the session goes.
        if (cl.scene >= 0) rr->start_.emplace_back("scene", std::to_string(cl.scene));
        // Written only when set. On replay the missing option fails the range check in intOption
        // and the command line's value stays.
        if (cl.challenge > 0) rr->start_.emplace_back("challenge", std::to_string(cl.challenge));
        if (cl.demo > 0) rr->start_.emplace_back("demo", std::to_string(cl.demo));
        rr->start_.emplace_back("fps", std::to_string(cl.fps));
        rr->start_.emplace_back("window", cl.headless ? "no" : "yes");
        rr->start_.emplace_back("autoplay", cl.autoplay ? "yes" : "no");
        out = std::move(rr);
        return std::nullopt;
    }
    if (cl.replay.empty()) return std::nullopt;
    std::string error;
    auto reader = hf::SessionReader::open(cl.replay, &error);
    if (!reader) return "hoopflick: --replay " + error;
    auto replayer = hf::SessionReplayer::open(std::move(reader), HF_VERSION, &error);
    if (!replayer) return "hoopflick: --replay " + cl.replay + ": " + error;
    std::unique_ptr<RecordReplay> rr(new RecordReplay());
    const hf::SessionReplayer& r = *replayer;
    // The recorded seed replaces any seed from the command line, and seedGiven marks it as
    // deliberate.
    cl.seed = r.header().seed;
    cl.seedGiven = true;
    if (auto v = intOption(r, "scene", 0, 6)) cl.scene = *v;
    if (auto v = intOption(r, "challenge", 1, 6)) cl.challenge = *v;
    if (auto v = intOption(r, "demo", 1, 6)) cl.demo = *v;
    if (auto v = intOption(r, "fps", CommandLine::kMinFps, CommandLine::kMaxFps)) cl.fps = *v;
    auto w = intOption(r, "screen-width", CommandLine::kMinScreen, CommandLine::kMaxScreen);
    auto h = intOption(r, "screen-height", CommandLine::kMinScreen, CommandLine::kMaxScreen);
    // Taken as a pair or not at all, so a recorded width is never combined with a height from
    // elsewhere.
    if (w && h) {
        cl.screenWidth = *w;
        cl.screenHeight = *h;
    }
    cl.headless = !cl.window;
    if (cl.frames < 0) cl.frames = LLONG_MAX;  // the recording ends the run
    if (cl.dataDir.empty()) {
        std::error_code ec;
        // mkdtemp replaces the X characters in this string with a unique ending, so after the call
        // pattern holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "hoopflick-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return "hoopflick: --replay: cannot make a data folder for the replay";
        // Stored before the files are restored: if that step fails, rr goes out of scope and its
        // destructor deletes the folder.
        rr->ownDataDir_ = pattern;
        cl.dataDir = pattern;
    }
    if (!r.restoreFiles(cl.dataDir, &error)) return "hoopflick: --replay: " + error;
    rr->check_ = cl.check;
    rr->replayer_ = std::move(replayer);
    // Handed over last, so a failed replay leaves `out` as it was. `cl` may already be changed by
    // then, so the caller should not go on with it.
    out = std::move(rr);
    return std::nullopt;
}

std::optional<std::string> RecordReplay::attach(hf::Engine& engine) {
    // Kept as a plain pointer for sceneStarts; the engine must outlive its use there.
    engine_ = &engine;
    hf::Engine* e = &engine;
    if (replayer_) {
        hf::SessionReplayer::Hooks hooks;
        hooks.post = [e](const hf::NamedCall& call) { game::EntryPoints::postNamed(*e, call); };
        // The checksum hook is set only with --check; without it the replay has no way to compute
        // the scene's checksum.
        if (check_) hooks.checksum = [e] { return game::SceneChecksum::of(e->scene()); };
        replayer_->attach(engine, std::move(hooks));
        return std::nullopt;
    }
    hf::SessionRecorderOptions options;
    options.file = recordFile_;
    options.build = HF_VERSION;
    options.seed = seed_;
    options.options = start_;
    // The replay's restored data folder comes from the recording, so a file left out here is not
    // there on replay either.
    options.leftOutFiles = {kIdentityFile};
    options.checksum = [e] { return game::SceneChecksum::of(e->scene()); };
    std::string error;
    recorder_ = std::make_unique<hf::SessionRecorder>(engine, std::move(options), &error);
    if (!recorder_->ok()) return "hoopflick: --record: " + error;
    return std::nullopt;
}

void RecordReplay::adjust(EventPump& events) const {
    if (replayer_) events.ignoreInput();
}

// The screen size is added here because prepare runs before there is an engine to ask. The options
// have to be set before start().
void RecordReplay::sceneStarts() {
    if (replayer_) {
        replayer_->toStart();
        return;
    }
    if (!recorder_) return;
    const hf::Vec2 screen = engine_->input().screenSize();
    recorder_->setOption("mode", kMode);
    recorder_->setOption("screen-width", std::to_string(static_cast<int>(screen.x)));
    recorder_->setOption("screen-height", std::to_string(static_cast<int>(screen.y)));
    recorder_->start();
}

// Returning true without touching `seconds` leaves the loop's own step in force when nothing is
// replayed.
bool RecordReplay::frameStep(float& seconds) {
    if (!replayer_) return true;
    auto step = replayer_->nextFrame();
    if (!step) return false;
    seconds = *step;
    return true;
}

int RecordReplay::finish() {
    // A repeated call returns 0 even if the first one returned 1, so the exit code has to come
    // from the first call.
    if (finished_) return 0;
    finished_ = true;
    int code = 0;
    if (replayer_) {
        // Whole means the recording was read to its proper end, None that the replay stopped
        // before reaching an end; any other state prints as cut.
        const char* how = replayer_->end() == hf::SessionReader::End::Whole  ? "whole"
                          : replayer_->end() == hf::SessionReader::End::None ? "stopped"
                                                                             : "cut";
        std::printf("replay: frames %llu checks %llu recording %s%s%s\n",
                    static_cast<unsigned long long>(replayer_->frames()),
                    static_cast<unsigned long long>(replayer_->checks()), how,
                    replayer_->endReason().empty() ? "" : ": ", replayer_->endReason().c_str());
        if (auto at = replayer_->differsAt()) {
            std::fprintf(
                stderr,
                "hoopflick: --replay: frame %llu differs from the recording (checksum %016llx, recorded %016llx)\n",
                static_cast<unsigned long long>(*at), static_cast<unsigned long long>(replayer_->replayedChecksum()),
                static_cast<unsigned long long>(replayer_->recordedChecksum()));
            // Only a checksum difference changes the exit code; a cut recording is named in the
            // printed line and still returns 0.
            code = 1;
        }
        // Released after the last figure has been read from it. From here on replaying() is false.
        replayer_.reset();
    }
    recorder_.reset();
    return code;
}

}  // namespace app
