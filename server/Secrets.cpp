/*
 * Makes random hex strings and SHA-256 digests with OpenSSL. Both are written by hexOf, so two
 * results of hashToken have the same length and case and sameHash can compare them byte for byte.
 */
#include "server/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace matchd {

namespace {

// The high four bits come first, so byte 0x0a gives 0a and leading zeros are kept.
std::string hexOf(const unsigned char* data, std::size_t size) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += hex[data[i] >> 4];
        out += hex[data[i] & 15];
    }
    return out;
}

}  // namespace

std::string Secrets::randomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    // A generator that cannot be seeded leaves nothing safe to hand out: the server stops.
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1)
        throw std::runtime_error("the random generator failed");
    return hexOf(raw.data(), raw.size());
}

std::string Secrets::hashToken(std::string_view token) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
    return hexOf(digest, sizeof digest);
}

// The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both.
bool Secrets::sameHash(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace matchd
