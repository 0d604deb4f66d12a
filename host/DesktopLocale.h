#pragma once
// DesktopLocale: a desktop locale text ("en_US.UTF-8", "zh_TW", "pt-BR") read as the game's
// language code (the language table's 0 to 15) and the country it names. A locale whose
// language the game has no texts for reads as English.

#include <string>
#include <string_view>

namespace host {

struct DesktopLocale {
    int languageCode = 0;  // 0 English ... 15 Turkish
    std::string country;   // the locale's territory in capitals ("US"); empty when it names none

    static DesktopLocale parse(std::string_view locale);
    // The text of NativeNationAndLanguage: country, bar, language code ("US|0").
    std::string nationAndLanguage() const;
    // The country as the game's flags name it ("us"); "none" when unknown.
    std::string flagCountry() const;
};

}  // namespace host
