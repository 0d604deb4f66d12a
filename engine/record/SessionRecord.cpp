/*
 * Translates a SessionRecord to its stored bytes and back. encode() writes a kind byte, the
 * payload's length as a varint and the payload; decode() takes a kind and a payload that the
 * caller has already separated. The two switches mirror each other: a kind's fields must be
 * written and read in the same order and with matching helpers, since the payload carries no field
 * names. Reading goes through Fields, which checks bounds and remembers the first failure, so
 * decode() can read on and look at the error once at the end.
 */
#include "engine/record/SessionRecord.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/core/Clock.h"

namespace hf {

namespace {

// Seven bits a byte, lowest first, the top bit set while more follow: 300 becomes AC 02, and 0
// still takes one byte.
void putVarint(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Zigzag: the sign moves to the lowest bit, so small negative numbers stay short. -3 gives -6 ^ -1
// = 5, one byte, where its plain 64-bit pattern would take ten.
void putSigned(std::string& out, std::int64_t v) {
    putVarint(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

// The exact bits, lowest byte first whatever the machine's byte order, so a decoded value equals
// the one written.
void putFloat(std::string& out, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
}

void put64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void putText(std::string& out, std::string_view s) {
    putVarint(out, s.size());
    out.append(s);
}

// Reads fields off a payload; the first failure sticks and names the field.
class Fields {
public:
    explicit Fields(std::string_view bytes) : bytes_(bytes) {}
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool done() const { return at_ == bytes_.size(); }
    void fail(const std::string& why) {
        if (error_.empty()) error_ = why;
    }

    // Fails when the bytes run out, when a tenth byte still asks for more, or when the value
    // passes max; the 0 it then returns is told from a real 0 by ok().
    std::uint64_t varint(const char* field, std::uint64_t max = UINT64_MAX) {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ >= bytes_.size()) return failed(field);
            auto b = static_cast<std::uint8_t>(bytes_[at_++]);
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) {
                if (v > max) return failed(field);
                return v;
            }
        }
        return failed(field);
    }
    std::int64_t signedVarint(const char* field) {
        std::uint64_t z = varint(field);
        // ~(z & 1) + 1 is all ones for an odd z and zero for an even one: 5 gives 2 ^ all ones =
        // -3.
        return static_cast<std::int64_t>((z >> 1) ^ (~(z & 1) + 1));
    }
    float number(const char* field, float limit) {
        // at_ never exceeds the size, so the subtraction cannot wrap.
        if (bytes_.size() - at_ < 4) return static_cast<float>(failed(field));
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[at_++])) << (8 * i);
        float f;
        std::memcpy(&f, &bits, 4);
        // NaN needs its own test: comparing it with the limit is false and would let it through.
        if (!std::isfinite(f) || std::fabs(f) > limit) return static_cast<float>(failed(field));
        return f;
    }
    std::uint64_t fixed64(const char* field) {
        if (bytes_.size() - at_ < 8) return failed(field);
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes_[at_++])) << (8 * i);
        return v;
    }
    std::string text(const char* field, std::size_t max) {
        std::uint64_t n = varint(field, max);
        // The length is tested against max and against what is left before anything is copied.
        if (!ok() || bytes_.size() - at_ < n) {
            failed(field);
            return {};
        }
        std::string s(bytes_.substr(at_, n));
        at_ += n;
        return s;
    }
    bool flag(const char* field) { return varint(field, 1) == 1; }

private:
    std::uint64_t failed(const char* field) {
        fail(std::string("bad field '") + field + "'");
        return 0;
    }
    std::string_view bytes_;
    std::size_t at_ = 0;
    std::string error_;
};

}  // namespace

// Letters, digits, '.', '-' and '_' only, so no path separator or drive colon gets in; refusing a
// leading dot rules out '.' and '..'.
bool SessionRecord::plainFileName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameBytes || name[0] == '.') return false;
    // isalnum() is undefined for most negative values, which a plain char can hold, hence the
    // cast.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) return false;
    return true;
}

void SessionRecord::encode(std::string& out) const {
    // The payload is built apart because its length goes in front of it. A Focus record with
    // focused set ends up as three bytes: kind, 1, 1.
    std::string p;
    switch (kind) {
        case Kind::Header:
            putVarint(p, format);
            putText(p, build);
            putVarint(p, options.size());
            for (const auto& [key, value] : options) {
                putText(p, key);
                putText(p, value);
            }
            putVarint(p, seed);
            break;
        case Kind::File:
            putText(p, name);
            putVarint(p, hashOnly ? 1 : 0);
            // Written even when the bytes are left out, as nothing else in the record then tells
            // the file's length.
            putVarint(p, size);
            put64(p, hash);
            if (!hashOnly) putText(p, bytes);
            break;
        case Kind::Start: break;
        case Kind::Input:
            putVarint(p, static_cast<std::uint64_t>(feed.kind));
            putFloat(p, feed.position.x);
            putFloat(p, feed.position.y);
            putText(p, feed.text);
            break;
        case Kind::Focus: putVarint(p, focused ? 1 : 0); break;
        case Kind::Clock: putSigned(p, clockSeconds); break;
        case Kind::Call:
            putText(p, call.object);
            putText(p, call.method);
            // A flag first, so a call without text stays distinct from one with an empty text.
            putVarint(p, call.text ? 1 : 0);
            if (call.text) putText(p, *call.text);
            break;
        case Kind::Http:
            putVarint(p, ticket);
            putVarint(p, http.ok ? 1 : 0);
            putSigned(p, http.status);
            putText(p, http.error);
            putText(p, std::string_view(reinterpret_cast<const char*>(http.body.data()), http.body.size()));
            break;
        case Kind::Inbound:
            putText(p, source);
            putText(p, text);
            break;
        case Kind::Frame: putFloat(p, stepSeconds); break;
        case Kind::Check:
            putVarint(p, frame);
            put64(p, checksum);
            break;
    }
    out.push_back(static_cast<char>(kind));
    putVarint(out, p.size());
    out += p;
}

std::optional<SessionRecord> SessionRecord::decode(std::uint8_t kind, std::string_view payload, std::string* error) {
    SessionRecord r;
    Fields in(payload);
    // Tested before the cast, so the switch meets only known kinds.
    if (kind < 1 || kind > kLastKind) {
        if (error) *error = "unknown entry kind " + std::to_string(kind);
        return std::nullopt;
    }
    r.kind = static_cast<Kind>(kind);
    switch (r.kind) {
        case Kind::Header: {
            r.format = static_cast<std::uint32_t>(in.varint("format", UINT32_MAX));
            r.build = in.text("build", kMaxNameBytes);
            std::uint64_t n = in.varint("options", kMaxOptions);
            // ok() ends the loop at the first bad option instead of running through the remaining
            // count.
            for (std::uint64_t i = 0; i < n && in.ok(); ++i) {
                std::string key = in.text("option", kMaxNameBytes);
                std::string value = in.text("option", kMaxTextBytes);
                r.options.emplace_back(std::move(key), std::move(value));
            }
            r.seed = static_cast<std::uint32_t>(in.varint("seed", UINT32_MAX));
            break;
        }
        case Kind::File:
            r.name = in.text("name", kMaxNameBytes);
            if (in.ok() && !plainFileName(r.name)) in.fail("a file name that is not a plain name");
            r.hashOnly = in.flag("hash-only");
            r.size = in.varint("size", UINT32_MAX);
            r.hash = in.fixed64("hash");
            if (!r.hashOnly) {
                r.bytes = in.text("bytes", kMaxFileBytes);
                // size and the bytes' own length are stored separately and must agree.
                if (in.ok() && r.bytes.size() != r.size) in.fail("a file whose size is not its bytes'");
            }
            break;
        case Kind::Start: break;
        case Kind::Input:
            // Screen is the highest input kind accepted; one numbered above it needs this bound
            // moved.
            r.feed.kind =
                static_cast<InputFeed::Kind>(in.varint("input", static_cast<std::uint64_t>(InputFeed::Kind::Screen)));
            r.feed.position.x = in.number("x", kMaxCoordinate);
            r.feed.position.y = in.number("y", kMaxCoordinate);
            r.feed.text = in.text("text", kMaxTextBytes);
            break;
        case Kind::Focus: r.focused = in.flag("focus"); break;
        case Kind::Clock: {
            r.clockSeconds = in.signedVarint("clock");
            // Years 1970 to 9999: what a wall clock shows, and far from any overflow.
            if (in.ok() && (r.clockSeconds < 0 || r.clockSeconds > 253402300799LL)) in.fail("bad field 'clock'");
            break;
        }
        case Kind::Call:
            r.call.object = in.text("object", kMaxNameBytes);
            r.call.method = in.text("method", kMaxNameBytes);
            if (in.flag("has-text")) r.call.text = in.text("text", kMaxTextBytes);
            break;
        case Kind::Http: {
            r.ticket = in.varint("ticket");
            r.http.ok = in.flag("ok");
            r.http.status = static_cast<long>(in.signedVarint("status"));
            if (in.ok() && (r.http.status < 0 || r.http.status > 999)) in.fail("bad field 'status'");
            r.http.error = in.text("error", kMaxTextBytes);
            std::string body = in.text("body", kMaxRecordBytes);
            r.http.body.assign(body.begin(), body.end());
            break;
        }
        case Kind::Inbound:
            r.source = in.text("source", kMaxNameBytes);
            r.text = in.text("text", kMaxTextBytes);
            break;
        case Kind::Frame: {
            r.stepSeconds = in.number("step", kMaxStepSeconds);
            // number() limits the magnitude only, so a negative step needs its own test.
            if (in.ok() && r.stepSeconds < 0) in.fail("bad field 'step'");
            break;
        }
        case Kind::Check:
            r.frame = in.varint("frame");
            r.checksum = in.fixed64("checksum");
            break;
    }
    // Leftover bytes mean that the payload does not match the fields read, so the record is
    // refused rather than partly believed.
    if (in.ok() && !in.done()) in.fail("bytes after the last field");
    if (!in.ok()) {
        if (error) *error = in.error();
        return std::nullopt;
    }
    return r;
}

}  // namespace hf
