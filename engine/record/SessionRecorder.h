#pragma once
// SessionRecorder: records one run so it can be played again exactly (SessionReplayer): the
// build and start options, the data folder's files as the first scene loads, and per frame its
// real time step, the wall clock, Input's feeds, focus changes, named calls, web answers and the
// inbound messages of the program's network clients, with a scene checksum after every 60th
// frame. It is the engine's session tap, and it puts in the engine's place of the wall clock one
// that holds still within a frame (read from the engine's own clock as each frame begins, and
// given back at the end), so the game reads the same time on replay. Secrets stay out: files it is told to leave out
// (identity files) are never read, and settings whose key names a password, token or secret are recorded empty. Written
// as it goes (SessionWriter), flushed after every frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SessionTap.h"
#include "engine/record/SessionRecord.h"

namespace hf {

class Engine;
class SessionWriter;

struct SessionRecorderOptions {
    std::filesystem::path file;
    std::string build;                                         // the program's version
    std::vector<std::pair<std::string, std::string>> options;  // the start options, as the program names them
    std::uint32_t seed = 0;
    std::vector<std::string> leftOutFiles;    // data-folder files never read (identity files)
    std::function<std::uint64_t()> checksum;  // of the scene; empty: no checksums
};

class SessionRecorder final : public SessionTap {
public:
    static constexpr std::uint64_t kCheckEvery = 60;              // frames between checksums
    static constexpr std::uint64_t kMaxTextFileBytes = 1u << 20;  // larger files are kept by hash

    // Opens the file and taps the engine; ok() false with `error` set when the file cannot be made.
    SessionRecorder(Engine& engine, SessionRecorderOptions options, std::string* error);
    ~SessionRecorder() override;  // leaves the engine untapped, with its own clock
    bool ok() const;

    // Adds a start option to the header (before start()).
    void setOption(const std::string& key, const std::string& value) { options_.options.emplace_back(key, value); }
    // The first scene is about to load: the header, the data folder's files and what came in
    // before are written, then the start mark.
    void start();
    // Bytes written so far.
    std::uint64_t fileBytes() const;

    // SessionTap
    void frameBegins() override;
    void frameEnds(float realSeconds) override;
    void input(const InputFeed& feed) override;
    void focus(bool focused) override;
    void namedCall(const NamedCall& call) override;
    void httpDone(std::uint64_t ticket, const HttpResult& result) override;
    void inbound(std::string_view source, std::string_view text) override;
    void engineGone() override { engine_ = nullptr; }

    // A settings file's text with the values of its secret keys emptied (a key whose name holds
    // "password", "token", "secret" or "credential", any case). Text that is not a JSON object
    // comes back empty.
    static std::string withoutSecrets(const std::string& settingsText);
    // The data folder's files as the recording keeps them, in name order.
    static std::vector<SessionRecord> snapshot(const std::filesystem::path& dataDir,
                                               const std::vector<std::string>& leftOut);

private:
    void put(SessionRecord record);
    void sampleClock();

    Engine* engine_;  // null once the engine has gone
    SessionRecorderOptions options_;
    std::unique_ptr<SessionWriter> writer_;
    std::unique_ptr<Clock> wallClock_;  // the engine's own, while the recorder lives
    FixedClock* frameClock_ = nullptr;  // owned by the engine
    std::vector<SessionRecord> early_;  // before start()
    bool started_ = false;
    bool clockKnown_ = false;
    std::int64_t lastClock_ = 0;
};

}  // namespace hf
