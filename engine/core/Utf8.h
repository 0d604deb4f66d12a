#pragma once
// Utf8: checks and mends UTF-8 text that comes from outside (files, the host). Invalid bytes
// become U+FFFD; shortening never cuts a character in half.

#include <cstddef>
#include <string>
#include <string_view>

namespace hf {

class Utf8 {
public:
    static bool valid(std::string_view text);
    // The text with every byte that does not start a well-formed character replaced by U+FFFD.
    static std::string sanitize(std::string_view text);
    // The longest prefix of at most maxBytes bytes that ends on a character boundary.
    static std::string truncate(std::string_view text, std::size_t maxBytes);
    // Length in bytes of the well-formed character at text[i], or 0 when there is none.
    static std::size_t charLength(std::string_view text, std::size_t i);
};

}  // namespace hf
