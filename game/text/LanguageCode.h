#pragma once
// LanguageCode: the game's sixteen language codes (the value of hDataManager::iLanguageCode) and
// the language tags that per-language resource paths end with.

#include <string_view>

namespace game {

class LanguageCode {
public:
    static constexpr int kCount = 16;
    static constexpr int kEnglish = 0;
    static constexpr int kKorean = 1;
    static constexpr int kJapanese = 2;
    static constexpr int kSimplifiedChinese = 9;  // every start begins with it

    static bool isValid(int code) { return code >= 0 && code < kCount; }
    // "en", "ko", ... ; empty for a code outside 0..15 (the host may store any integer).
    static std::string_view tag(int code);
    // The language's English name ("Portuguese (Brazil)"); empty outside 0..15.
    static std::string_view language(int code);
};

}  // namespace game
