#pragma once
// SessionWriter: writes a session recording as it goes: a magic line, then the records as one
// deflate stream (zlib), flushed to the file at every flush() so a program that dies keeps all
// but what came after its last flush (the recorder flushes after each frame). Past kMaxFileBytes
// the recording stops, with a log line, and keeps what it has.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace hf {

struct SessionRecord;

class SessionWriter {
public:
    static constexpr const char* kMagic = "HOOPFLICK-SESSION\n";
    static constexpr std::uint64_t kMaxFileBytes = 64u << 20;

    // Opens (replaces) `file`, readable by the user alone; ok() false with `error` set when it
    // cannot be made.
    SessionWriter(const std::filesystem::path& file, std::string* error);
    ~SessionWriter();  // flushes and ends the stream
    SessionWriter(const SessionWriter&) = delete;
    SessionWriter& operator=(const SessionWriter&) = delete;

    bool ok() const { return file_ != nullptr && !full_; }
    void write(const SessionRecord& record);
    // Hands everything written so far to the file (a deflate sync point).
    void flush();
    // Bytes in the file so far.
    std::uint64_t fileBytes() const { return written_; }

private:
    struct Stream;
    void deflateOut(int flush);
    void checkCap();
    std::FILE* file_ = nullptr;
    std::unique_ptr<Stream> stream_;
    std::string pending_;
    std::uint64_t written_ = 0;
    bool full_ = false;
};

}  // namespace hf
