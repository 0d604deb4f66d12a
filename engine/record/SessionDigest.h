#pragma once
// SessionDigest: a 64-bit FNV-1a digest (header only), for the scene checksums of a recording and the hashes
// of the files it keeps by hash only. Not a cryptographic hash: it tells two runs apart.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace hf {

class SessionDigest {
public:
    void add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            value_ ^= c;
            value_ *= 1099511628211ull;
        }
    }
    // A number's exact bits (the same number gives the same digest, -0 and 0 apart).
    void add(float f) {
        char bits[sizeof f];
        std::memcpy(bits, &f, sizeof f);
        add(std::string_view(bits, sizeof f));
    }
    std::uint64_t value() const { return value_; }
    static std::uint64_t of(std::string_view bytes) {
        SessionDigest d;
        d.add(bytes);
        return d.value();
    }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace hf
