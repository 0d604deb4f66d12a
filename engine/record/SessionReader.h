#pragma once
// SessionReader: reads a session recording back, one record at a time, inflating as it goes
// (memory stays near one record). A recording is outside input: the file is capped in size, the
// inflated stream too, each record by SessionRecord's caps; a cut or damaged stream ends the
// records where the last whole one ends, and says which it was.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/record/SessionRecord.h"

namespace hf {

class SessionReader {
public:
    static constexpr std::uint64_t kMaxFileBytes = 64u << 20;       // as SessionWriter writes at most
    static constexpr std::uint64_t kMaxInflatedBytes = 1ull << 30;  // a stream that inflates past this is refused

    enum class End { None, Whole, Cut, Damaged };

    // From the file's bytes (a test's, a fuzzer's).
    explicit SessionReader(std::string bytes);
    ~SessionReader();
    SessionReader(const SessionReader&) = delete;
    SessionReader& operator=(const SessionReader&) = delete;
    // Reads a file; null with `error` set when it is missing, too large or not a recording.
    static std::unique_ptr<SessionReader> open(const std::filesystem::path& file, std::string* error);

    // Whether the bytes start as a recording does.
    bool isRecording() const { return magicOk_; }
    // The next record; nullopt at the end, with end() and error() saying why it ended.
    std::optional<SessionRecord> next();
    End end() const { return end_; }
    const std::string& error() const { return error_; }
    // Records read so far.
    std::uint64_t count() const { return count_; }

private:
    struct Stream;
    bool fill(std::size_t need);  // inflates until `need` bytes wait past `at_`
    void stop(End end, std::string why);
    std::string bytes_;
    std::unique_ptr<Stream> stream_;
    std::string out_;  // inflated bytes not yet read
    std::size_t at_ = 0;
    std::uint64_t inflated_ = 0;
    std::uint64_t count_ = 0;
    bool magicOk_ = false;
    bool streamEnded_ = false;
    End end_ = End::None;
    std::string error_;
};

}  // namespace hf
