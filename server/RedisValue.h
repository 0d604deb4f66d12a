#pragma once
// RedisValue: one Redis answer copied out of hiredis. `Failed` stands for "no answer": no
// connection, a timeout or a refused login.

#include <string>
#include <vector>

namespace matchd {

struct RedisValue {
    enum class Type { Failed, Nil, Status, Error, Integer, String, Array };

    Type type = Type::Failed;
    std::string text;  // status, error or bulk string bytes
    long long integer = 0;
    std::vector<RedisValue> items;

    bool ok() const { return type != Type::Failed && type != Type::Error; }
    bool isString() const { return type == Type::String || type == Type::Status; }
    bool isArray() const { return type == Type::Array; }
    // The element at `i`, or a Failed value when there is none, so chained reads stay safe.
    const RedisValue& at(std::size_t i) const {
        static const RedisValue none;
        return i < items.size() ? items[i] : none;
    }
};

}  // namespace matchd
