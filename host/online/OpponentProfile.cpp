/*
 * Turns the string fields of an opponent's message into a typed profile and back. Reading treats
 * fields by kind: names and countries are repaired or replaced by a default, an oversized picture
 * is left out, and an overlong name or a bad number rejects the whole profile.
 */
#include "host/online/OpponentProfile.h"

#include "engine/core/Log.h"

namespace host {

namespace {

constexpr const char* kLog = "online";

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid one.
std::size_t utf8Length(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 6, so two bytes. A
    // continuation byte such as 0x80 matches no pattern and gives 0.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // No overlong forms, surrogates or code points past U+10FFFF.
    if (len == 2 && c < 0xC2) return 0;
    // After 0xE0 a second byte below 0xA0 would be an overlong form; after 0xED one from 0xA0 up
    // would encode a surrogate.
    if (len == 3) {
        const unsigned char n = byte(i + 1);
        if ((c == 0xE0 && n < 0xA0) || (c == 0xED && n >= 0xA0)) return 0;
    }
    // 0xF0 needs a second byte of at least 0x90 to avoid an overlong form, and 0xF4 one below 0x90
    // to stay within U+10FFFF.
    if (len == 4) {
        const unsigned char n = byte(i + 1);
        if ((c == 0xF0 && n < 0x90) || c > 0xF4 || (c == 0xF4 && n >= 0x90)) return 0;
    }
    return len;
}

}  // namespace

// The limit counts code points, not bytes, and a sequence is kept or dropped whole, so the cut
// never splits one. Trimming comes last, so outer blanks count towards the limit.
std::string OpponentProfile::cleanName(const std::string& raw) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < raw.size() && chars < kMaxNameChars;) {
        const std::size_t len = utf8Length(raw, i);
        if (len == 0) {
            ++i;  // a stray byte is dropped
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        // The two-byte case covers U+0080 to U+009F, encoded as 0xC2 followed by 0x80 to 0x9F.
        const bool control = (len == 1 && (c < 0x20 || c == 0x7F)) ||
                             (len == 2 && c == 0xC2 && static_cast<unsigned char>(raw[i + 1]) < 0xA0);
        if (!control) {
            out.append(raw, i, len);
            ++chars;
        }
        i += len;
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::string OpponentProfile::cleanCountry(const std::string& raw) {
    if (raw.size() != 2) return "none";
    std::string out;
    for (char c : raw) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return "none";
        out += c;
    }
    return out;
}

// At most nine digits means at most 999999999, which fits a 32-bit int, so the sum cannot overflow
// before the range check. Signs and blanks are refused; leading zeros pass, so "007" is 7.
std::optional<int> OpponentProfile::boundedNumber(const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

// A missing field reads as empty text: the name then becomes "Player" and the country "none", but
// a missing number refuses the profile.
std::optional<OpponentProfile> OpponentProfile::fromFields(const std::map<std::string, std::string>& fields) {
    auto get = [&](const char* name) -> const std::string& {
        static const std::string none;
        auto found = fields.find(name);
        return found == fields.end() ? none : found->second;
    };
    OpponentProfile p;
    const std::string& name = get("name");
    if (name.size() > kMaxNameBytes) {
        hf::Log::warn(kLog, "opponent identity refused: a name of " + std::to_string(name.size()) + " bytes");
        return std::nullopt;
    }
    p.name = cleanName(name);
    if (p.name.empty()) p.name = "Player";
    p.country = cleanCountry(get("country"));
    const struct {
        const char* field;
        int high;
        int* into;
    } numbers[] = {{"ball", 3, &p.ball}, {"rim", 3, &p.rim}, {"bonus", 5, &p.bonus}, {"rate", 100, &p.winRate}};
    for (const auto& n : numbers) {
        auto value = boundedNumber(get(n.field), 0, n.high);
        if (!value) {
            hf::Log::warn(kLog, std::string("opponent identity refused: ") + n.field + " is not a number from 0 to " +
                                    std::to_string(n.high));
            return std::nullopt;
        }
        *n.into = *value;
    }
    const std::string& picture = get("pic");
    if (picture.size() > kMaxPictureBytes)
        hf::Log::warn(kLog, "opponent picture of " + std::to_string(picture.size()) + " bytes dropped (the cap is " +
                                std::to_string(kMaxPictureBytes) + ")");
    else
        p.picture = picture;
    return p;
}

// The names here must match those fromFields() reads. Values go out as they are, without cleaning
// or range checks.
std::map<std::string, std::string> OpponentProfile::toFields() const {
    std::map<std::string, std::string> out{{"name", name},
                                           {"country", country},
                                           {"ball", std::to_string(ball)},
                                           {"rim", std::to_string(rim)},
                                           {"bonus", std::to_string(bonus)},
                                           {"rate", std::to_string(winRate)}};
    if (!picture.empty()) out["pic"] = picture;
    return out;
}

}  // namespace host
