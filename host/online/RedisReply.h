#pragma once
// RedisReply: one server answer copied out of hiredis, so it can cross from the network thread to
// the game thread. `Failed` stands for "no answer": no connection, a timeout or a refused login.

#include <string>
#include <vector>

namespace host {

struct RedisReply {
    enum class Type { Failed, Nil, Status, Error, Integer, String, Array };

    Type type = Type::Failed;
    std::string text;  // status, error or bulk string bytes
    long long integer = 0;
    std::vector<RedisReply> items;

    bool ok() const { return type != Type::Failed && type != Type::Error; }
    bool isString() const { return type == Type::String || type == Type::Status; }
    bool isArray() const { return type == Type::Array; }
    // The element at `i`, or a Failed reply when there is none (so chained reads stay safe).
    const RedisReply& at(std::size_t i) const {
        static const RedisReply none;
        return i < items.size() ? items[i] : none;
    }
};

}  // namespace host
