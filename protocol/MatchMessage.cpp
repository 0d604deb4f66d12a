/*
 * Converts a MatchMessage to one JSON object and back, guided by two tables instead of code for
 * each kind. kLayouts says which keys a kind carries in a given direction, and kFields ties each
 * key to a member and its range or format. encode and decode both walk these tables through
 * forFields, so they agree on the keys. The checks are on the decoding side: encode writes the
 * members as they stand, while decode accepts a message only when every listed field passes.
 */
#include "protocol/MatchMessage.h"

#include <nlohmann/json.hpp>

#include "protocol/PlayerText.h"

namespace protocol {

namespace {

// How a text field must look.
enum class Format {
    IdHex,     // 32 lowercase hex digits (128 bits): an install id
    TokenHex,  // 64 lowercase hex digits (256 bits): a secret token
    MatchId,   // 32 lowercase hex digits
    Mark,      // an event mark: digits, "-", digits
    Name,      // a player's name: cleaned, at most kMaxNameBytes before cleaning
    Country,   // normalised to two lowercase letters or "none"
    Word,      // lowercase letters, digits and "-", at most kMaxWhyBytes
};

// One of number and text is set in each row, and that choice tells encode and decode how to treat
// the value. lo and hi are inclusive and apply to numbers; format applies to texts.
struct Field {
    const char* key;
    int MatchMessage::*number = nullptr;
    int lo = 0, hi = 0;
    std::string MatchMessage::*text = nullptr;
    Format format = Format::Word;
};

constexpr int kMaxInt = 2147483647;

// Rows are found by key, so their order is free, but a key may appear only once: forFields makes a
// call for each row that matches.
const Field kFields[] = {
    {"v", &MatchMessage::v, 1, 1000},
    {"court", &MatchMessage::court, 1, kCourts},
    {"rate", &MatchMessage::rate, 0, 100},
    {"ball", &MatchMessage::ball, 0, 3},
    {"rim", &MatchMessage::rim, 0, 3},
    {"bonus", &MatchMessage::bonus, 0, 5},
    {"pic", &MatchMessage::pic, 0, static_cast<int>(kMaxPictureBytes)},
    {"n", &MatchMessage::n, 1, kMaxBaskets},
    {"pts", &MatchMessage::pts, 2, 3},
    {"score", &MatchMessage::score, 0, kMaxScore},
    {"mine", &MatchMessage::mine, 0, kMaxScore},
    {"theirs", &MatchMessage::theirs, 0, kMaxScore},
    {"round", &MatchMessage::round, 1, kMaxRounds},
    {"board", &MatchMessage::board, 1, 4},
    {"value", &MatchMessage::value, 0, kMaxBoardValue},
    {"first", &MatchMessage::first, 0, 1},
    {"seq", &MatchMessage::seq, 0, kMaxInt},
    {"id", nullptr, 0, 0, &MatchMessage::id, Format::IdHex},
    {"token", nullptr, 0, 0, &MatchMessage::token, Format::TokenHex},
    {"match", nullptr, 0, 0, &MatchMessage::match, Format::MatchId},
    {"at", nullptr, 0, 0, &MatchMessage::at, Format::Mark},
    {"name", nullptr, 0, 0, &MatchMessage::name, Format::Name},
    {"country", nullptr, 0, 0, &MatchMessage::country, Format::Country},
    {"why", nullptr, 0, 0, &MatchMessage::why, Format::Word},
    {"of", nullptr, 0, 0, &MatchMessage::of, Format::Word},
};

// The fields of each kind in each direction: keys by blanks, "?" after an optional one.
struct Layout {
    Kind kind;
    Direction direction;
    const char* fields;
};

constexpr Direction kUp = Direction::ToServer;
constexpr Direction kDown = Direction::ToClient;

// A kind can have a row for each direction with different keys: a goal going up carries its round,
// one coming down carries a mark instead. An empty list means the message is just its "t".
const Layout kLayouts[] = {
    {Kind::Hello, kUp, "v id? token?"},
    {Kind::Search, kUp, "court rate ball rim bonus name country pic"},
    {Kind::Cancel, kUp, ""},
    {Kind::Resume, kUp, "match at?"},
    {Kind::Goal, kUp, "n pts round"},
    {Kind::End, kUp, "score round"},
    {Kind::Retry, kUp, "round"},
    {Kind::Exit, kUp, ""},
    {Kind::Score, kUp, "board value name"},
    {Kind::Ping, kUp, "seq"},
    {Kind::Welcome, kDown, "id token?"},
    {Kind::Refused, kDown, "of why"},
    {Kind::Waiting, kDown, ""},
    {Kind::NoMatch, kDown, "why"},
    {Kind::Opponent, kDown, "match name country ball rim bonus rate first pic"},
    {Kind::Start, kDown, "round at"},
    {Kind::Goal, kDown, "n pts at"},
    {Kind::Final, kDown, "mine theirs round at"},
    {Kind::Retry, kDown, "at"},
    {Kind::Left, kDown, "why at?"},
    {Kind::Resumed, kDown, "match"},
    {Kind::Pong, kDown, "seq"},
};

struct Slot {
    const Field* field;
    bool optional;
};

// Calls `each(slot)` for every field of `kind` in `direction`.
template <typename Each>
void forFields(Kind kind, Direction direction, Each&& each) {
    for (const Layout& layout : kLayouts) {
        if (layout.kind != kind || layout.direction != direction) continue;
        std::string_view rest = layout.fields;
        // Takes one word per turn: "v id? token?" gives v as required, then id and token as
        // optional. Without a further blank, substr takes all that is left.
        while (!rest.empty()) {
            const std::size_t blank = rest.find(' ');
            std::string_view word = rest.substr(0, blank);
            rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
            const bool optional = !word.empty() && word.back() == '?';
            if (optional) word.remove_suffix(1);
            // A word without a row in kFields leads to no call at all, so a new key needs a row
            // there as well as its place in a layout.
            for (const Field& f : kFields)
                if (word == f.key) each(Slot{&f, optional});
        }
        return;
    }
}

// Capital hex digits are refused too, so an id has just one spelling and can be compared as plain
// text.
bool hexOf(std::string_view s, std::size_t length) {
    if (s.size() != length) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Checks the form only; the digits are not turned into a number here.
bool digits(std::string_view s) {
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The text as the field keeps it, or nullopt when it is refused.
std::optional<std::string> checkText(Format format, const std::string& raw) {
    switch (format) {
        case Format::IdHex:
        case Format::MatchId:
            if (!hexOf(raw, 32)) return std::nullopt;
            return raw;
        case Format::TokenHex:
            if (!hexOf(raw, 64)) return std::nullopt;
            return raw;
        case Format::Mark: {
            // Splits at the first dash: "12-3" passes, while "12-" has an empty part and "1-2-3"
            // leaves a dash among the digits, so both fail.
            const std::size_t dash = raw.find('-');
            if (dash == std::string::npos || !digits(std::string_view(raw).substr(0, dash)) ||
                !digits(std::string_view(raw).substr(dash + 1)))
                return std::nullopt;
            return raw;
        }
        case Format::Name: {
            // The limit applies to the raw text, so an overlong name is refused even if cleaning
            // would have shortened it.
            if (raw.size() > kMaxNameBytes) return std::nullopt;
            std::string name = PlayerText::cleanName(raw);
            // A name with nothing left after cleaning is replaced, not refused, so a decoded name
            // is never empty.
            return name.empty() ? std::string("Player") : name;
        }
        case Format::Country: return PlayerText::cleanCountry(raw);
        case Format::Word:
            if (raw.empty() || raw.size() > kMaxWhyBytes) return std::nullopt;
            for (char c : raw)
                if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return std::nullopt;
            return raw;
    }
    return std::nullopt;
}

// Carries just the reason; decode sets ok itself, and only after the last check has passed.
DecodedMessage refuse(std::string why) {
    DecodedMessage d;
    d.why = std::move(why);
    return d;
}

}  // namespace

std::string MatchMessage::encode(Direction direction) const {
    nlohmann::json out = nlohmann::json::object();
    out["t"] = kindName(kind);
    forFields(kind, direction, [&](const Slot& s) {
        // Numbers are written whatever their value, since 0 can be meaningful and no layout marks
        // one optional. Only an optional text is left out, when it is empty.
        if (s.field->number)
            out[s.field->key] = this->*(s.field->number);
        else if (!s.optional || !(this->*(s.field->text)).empty())
            out[s.field->key] = this->*(s.field->text);
    });
    // Compact, with UTF-8 left unescaped. Invalid bytes become the replacement character; with the
    // default handler dump would throw on them.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

DecodedMessage MatchMessage::decode(std::string_view text, Direction direction) {
    // Tested before parsing, so an oversized frame costs no parsing work.
    if (text.size() > kMaxFrameBytes) return refuse("too-large");
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, tested
    // next.
    nlohmann::json in = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (in.is_discarded() || !in.is_object()) return refuse("not-json");
    auto t = in.find("t");
    if (t == in.end() || !t->is_string()) return refuse("kind");
    std::optional<Kind> kind = kindNamed(t->get_ref<const std::string&>(), direction);
    if (!kind) return refuse("kind");
    DecodedMessage d;
    d.message.kind = *kind;
    std::string bad;
    forFields(*kind, direction, [&](const Slot& s) {
        // forFields cannot be stopped midway, so once a field has failed the remaining calls do
        // nothing, and the first bad field in layout order is the one reported. Keys outside the
        // layout are never looked at.
        if (!bad.empty()) return;
        auto it = in.find(s.field->key);
        if (it == in.end()) {
            if (!s.optional) bad = s.field->key;
            return;
        }
        if (s.field->number) {
            // A number written as 3.0 is a float to the parser and is refused, even where 3 would
            // be allowed.
            if (!it->is_number_integer()) {
                bad = s.field->key;
                return;
            }
            // An unsigned value above the long long range would wrap: 18446744073709551615 would
            // read as -1. It is replaced by 2147483648, which lies above any hi an int can hold,
            // so it fails as too large.
            const long long value = it->is_number_unsigned() && it->get<unsigned long long>() > 0x7fffffffffffffffULL
                                        ? static_cast<long long>(kMaxInt) + 1
                                        : it->get<long long>();
            if (value < s.field->lo || value > s.field->hi) {
                bad = s.field->key;
                return;
            }
            d.message.*(s.field->number) = static_cast<int>(value);
            return;
        }
        if (!it->is_string()) {
            bad = s.field->key;
            return;
        }
        std::optional<std::string> value = checkText(s.field->format, it->get_ref<const std::string&>());
        if (!value) {
            bad = s.field->key;
            return;
        }
        d.message.*(s.field->text) = std::move(*value);
    });
    if (!bad.empty()) return refuse("field-" + bad);
    // A hello brings both id and token or neither. Each is optional on its own in the layout, so
    // the pair is checked here; an empty member means the key was absent, as an empty text would
    // have failed its format.
    if (*kind == Kind::Hello && d.message.id.empty() != d.message.token.empty()) return refuse("field-token");
    d.ok = true;
    return d;
}

MatchMessage MatchMessage::make(Kind kind) {
    MatchMessage m;
    m.kind = kind;
    return m;
}

MatchMessage MatchMessage::refusal(std::string_view refusedKind, std::string_view why) {
    MatchMessage m = make(Kind::Refused);
    // Both texts pass the same test that decode applies to these fields, so an unfit kind such as
    // "Bad Kind!" is reported as "unknown" instead of being echoed back.
    m.of = checkText(Format::Word, std::string(refusedKind)).value_or("unknown");
    m.why = checkText(Format::Word, std::string(why)).value_or("refused");
    return m;
}

}  // namespace protocol
