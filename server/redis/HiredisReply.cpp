/*
 * Copies a reply tree, nested arrays included, into values of its own, so the caller can free the
 * hiredis reply straight after.
 */
#include "server/redis/HiredisReply.h"

#include <hiredis.h>

namespace server {

RedisReply replyFromHiredis(const redisReply* r) {
    RedisReply out;
    if (!r) return out;
    switch (r->type) {
        case REDIS_REPLY_NIL: out.type = RedisReply::Type::Nil; break;
        case REDIS_REPLY_STATUS: out.type = RedisReply::Type::Status; break;
        case REDIS_REPLY_ERROR: out.type = RedisReply::Type::Error; break;
        case REDIS_REPLY_INTEGER: out.type = RedisReply::Type::Integer; break;
        case REDIS_REPLY_STRING: out.type = RedisReply::Type::String; break;
        case REDIS_REPLY_ARRAY: out.type = RedisReply::Type::Array; break;
        // Types not listed above become an Error with empty text, since text is copied for three
        // types only.
        default: out.type = RedisReply::Type::Error; break;
    }
    // The length is passed because the bytes may contain zeros.
    if (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS || r->type == REDIS_REPLY_ERROR)
        out.text.assign(r->str, r->len);
    if (r->type == REDIS_REPLY_INTEGER) out.integer = r->integer;
    if (r->type == REDIS_REPLY_ARRAY) {
        out.items.reserve(r->elements);
        for (std::size_t i = 0; i < r->elements; ++i) out.items.push_back(replyFromHiredis(r->element[i]));
    }
    return out;
}

}  // namespace server
