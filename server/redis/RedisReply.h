#pragma once
// RedisReply: one server answer copied out of hiredis, a plain value that may cross threads.
// `Failed` stands for "no answer": no node reachable, a timeout, a refused login, or an answer
// lost with its node.

#include <string>
#include <string_view>
#include <vector>

namespace server {

struct RedisReply {
    enum class Type { Failed, Nil, Status, Error, Integer, String, Array };

    Type type = Type::Failed;
    std::string text;  // status, error or bulk string bytes
    long long integer = 0;
    std::vector<RedisReply> items;

    bool ok() const { return type != Type::Failed && type != Type::Error; }
    bool isString() const { return type == Type::String || type == Type::Status; }
    bool isArray() const { return type == Type::Array; }
    // Whether this is an error whose code (its first word) is `code`: "MOVED", "NOSCRIPT".
    bool isError(std::string_view code) const {
        return type == Type::Error && text.size() >= code.size() && text.compare(0, code.size(), code) == 0 &&
               (text.size() == code.size() || text[code.size()] == ' ');
    }
    // The element at `i`, or a Failed reply when there is none (so chained reads stay safe).
    const RedisReply& at(std::size_t i) const {
        static const RedisReply none;
        return i < items.size() ? items[i] : none;
    }

    static RedisReply error(std::string message) {
        RedisReply r;
        r.type = Type::Error;
        r.text = std::move(message);
        return r;
    }
};

}  // namespace server
