/*
 * Gathers encoded records in pending_ and compresses them into the file through deflateOut().
 * write() compresses only once enough has gathered, while flush() pushes everything out; both then
 * check the size cap. A missing file or full_ makes ok() false, and later records are dropped. The
 * destructor ends the deflate stream if it is still running.
 */
#include "engine/record/SessionWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/record/SessionRecord.h"

namespace hf {

// `open` records that deflateInit() succeeded, so that deflateEnd() is owed.
struct SessionWriter::Stream {
    z_stream z{};
    bool open = false;
};

SessionWriter::SessionWriter(const std::filesystem::path& file, std::string* error)
    : stream_(std::make_unique<Stream>()) {
    // Readable by the user alone, as the save file it holds a copy of.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);  // a file that was there keeps no wider mode
        file_ = ::fdopen(fd, "wb");
        // Without a FILE to own it, the descriptor must be closed here.
        if (!file_) ::close(fd);
    }
    if (!file_) {
        if (error) *error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return;
    }
    if (deflateInit(&stream_->z, Z_DEFAULT_COMPRESSION) != Z_OK) {
        if (error) *error = "no compressor";
        std::fclose(file_);
        file_ = nullptr;
        return;
    }
    stream_->open = true;
    const std::size_t n = std::strlen(kMagic);
    // The magic goes in uncompressed, ahead of the deflate stream.
    written_ = std::fwrite(kMagic, 1, n, file_);
}

SessionWriter::~SessionWriter() {
    // full_ means the stream was already finished at the cap or a write failed, so nothing more is
    // added.
    if (file_ && !full_) deflateOut(Z_FINISH);
    if (stream_->open) deflateEnd(&stream_->z);
    if (file_) std::fclose(file_);
}

void SessionWriter::write(const SessionRecord& record) {
    if (!ok()) return;
    record.encode(pending_);
    if (pending_.size() >= 64 * 1024) {
        deflateOut(Z_NO_FLUSH);
        checkCap();
    }
}

void SessionWriter::flush() {
    if (!ok()) return;
    deflateOut(Z_SYNC_FLUSH);
    std::fflush(file_);
    checkCap();
}

void SessionWriter::deflateOut(int flush) {
    z_stream& z = stream_->z;
    z.next_in = reinterpret_cast<Bytef*>(pending_.data());
    z.avail_in = static_cast<uInt>(pending_.size());
    unsigned char out[16384];
    int rc = Z_OK;
    do {
        z.next_out = out;
        z.avail_out = sizeof out;
        rc = deflate(&z, flush);
        const std::size_t n = sizeof out - z.avail_out;
        if (n && std::fwrite(out, 1, n, file_) != n) {
            Log::warn("record", "the recording could not be written; it stops here");
            full_ = true;
            break;
        }
        // A full buffer means more output may be waiting: 40,000 bytes leave as 16,384, 16,384 and
        // 7,232, and the third pass ends the loop. Z_FINISH goes on until deflate stops returning
        // Z_OK.
        written_ += n;
    } while (z.avail_out == 0 || (flush == Z_FINISH && rc == Z_OK));
    pending_.clear();
}

void SessionWriter::checkCap() {
    // Tested after output, so the file can end somewhat past the cap.
    if (full_ || written_ <= kMaxFileBytes) return;
    Log::warn("record", "the recording reached " + std::to_string(kMaxFileBytes >> 20) + " MB; it stops here");
    deflateOut(Z_FINISH);
    std::fflush(file_);
    full_ = true;
}

}  // namespace hf
