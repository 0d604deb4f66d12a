#pragma once
// LocalizationManager: the channel shell's own Chinese/English text table, read from the text
// resource "My/lang" (lines of key=Chinese=English, "@@" for a line break), and the chosen
// language, kept in the setting "lang". One per run: a component on a kept-across-scenes object,
// found or created by GetInstance().

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace hf {
class Scene;
}

namespace game {

class LocalizationManager : public hf::Component {
public:
    static constexpr const char* chinese = "zh";
    static constexpr const char* english = "en";
    static constexpr const char* kLangKey = "lang";      // settings key
    static constexpr const char* kResource = "My/lang";  // text resource
    static constexpr const char* kOverseasChannel = "overseas";

    using Dictionary = std::map<std::string, std::string, std::less<>>;

    // Finds the manager, or creates the object "LocalizationManager" carrying it; the first use
    // reads the table and settles the language.
    static LocalizationManager& GetInstance(hf::Scene& scene);

    // Reads the table text into the Chinese and English dictionaries. A line with fewer than
    // three fields (an empty one included) or a repeated key is logged and skipped, so the first
    // line of a key wins; fields after the third are ignored. Returns the number of lines skipped.
    static int parseTable(std::string_view text, Dictionary& chineseTexts, Dictionary& englishTexts);
    // A table text as shown: "@@" becomes a line break.
    static std::string toDisplay(std::string_view text);

    const std::string& language() const { return language_; }
    // Sets the current language and stores it in "lang".
    void setLang(const std::string& lan);
    // The key's text in the current language ("zh" reads Chinese, anything else English); empty
    // when the key is absent.
    std::optional<std::string> GetValue(std::string_view key) const;

    const Dictionary& dic1() const { return dic1_; }  // key -> Chinese
    const Dictionary& dic2() const { return dic2_; }  // key -> English

protected:
    void awake() override;

private:
    std::string language_ = chinese;
    Dictionary dic1_;
    Dictionary dic2_;
    bool loaded_ = false;
};

}  // namespace game
