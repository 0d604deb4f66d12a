#pragma once
// SessionRecord: one entry of a session recording, and its bytes. A recording is a header, the
// data folder's files, a start mark, then per frame the things that came in before and during it
// (feeds, focus, clock, named calls, web answers, inbound messages) closed by the frame's own
// entry (its real time step), with a checksum entry after every 60th frame. Decoding checks every
// field against the caps below: a recording is outside input.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/NamedCall.h"
#include "engine/input/Input.h"
#include "engine/platform/Http.h"

namespace hf {

struct SessionRecord {
    enum class Kind : std::uint8_t {
        Header = 1,  // format, build version, start options, seed
        File,        // one data-folder file at the start: its bytes, or only its size and hash
        Start,       // the first scene loads here
        Input,       // one Input feed
        Focus,       // the window lost or got focus
        Clock,       // the wall clock as of this frame (seconds, LocalTime::toSeconds)
        Call,        // a named call that ran
        Http,        // a web request's completion
        Inbound,     // a message a network client handled (kept for reading; not replayed)
        Frame,       // the frame ran with this real time step: closes the frame's entries
        Check,       // the scene's checksum after a frame
    };
    static constexpr std::uint8_t kLastKind = static_cast<std::uint8_t>(Kind::Check);

    // Caps on what a recording may hold (decoding refuses more).
    static constexpr std::size_t kMaxRecordBytes = (8u << 20) + 4096;  // a web body at its cap, and its fields
    static constexpr std::size_t kMaxFileBytes = 4u << 20;             // one data-folder file
    static constexpr std::size_t kMaxNameBytes = 128;                  // a file's, an object's or method's name
    static constexpr std::size_t kMaxTextBytes = 1u << 20;             // a call's text, a message, an error
    static constexpr std::size_t kMaxOptions = 64;
    static constexpr float kMaxStepSeconds = 10;     // a frame's real time step
    static constexpr float kMaxCoordinate = 1.0e6f;  // an Input position or screen size, pixels

    Kind kind = Kind::Frame;
    // Header
    std::uint32_t format = 0;
    std::string build;
    std::vector<std::pair<std::string, std::string>> options;
    std::uint32_t seed = 0;
    // File
    std::string name;
    bool hashOnly = false;  // the bytes are left out; `size` and `hash` say what was there
    std::uint64_t size = 0, hash = 0;
    std::string bytes;
    // Input, Focus, Clock, Call
    InputFeed feed;
    bool focused = false;
    std::int64_t clockSeconds = 0;
    NamedCall call;
    // Http
    std::uint64_t ticket = 0;
    HttpResult http;
    // Inbound
    std::string source, text;
    // Frame, Check
    float stepSeconds = 0;
    std::uint64_t frame = 0, checksum = 0;

    // A data-folder file's name a recording may hold: letters, digits, '.', '-' and '_', not
    // starting with a dot, so a recording can never name a place outside the folder.
    static bool plainFileName(const std::string& name);

    // Appends kind, length and payload to `out`.
    void encode(std::string& out) const;
    // The record of one kind byte and payload; nullopt with `error` set when a field is out of
    // its range or the payload is not exactly one record.
    static std::optional<SessionRecord> decode(std::uint8_t kind, std::string_view payload, std::string* error);
};

}  // namespace hf
