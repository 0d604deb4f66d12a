/*
 * Parses the table into two dictionaries filled key by key together, and answers lookups from the
 * one the current language selects. The manager's awake loads the table first, then takes the
 * language from the setting, or from the channel when none is stored. setLang writes both the
 * member and the setting but notifies no text, so each must ask again.
 */
#include "game/channel/LocalizationManager.h"

#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/ChannelBridge.h"
#include "engine/platform/Settings.h"

namespace game {

LocalizationManager& LocalizationManager::GetInstance(hf::Scene& scene) {
    return scene.singleInstance<LocalizationManager>("LocalizationManager");
}

int LocalizationManager::parseTable(std::string_view text, Dictionary& chineseTexts, Dictionary& englishTexts) {
    int skipped = 0;
    int lineNumber = 0;
    std::size_t at = 0;
    // Equality lets a text ending in a line feed make one more pass, which the empty-last-line
    // check ends; the last line moves at past the size to stop the loop.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        bool last = end == std::string_view::npos;
        std::string_view line = text.substr(at, last ? std::string_view::npos : end - at);
        at = last ? text.size() + 1 : end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // files saved with CRLF
        if (last && line.empty()) break;                                  // the final line feed
        std::vector<std::string_view> fields;
        // "a=b=c" gives three fields and "a=b=" also three, with an empty English text; "a=b"
        // gives two and is skipped.
        for (std::size_t from = 0;;) {
            std::size_t eq = line.find('=', from);
            fields.push_back(line.substr(from, eq == std::string_view::npos ? std::string_view::npos : eq - from));
            if (eq == std::string_view::npos) break;
            from = eq + 1;
        }
        const std::string where = std::string(kResource) + " line " + std::to_string(lineNumber);
        if (fields.size() < 3 || fields[0].empty()) {
            hf::Log::warn("lang", where + ": needs key=Chinese=English, skipped");
            ++skipped;
            continue;
        }
        if (chineseTexts.count(fields[0]) != 0) {
            hf::Log::warn("lang", where + ": repeated key '" + std::string(fields[0]) + "', first one kept");
            ++skipped;
            continue;
        }
        chineseTexts.emplace(std::string(fields[0]), std::string(fields[1]));
        englishTexts.emplace(std::string(fields[0]), std::string(fields[2]));
    }
    return skipped;
}

std::string LocalizationManager::toDisplay(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // compare stops at the end of the text, so a lone final "@" is kept; "a@@@b" becomes a
        // line break followed by "@b" after the "a".
        if (text.compare(i, 2, "@@") == 0) {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

void LocalizationManager::awake() {
    gameObject().setPersistent(true);
    scene().recordInstance(this);
    // Parsing again into the filled dictionaries would report each key as repeated.
    if (loaded_) return;
    loaded_ = true;
    if (auto text = engine().resources().loadText(kResource)) parseTable(*text, dic1_, dic2_);
    hf::Settings& settings = engine().settings();
    // The channel picks the language only when none is stored, so a player's earlier choice wins.
    if (!settings.hasKey(kLangKey))
        settings.setString(kLangKey, engine().channel().channelName() == kOverseasChannel ? english : chinese);
    setLang(settings.getString(kLangKey));
}

void LocalizationManager::setLang(const std::string& lan) {
    language_ = lan;
    engine().settings().setString(kLangKey, lan);
}

std::optional<std::string> LocalizationManager::GetValue(std::string_view key) const {
    const Dictionary& table = language_ == chinese ? dic1_ : dic2_;
    auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

}  // namespace game
