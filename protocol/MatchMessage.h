#pragma once
// MatchMessage: one protocol message (MatchProtocol.h) as fields, its JSON text, and the checks
// of every field. One table of fields drives both encoding and decoding, so the two sides always
// agree on what a kind carries. decode() never throws: anything malformed is a refusal with a
// short reason, whatever the bytes.

#include <string>
#include <string_view>

#include "protocol/MatchProtocol.h"

namespace protocol {

struct DecodedMessage;

struct MatchMessage {
    Kind kind = Kind::Ping;
    // Numbers; a field a kind does not carry stays 0.
    int v = 0, court = 0, rate = 0, ball = 0, rim = 0, bonus = 0, pic = 0;
    int n = 0, pts = 0, score = 0, mine = 0, theirs = 0, round = 0, board = 0, value = 0, first = 0, seq = 0;
    // Texts; a field a kind does not carry, or an optional one left out, stays empty.
    std::string id, token, match, at, name, country, why, of;

    // The JSON text of the message as sent in `direction`: "t" and the fields its kind carries
    // that way (optional ones only when set).
    std::string encode(Direction direction) const;

    // Reads one text frame sent in `direction`. Refused: more than kMaxFrameBytes, not a JSON
    // object, no kind of that direction, a field missing, of the wrong type or out of range.
    // Names are cleaned (PlayerText) and countries normalised rather than refused, except a name
    // over kMaxNameBytes.
    static DecodedMessage decode(std::string_view text, Direction direction);

    // Small builders for the messages sent most.
    static MatchMessage make(Kind kind);
    static MatchMessage refusal(std::string_view refusedKind, std::string_view why);
};

// What decode() read: the message, or why it was refused.
struct DecodedMessage {
    bool ok = false;
    MatchMessage message;
    std::string why;  // when refused: "too-large", "not-json", "kind", "field-pts", ...
};

}  // namespace protocol
