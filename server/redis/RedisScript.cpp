/*
 * Hashes the script once, at construction, so sha() costs nothing per call.
 */
#include "server/redis/RedisScript.h"

#include <openssl/evp.h>

namespace server {

RedisScript::RedisScript(std::string lua) : lua_(std::move(lua)) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(lua_.data(), lua_.size(), digest, &size, EVP_sha1(), nullptr);
    static const char* hex = "0123456789abcdef";
    sha_.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High nibble first: byte 0x3f becomes "3f", so SHA1's 20 bytes give 40 digits.
        sha_.push_back(hex[digest[i] >> 4]);
        sha_.push_back(hex[digest[i] & 0xf]);
    }
}

}  // namespace server
