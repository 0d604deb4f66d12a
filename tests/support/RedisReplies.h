#pragma once
// Redis answers built by hand, for testing what reads them without a server.

#include <string>
#include <utility>
#include <vector>

#include "server/redis/RedisReply.h"

namespace testing_support {

inline server::RedisReply integerReply(long long v) {
    server::RedisReply r;
    r.type = server::RedisReply::Type::Integer;
    r.integer = v;
    return r;
}

inline server::RedisReply stringReply(std::string s) {
    server::RedisReply r;
    r.type = server::RedisReply::Type::String;
    r.text = std::move(s);
    return r;
}

inline server::RedisReply arrayReply(std::vector<server::RedisReply> items) {
    server::RedisReply r;
    r.type = server::RedisReply::Type::Array;
    r.items = std::move(items);
    return r;
}

}  // namespace testing_support
