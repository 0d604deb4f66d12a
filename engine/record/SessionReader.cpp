/*
 * Checks a recording's leading magic, inflates the zlib stream behind it piece by piece and cuts
 * the result into records. next() asks fill() for enough inflated bytes to read the kind, the
 * length and then the payload, which SessionRecord::decode() turns into fields. out_ and at_ are
 * the window the two share, and fill() may shift both. Whichever of them first meets an end calls
 * stop(), after which next() yields nothing more.
 */
#include "engine/record/SessionReader.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/record/SessionWriter.h"

namespace hf {

struct SessionReader::Stream {
    // Zero-initialised, which makes zlib use its own allocator.
    z_stream z{};
    bool open = false;
};

SessionReader::SessionReader(std::string bytes) : bytes_(std::move(bytes)), stream_(std::make_unique<Stream>()) {
    const std::size_t n = std::strlen(SessionWriter::kMagic);
    magicOk_ = bytes_.size() >= n && bytes_.compare(0, n, SessionWriter::kMagic) == 0;
    if (!magicOk_) {
        stop(End::Damaged, "not a session recording");
        return;
    }
    if (inflateInit(&stream_->z) != Z_OK) {
        stop(End::Damaged, "no decompressor");
        return;
    }
    stream_->open = true;
    // zlib reads straight out of bytes_, so that string must stay unchanged for as long as the
    // reader inflates.
    stream_->z.next_in = reinterpret_cast<Bytef*>(bytes_.data() + n);
    stream_->z.avail_in = static_cast<uInt>(bytes_.size() - n);
}

SessionReader::~SessionReader() {
    if (stream_->open) inflateEnd(&stream_->z);
}

std::unique_ptr<SessionReader> SessionReader::open(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (error) *error = file.string() + ": no such recording";
        return nullptr;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        if (error)
            *error =
                file.string() + ": larger than a recording can be (" + std::to_string(kMaxFileBytes >> 20) + " MB)";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        if (error) *error = file.string() + ": cannot be read";
        return nullptr;
    }
    auto reader = std::make_unique<SessionReader>(std::move(bytes));
    if (!reader->isRecording()) {
        if (error) *error = file.string() + ": not a session recording";
        return nullptr;
    }
    return reader;
}

void SessionReader::stop(End end, std::string why) {
    // The first reason stays: the precise one from fill() is not replaced by the general one from
    // next().
    if (end_ != End::None) return;
    end_ = end;
    error_ = std::move(why);
}

bool SessionReader::fill(std::size_t need) {
    // Waiting until half is read keeps the bytes moved no more than the bytes dropped: with 16384
    // held, nothing moves until at_ reaches 8192.
    if (at_ > 0 && at_ >= out_.size() / 2) {  // drop what was read
        out_.erase(0, at_);
        at_ = 0;
    }
    while (out_.size() - at_ < need) {
        if (streamEnded_ || !stream_->open) return false;
        z_stream& z = stream_->z;
        // The stream's end mark has not been seen, so running out of input means a cut file.
        if (z.avail_in == 0) {
            stop(End::Cut, "the recording is cut short");
            return false;
        }
        unsigned char buf[16384];
        z.next_out = buf;
        z.avail_out = sizeof buf;
        int rc = inflate(&z, Z_NO_FLUSH);
        const std::size_t n = sizeof buf - z.avail_out;
        inflated_ += n;
        // Tested over the whole stream, not per record, and before the append, so bytes past the
        // limit are not kept.
        if (inflated_ > kMaxInflatedBytes) {
            stop(End::Damaged, "the recording inflates past " + std::to_string(kMaxInflatedBytes >> 20) + " MB");
            return false;
        }
        out_.append(reinterpret_cast<char*>(buf), n);
        if (rc == Z_STREAM_END) {
            streamEnded_ = true;
        } else if (rc == Z_BUF_ERROR && n == 0) {
            stop(End::Cut, "the recording is cut short");
            return false;
        } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
            stop(End::Damaged, "the recording is damaged (" + std::string(z.msg ? z.msg : "bad compressed data") + ")");
            return false;
        }
    }
    return true;
}

std::optional<SessionRecord> SessionReader::next() {
    if (end_ != End::None) return std::nullopt;
    // Kind byte, then the payload's length as a varint of at most 10 bytes.
    if (!fill(1)) {
        // Only a stream that finished exactly between two records counts as whole.
        if (streamEnded_ && out_.size() == at_) stop(End::Whole, "");
        return std::nullopt;
    }
    const auto kind = static_cast<std::uint8_t>(out_[at_]);
    std::uint64_t length = 0;
    std::size_t i = 1;
    for (int shift = 0;; shift += 7, ++i) {
        // Shifts 0 to 63 allow ten bytes. i counts from at_, which fill() may move. A length of
        // 300 arrives as AC 02: 44 + (2 << 7).
        if (shift > 63 || !fill(i + 1)) {
            if (end_ == End::None) stop(streamEnded_ ? End::Cut : End::Damaged, "the recording ends inside an entry");
            return std::nullopt;
        }
        auto b = static_cast<std::uint8_t>(out_[at_ + i]);
        length |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) break;
    }
    ++i;
    // Tested before fill(), so a false length cannot make it inflate that much.
    if (length > SessionRecord::kMaxRecordBytes) {
        stop(End::Damaged, "an entry larger than an entry can be");
        return std::nullopt;
    }
    if (!fill(i + length)) {
        if (end_ == End::None) stop(End::Cut, "the recording ends inside an entry");
        return std::nullopt;
    }
    std::string why;
    auto record = SessionRecord::decode(kind, std::string_view(out_).substr(at_ + i, length), &why);
    at_ += i + length;
    if (!record) {
        stop(End::Damaged, "entry " + std::to_string(count_ + 1) + ": " + why);
        return std::nullopt;
    }
    ++count_;
    return record;
}

}  // namespace hf
