/*
 * Hashes a Lua body with SHA-1 as the object is built, so sha names exactly the bytes held in lua.
 */
#include "server/RedisScript.h"

#include <openssl/sha.h>

namespace matchd {

RedisScript::RedisScript(std::string body) : lua(std::move(body)) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(lua.data()), lua.size(), digest);
    static const char* hex = "0123456789abcdef";
    for (unsigned char b : digest) {
        sha += hex[b >> 4];
        sha += hex[b & 15];
    }
}

}  // namespace matchd
