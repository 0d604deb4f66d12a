/*
 * Maps a stored language code to its resource tag or English name through one constant table. Both
 * lookups test the range first, so a bad code yields an empty view.
 */
#include "game/text/LanguageCode.h"

#include <array>

namespace game {

namespace {

struct LanguageEntry {
    std::string_view language;
    std::string_view tag;
};

// Indexed by language code.
constexpr std::array<LanguageEntry, LanguageCode::kCount> kLanguages{{
    {"English", "en"},
    {"Korean", "ko"},
    {"Japanese", "ja"},
    {"Chinese, traditional script", "zh-hant"},
    {"Spanish", "es"},
    {"Russian", "ru"},
    {"Portuguese (Brazil)", "pt-br"},
    {"German", "de"},
    {"French", "fr"},
    {"Chinese, simplified script", "zh-hans"},
    {"Italian", "it"},
    {"Thai", "th"},
    {"Indonesian", "id"},
    {"Vietnamese", "vi"},
    {"Hindi", "hi"},
    {"Turkish", "tr"},
}};

}  // namespace

// The range test comes before the indexing, so -1 or 16 never reaches the array. The view points
// at a string literal and stays valid for the whole run.
std::string_view LanguageCode::tag(int code) {
    return isValid(code) ? kLanguages[code].tag : std::string_view{};
}

std::string_view LanguageCode::language(int code) {
    return isValid(code) ? kLanguages[code].language : std::string_view{};
}

}  // namespace game
