/*
 * Cuts a locale text into at most three fields and reads from them a language code and a
 * territory. The first field must be letters only; it is looked up in a fixed table, except
 * Chinese, where the script or the territory decides between two codes. Whatever cannot be read
 * falls back to English, an empty country or both, so parse always returns a usable value. The two
 * text methods format only what parse stored.
 */
#include "host/DesktopLocale.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "game/text/LanguageCode.h"

namespace host {

namespace {

struct LanguageRow {
    std::string_view language;  // ISO 639-1, lower case
    int code;
};

// The game's languages by their locale names; Chinese is settled by script or territory below.
constexpr LanguageRow kLanguages[] = {
    {"en", 0},  {"ko", 1},  {"ja", 2},  {"es", 4},  {"ru", 5},  {"pt", 6},  {"de", 7},  {"fr", 8},
    {"it", 10}, {"th", 11}, {"id", 12}, {"in", 12}, {"vi", 13}, {"hi", 14}, {"tr", 15},
};
// Chinese has no row in the table because "zh" alone does not settle which of its two codes
// applies.
constexpr int kTraditionalChinese = 3;

std::string lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because std::tolower is undefined for negative char values,
    // which bytes above 127 can be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string upper(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

bool allLetters(std::string_view s) {
    // The empty check is needed because std::all_of is true for an empty range.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); });
}

}  // namespace

DesktopLocale DesktopLocale::parse(std::string_view locale) {
    DesktopLocale out;
    out.languageCode = game::LanguageCode::kEnglish;
    // Drop the encoding and modifier ("en_US.UTF-8@euro" -> "en_US").
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    // Fields separated by '_' or '-': language, then an optional script (4 letters) and territory.
    std::string_view fields[3];
    int count = 0;
    while (!locale.empty() && count < 3) {
        std::size_t cut = locale.find_first_of("_-");
        fields[count++] = locale.substr(0, cut);
        locale = cut == std::string_view::npos ? std::string_view{} : locale.substr(cut + 1);
    }
    // "_US" gives an empty first field and stops here, so its territory is not kept either.
    if (count == 0 || !allLetters(fields[0])) return out;
    const std::string language = lower(fields[0]);
    std::string script, territory;
    for (int i = 1; i < count; ++i) {
        // Fields with digits are passed over: "es-419" keeps Spanish but names no country.
        if (!allLetters(fields[i])) continue;
        if (fields[i].size() == 4 && script.empty())
            script = lower(fields[i]);
        else if (fields[i].size() == 2 && territory.empty())
            territory = upper(fields[i]);
    }
    out.country = territory;
    if (language == "zh") {
        // A script outranks the territory: "zh_TW" is traditional, while "zh-Hans-TW" is
        // simplified.
        const bool traditional =
            script == "hant" || (script.empty() && (territory == "TW" || territory == "HK" || territory == "MO"));
        out.languageCode = traditional ? kTraditionalChinese : game::LanguageCode::kSimplifiedChinese;
        return out;
    }
    auto row = std::find_if(std::begin(kLanguages), std::end(kLanguages),
                            [&](const LanguageRow& r) { return r.language == language; });
    // An unlisted language keeps the English code but also its country, so "nl_NL" gives "NL|0".
    if (row != std::end(kLanguages)) out.languageCode = row->code;
    return out;
}

std::string DesktopLocale::nationAndLanguage() const {
    return country + "|" + std::to_string(languageCode);
}

std::string DesktopLocale::flagCountry() const {
    return country.empty() ? "none" : lower(country);
}

}  // namespace host
