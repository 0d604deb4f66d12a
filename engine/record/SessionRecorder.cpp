/*
 * Turns the engine's tap callbacks into SessionRecord entries and passes them to a SessionWriter.
 * Callbacks go through put(), which queues entries until start() has written the header and the
 * data folder's files; the queue and the start mark follow, and later entries go straight to the
 * writer. The constructor puts a FixedClock in the engine, and sampleClock() moves it on from the
 * engine's former clock at construction and as each frame begins. Once the writer stops, put()
 * drops entries, but the clock is still moved on. The destructor undoes the tap and the clock.
 */
#include "engine/record/SessionRecorder.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/record/SessionDigest.h"
#include "engine/record/SessionWriter.h"

namespace hf {

namespace {

constexpr std::uint32_t kFormat = 1;
constexpr const char* kSettingsFile = "settings.json";

// Matches the words anywhere in the lowercased key, so "AuthToken" counts. The lambda takes
// unsigned char because tolower is undefined for negative char values.
bool secretKey(std::string key) {
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"password", "token", "secret", "credential"})
        if (key.find(word) != std::string::npos) return true;
    return false;
}

// The match is case-sensitive and needs something before the extension: "save.xml" matches,
// "save.XML" and a bare ".xml" do not.
bool keptWhole(const std::string& name) {
    for (const char* ext : {".xml", ".json", ".txt"}) {
        const std::string e(ext);
        if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

}  // namespace

SessionRecorder::SessionRecorder(Engine& engine, SessionRecorderOptions options, std::string* error)
    : engine_(&engine), options_(std::move(options)) {
    writer_ = std::make_unique<SessionWriter>(options_.file, error);
    // Leaves before the engine is touched, so wallClock_ stays null and the destructor has nothing
    // to give back.
    if (!writer_->ok()) return;
    auto clock = std::make_unique<FixedClock>(engine_->clock().now());
    // The engine takes ownership in the next step, so the raw pointer is kept now to move the
    // clock later.
    frameClock_ = clock.get();
    wallClock_ = engine_->setClock(std::move(clock));
    engine_->setSessionTap(this);
    sampleClock();
}

SessionRecorder::~SessionRecorder() {
    // After engineGone() there is no engine left to untap or to hand a clock to.
    if (!engine_) return;
    if (engine_->sessionTap() == this) engine_->setSessionTap(nullptr);
    if (wallClock_) engine_->setClock(std::move(wallClock_));
}

bool SessionRecorder::ok() const {
    return writer_ && writer_->ok();
}

std::uint64_t SessionRecorder::fileBytes() const {
    return writer_ ? writer_->fileBytes() : 0;
}

std::string SessionRecorder::withoutSecrets(const std::string& settingsText) {
    // With exceptions off, malformed text gives a discarded value, which the is_object() test
    // below turns away as well.
    nlohmann::json j = nlohmann::json::parse(settingsText, nullptr, false);
    if (!j.is_object()) return {};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (secretKey(it.key())) it.value() = it.value().is_string() ? nlohmann::json("") : nlohmann::json(0);
    return j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<SessionRecord> SessionRecorder::snapshot(const std::filesystem::path& dataDir,
                                                     const std::vector<std::string>& leftOut) {
    std::vector<SessionRecord> files;
    std::error_code ec;
    // With the error_code overload, a folder that cannot be opened yields no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec)) {
        const std::string name = entry.path().filename().string();
        // is_regular_file() follows links, so links need their own test to be kept out.
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec) || Files::isTemporaryName(name)) continue;
        if (std::find(leftOut.begin(), leftOut.end(), name) != leftOut.end()) continue;
        SessionRecord r;
        r.kind = SessionRecord::Kind::File;
        r.name = name;
        if (!SessionRecord::plainFileName(name)) {
            Log::warn("record", "a data-folder file with a name a recording cannot hold is left out: " + name);
            continue;
        }
        const auto size = entry.file_size(ec);
        auto bytes = Files::readBytes(entry.path(), SessionRecord::kMaxFileBytes);
        if (ec || !bytes) {
            Log::warn("record", "a data-folder file that cannot be read is left out: " + name);
            continue;
        }
        std::string text(bytes->begin(), bytes->end());
        if (name == kSettingsFile) text = withoutSecrets(text);
        // Size and hash are taken after the secrets are emptied, so they describe the text as
        // recorded; the limit below uses the size on disk. A 2,000,000-byte .xml exceeds 1,048,576
        // and is kept by hash only, as is a file of another extension at any size.
        r.size = text.size();
        r.hash = SessionDigest::of(text);
        r.hashOnly = !keptWhole(name) || size > kMaxTextFileBytes;
        if (!r.hashOnly) r.bytes = std::move(text);
        files.push_back(std::move(r));
    }
    // Directory order is unspecified; sorting gives the same folder the same sequence of entries.
    std::sort(files.begin(), files.end(),
              [](const SessionRecord& a, const SessionRecord& b) { return a.name < b.name; });
    return files;
}

void SessionRecorder::put(SessionRecord record) {
    if (!ok()) return;
    if (!started_) {
        early_.push_back(std::move(record));
        return;
    }
    writer_->write(record);
}

void SessionRecorder::start() {
    if (!ok() || started_ || !engine_) return;
    // From here put() writes directly. The order below is what SessionReplayer::open() and
    // toStart() rely on: the header first, the files right after it with nothing between, then the
    // early entries, applied before the start mark is reached.
    started_ = true;
    SessionRecord header;
    header.kind = SessionRecord::Kind::Header;
    header.format = kFormat;
    header.build = options_.build;
    header.options = options_.options;
    header.seed = options_.seed;
    writer_->write(header);
    for (const SessionRecord& file : snapshot(engine_->paths().dataDir(), options_.leftOutFiles)) writer_->write(file);
    for (const SessionRecord& r : early_) writer_->write(r);
    early_.clear();
    SessionRecord mark;
    mark.kind = SessionRecord::Kind::Start;
    writer_->write(mark);
    writer_->flush();
}

void SessionRecorder::sampleClock() {
    const LocalTime now = wallClock_->now();
    frameClock_->set(now);
    const std::int64_t s = now.toSeconds();
    // The frame clock has been moved already; only the entry is skipped while the second is
    // unchanged, so at 60 frames a second about one frame in 60 adds one. clockKnown_ tells the
    // first sample from a real time equal to lastClock_'s initial 0.
    if (clockKnown_ && s == lastClock_) return;
    clockKnown_ = true;
    lastClock_ = s;
    SessionRecord r;
    r.kind = SessionRecord::Kind::Clock;
    r.clockSeconds = s;
    put(std::move(r));
}

void SessionRecorder::frameBegins() {
    sampleClock();
}

void SessionRecorder::frameEnds(float realSeconds) {
    SessionRecord r;
    r.kind = SessionRecord::Kind::Frame;
    // Held to the cap that decoding enforces: a 12.5 second stall is recorded as 10.
    r.stepSeconds = std::min(realSeconds, SessionRecord::kMaxStepSeconds);
    put(std::move(r));
    const std::uint64_t frames = static_cast<std::uint64_t>(engine_->time().frameCount);
    // The check follows its Frame entry, so a replay has run that frame before it compares. Counts
    // of 60, 120 and so on qualify.
    if (options_.checksum && frames % kCheckEvery == 0) {
        SessionRecord c;
        c.kind = SessionRecord::Kind::Check;
        c.frame = frames;
        c.checksum = options_.checksum();
        put(std::move(c));
    }
    if (started_ && ok()) writer_->flush();
}

void SessionRecorder::input(const InputFeed& feed) {
    SessionRecord r;
    r.kind = SessionRecord::Kind::Input;
    r.feed = feed;
    // Positions are held to the range decoding accepts: 2,500,000 becomes 1,000,000.
    r.feed.position.x = std::clamp(r.feed.position.x, -SessionRecord::kMaxCoordinate, SessionRecord::kMaxCoordinate);
    r.feed.position.y = std::clamp(r.feed.position.y, -SessionRecord::kMaxCoordinate, SessionRecord::kMaxCoordinate);
    put(std::move(r));
}

void SessionRecorder::focus(bool focused) {
    SessionRecord r;
    r.kind = SessionRecord::Kind::Focus;
    r.focused = focused;
    put(std::move(r));
}

void SessionRecorder::namedCall(const NamedCall& call) {
    SessionRecord r;
    r.kind = SessionRecord::Kind::Call;
    r.call = call;
    put(std::move(r));
}

void SessionRecorder::httpDone(std::uint64_t ticket, const HttpResult& result) {
    SessionRecord r;
    r.kind = SessionRecord::Kind::Http;
    // The ticket is what ties the answer to its request when the replay delivers it.
    r.ticket = ticket;
    r.http = result;
    put(std::move(r));
}

void SessionRecorder::inbound(std::string_view source, std::string_view text) {
    SessionRecord r;
    r.kind = SessionRecord::Kind::Inbound;
    // The views are copied because the entry may wait in early_ long after this call returns.
    r.source = std::string(source);
    r.text = std::string(text);
    put(std::move(r));
}

}  // namespace hf
