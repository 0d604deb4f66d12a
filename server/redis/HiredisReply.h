#pragma once
// The copy of a hiredis reply as a RedisReply, for the blocking and the asynchronous links alike.

#include "server/redis/RedisReply.h"

struct redisReply;

namespace server {

// A Failed reply for nullptr (no answer).
RedisReply replyFromHiredis(const redisReply* r);

}  // namespace server
