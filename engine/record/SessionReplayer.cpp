/*
 * Plays recorded entries into an engine that the caller steps. open() reads the header and files,
 * and keeps the first entry past them in ahead_, which take() hands out before reading on.
 * attach() must come before toStart() and nextFrame(), since apply() works on the engine and clock
 * it sets. toStart() applies entries up to the start mark; each nextFrame() then applies entries
 * up to a Frame entry and returns its step for the caller to run. A Check entry lies behind its
 * Frame, so it is compared in the following nextFrame() call.
 */
#include "engine/record/SessionReplayer.h"

#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"

namespace hf {

std::unique_ptr<SessionReplayer> SessionReplayer::open(std::unique_ptr<SessionReader> reader, const std::string& build,
                                                       std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<SessionReplayer> {
        if (error) *error = why;
        return nullptr;
    };
    if (!reader || !reader->isRecording()) return fail("not a session recording");
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<SessionReplayer> r(new SessionReplayer(std::move(reader)));
    auto header = r->reader_->next();
    if (!header || header->kind != SessionRecord::Kind::Header)
        return fail("the recording has no header" +
                    (r->reader_->error().empty() ? std::string() : " (" + r->reader_->error() + ")"));
    if (header->format != kFormat)
        return fail("the recording is in format " + std::to_string(header->format) + "; this build reads format " +
                    std::to_string(kFormat));
    if (header->build != build)
        return fail("the recording was made by hoopflick " + header->build + " and this is hoopflick " + build +
                    ": replay it with the build that made it");
    r->header_ = std::move(*header);
    while (auto next = r->reader_->next()) {
        if (next->kind != SessionRecord::Kind::File) {
            // Reading is the only way to learn that the files have ended, so the entry that shows
            // it is kept for take().
            r->ahead_ = std::move(next);
            break;
        }
        if (r->files_.size() >= 64) return fail("the recording holds more files than a data folder has");
        r->files_.push_back(std::move(*next));
    }
    // Damage is refused here only when no entry past the files could be read. Later damage lets
    // the recording open and ends the replay when it is reached.
    if (!r->ahead_ && r->reader_->end() == SessionReader::End::Damaged) return fail(r->reader_->error());
    return r;
}

std::string SessionReplayer::option(const std::string& name) const {
    for (const auto& [key, value] : header_.options)
        if (key == name) return value;
    return {};
}

bool SessionReplayer::restoreFiles(const std::filesystem::path& dataDir, std::string* error) const {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // A failed create_directories() shows up here as a path that is not a directory, so its own
    // error is not looked at.
    if (!std::filesystem::is_directory(dataDir, ec) || !std::filesystem::is_empty(dataDir, ec)) {
        if (error) *error = dataDir.string() + " must be an empty folder (the recorded files are written there)";
        return false;
    }
    for (const SessionRecord& f : files_) {
        if (f.hashOnly) {
            Log::info("replay", "kept by hash only, not restored: " + f.name);
            continue;
        }
        // Files written before a failure stay, so another try needs an emptied or different
        // folder.
        if (!Files::writeAtomic(dataDir / f.name, f.bytes)) {
            if (error) *error = "cannot write " + (dataDir / f.name).string();
            return false;
        }
    }
    return true;
}

void SessionReplayer::attach(Engine& engine, Hooks hooks) {
    engine_ = &engine;
    hooks_ = std::move(hooks);
    auto clock = std::make_unique<FixedClock>();
    clock_ = clock.get();
    engine.setClock(std::move(clock));
    engine.http().replayInstead();
}

std::optional<SessionRecord> SessionReplayer::take() {
    if (ahead_) {
        auto r = std::move(ahead_);
        // Moving from an optional leaves it engaged; without the reset, take() would return the
        // emptied entry again and again.
        ahead_.reset();
        return r;
    }
    return reader_->next();
}

void SessionReplayer::toStart() {
    while (!started_) {
        auto r = take();
        if (!r) return;
        if (r->kind == SessionRecord::Kind::Start) {
            started_ = true;
            return;
        }
        // A Frame entry or a stop before the mark leaves started_ false, and nextFrame() then
        // returns nullopt.
        if (apply(*r) != Step::Go) return;
    }
}

std::optional<float> SessionReplayer::nextFrame() {
    if (!started_) toStart();
    if (!started_ || differsAt_) return std::nullopt;
    // With Clock, Input and Frame (0.016) next, the first two return Go and the third ends the
    // call with 0.016. Entries behind the last Frame are still applied, but the call returns
    // nullopt.
    while (auto r = take()) {
        switch (apply(*r)) {
            case Step::Go: break;
            case Step::FrameDone: ++frames_; return step_;
            case Step::Stop: return std::nullopt;
        }
    }
    return std::nullopt;
}

SessionReplayer::Step SessionReplayer::apply(const SessionRecord& r) {
    Engine& e = *engine_;
    switch (r.kind) {
        case SessionRecord::Kind::Input: e.input().feed(r.feed); break;
        case SessionRecord::Kind::Focus: e.notifyFocus(r.focused); break;
        // The clock holds this time until the next Clock entry, as the recorder writes one only
        // when the second changes.
        case SessionRecord::Kind::Clock: clock_->set(LocalTime::fromSeconds(r.clockSeconds)); break;
        case SessionRecord::Kind::Call:
            if (hooks_.post) hooks_.post(r.call);
            break;
        case SessionRecord::Kind::Http: e.http().deliver(r.ticket, r.http); break;
        case SessionRecord::Kind::Inbound: break;  // what the network client saw; its calls are recorded
        case SessionRecord::Kind::Frame: step_ = r.stepSeconds; return Step::FrameDone;
        case SessionRecord::Kind::Check: {
            if (!hooks_.checksum) break;
            ++checks_;
            const std::uint64_t now = hooks_.checksum();
            // The frame count is compared too, so a replay that is out of step stops even if the
            // sums agree. Once differsAt_ is set, nextFrame() runs no more frames.
            if (r.frame != static_cast<std::uint64_t>(e.time().frameCount) || now != r.checksum) {
                differsAt_ = r.frame;
                recordedSum_ = r.checksum;
                replayedSum_ = now;
                return Step::Stop;
            }
            break;
        }
        // open() and toStart() take these kinds in their proper places without calling apply(), so
        // one that arrives here is out of order.
        case SessionRecord::Kind::Header:
        case SessionRecord::Kind::File:
        case SessionRecord::Kind::Start:
            endReason_ = "the recording is damaged (a header entry after the start)";
            return Step::Stop;
    }
    return Step::Go;
}

}  // namespace hf
