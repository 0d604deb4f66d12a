#pragma once
// Secrets: the random names and secrets the match server hands out (install ids, tokens, match
// and ticket ids) from OpenSSL's generator, and the one-way hash under which a token is kept.
// A token itself is never stored, logged or sent to anyone but its own game.

#include <string>
#include <string_view>

namespace matchd {

class Secrets {
public:
    // `bytes` random bytes as lowercase hex (2 digits a byte).
    static std::string randomHex(std::size_t bytes);
    static std::string newPlayerId() { return randomHex(16); }  // 128 bits
    static std::string newToken() { return randomHex(32); }     // 256 bits
    static std::string newMatchId() { return randomHex(16); }
    // SHA-256 of the token, lowercase hex.
    static std::string hashToken(std::string_view token);
    // Whether two hashes are equal, in time that does not depend on where they differ.
    static bool sameHash(std::string_view a, std::string_view b);
};

}  // namespace matchd
