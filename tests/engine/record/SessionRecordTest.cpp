// A recording's entries: each kind comes back as written, and a field out of its range, a name
// that could leave the data folder or bytes after the last field are refused with a reason.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/record/SessionRecord.h"

using hf::SessionRecord;

namespace {

// Encodes, then decodes the payload back.
std::optional<SessionRecord> roundTrip(const SessionRecord& r, std::string* error = nullptr) {
    std::string bytes;
    r.encode(bytes);
    // An entry is a kind byte, a size of one or more bytes, then the payload. A size byte with its
    // top bit set has another after it, so the loop stops on the last one: with a two-byte size it
    // ends at 2 and the payload starts at 3.
    std::size_t at = 1;
    while (static_cast<unsigned char>(bytes[at]) & 0x80) ++at;
    return SessionRecord::decode(static_cast<std::uint8_t>(bytes[0]), std::string_view(bytes).substr(at + 1), error);
}

// Fields other than the kind keep their defaults, so a test sets just the ones it is about.
SessionRecord make(SessionRecord::Kind kind) {
    SessionRecord r;
    r.kind = kind;
    return r;
}

}  // namespace

TEST(SessionRecordTest, EveryKindComesBackAsWritten) {
    SessionRecord header = make(SessionRecord::Kind::Header);
    header.format = 1;
    header.build = "0.3.0";
    header.options = {{"scene", "4"}, {"fps", "60"}};
    // Above 2,147,483,647, so a seed squeezed through a signed 32-bit number would not come back
    // the same.
    header.seed = 4000000000u;
    auto h = roundTrip(header);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->build, "0.3.0");
    EXPECT_EQ(h->options, header.options);
    EXPECT_EQ(h->seed, 4000000000u);

    SessionRecord file = make(SessionRecord::Kind::File);
    file.name = "BasketBallDataSave.xml";
    // The length is given because of the zero byte inside: built from the literal alone, the
    // string would end after "<a>".
    file.bytes = std::string("<a>\0b</a>", 9);
    file.size = file.bytes.size();
    file.hash = 0x0123456789abcdefull;
    auto f = roundTrip(file);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->bytes, file.bytes);
    EXPECT_EQ(f->hash, file.hash);

    SessionRecord touch = make(SessionRecord::Kind::Input);
    // Both numbers are exact in binary, and the negative one shows that a position left of the
    // origin is still in range.
    touch.feed = {hf::InputFeed::Kind::Move, {-12.25f, 1279.5f}, {}};
    auto t = roundTrip(touch);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->feed.kind, hf::InputFeed::Kind::Move);
    EXPECT_EQ(t->feed.position.x, -12.25f);
    EXPECT_EQ(t->feed.position.y, 1279.5f);

    SessionRecord call = make(SessionRecord::Kind::Call);
    call.call = {"hNetworkMessage", "NativeMultiMsg", std::string("502|no")};
    auto c = roundTrip(call);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->call.object, "hNetworkMessage");
    EXPECT_EQ(c->call.text, std::optional<std::string>("502|no"));
    // A call without text is not the same as one with an empty text, and the difference has to
    // survive the encoding.
    call.call.text.reset();
    EXPECT_FALSE(roundTrip(call)->call.text.has_value());

    SessionRecord web = make(SessionRecord::Kind::Http);
    web.ticket = 7;
    web.http.ok = true;
    web.http.status = 200;
    web.http.body = {0, 1, 2, 255};
    auto w = roundTrip(web);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ticket, 7u);
    EXPECT_EQ(w->http.body, web.http.body);
    EXPECT_EQ(w->http.status, 200);

    SessionRecord clock = make(SessionRecord::Kind::Clock);
    clock.clockSeconds = hf::LocalTime{2026, 12, 26, 4, 0, 0}.toSeconds();
    EXPECT_EQ(roundTrip(clock)->clockSeconds, clock.clockSeconds);

    SessionRecord frame = make(SessionRecord::Kind::Frame);
    // 1/60 has no exact binary form, so plain equality holds only if the float comes back
    // unrounded.
    frame.stepSeconds = 1.0f / 60.0f;
    EXPECT_EQ(roundTrip(frame)->stepSeconds, 1.0f / 60.0f);

    SessionRecord check = make(SessionRecord::Kind::Check);
    check.frame = 600;
    // All 64 bits are set, so a checksum cut to fewer bits would show.
    check.checksum = ~0ull;
    EXPECT_EQ(roundTrip(check)->checksum, ~0ull);
}

// The bad values pass through encode() unhindered and it is decode() that must refuse them, as it
// would when reading a damaged file.
TEST(SessionRecordTest, OutOfRangeFieldsAndUnsafeNamesAreRefused) {
    struct Case {
        const char* what;
        SessionRecord record;
    };
    std::vector<Case> cases;
    // In turn: a step to the parent, a subfolder, a hidden file, no name, a backslash (a separator
    // on Windows) and a control character.
    for (const char* name : {"../BasketBallDataSave.xml", "a/b.xml", ".hidden", "", "save\\x.xml", "x\ny"}) {
        SessionRecord r = make(SessionRecord::Kind::File);
        r.name = name;
        cases.push_back({name, r});
    }
    // NaN needs care in a range check: each ordered comparison with it is false, so a test such as
    // "below 0 or above the maximum" lets it pass.
    for (float step : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 11.0f}) {
        SessionRecord r = make(SessionRecord::Kind::Frame);
        r.stepSeconds = step;
        cases.push_back({"step", r});
    }
    SessionRecord far = make(SessionRecord::Kind::Input);
    far.feed.position = {2.0e6f, 0};
    cases.push_back({"position", far});
    SessionRecord early = make(SessionRecord::Kind::Clock);
    early.clockSeconds = -1;
    cases.push_back({"clock", early});
    SessionRecord status = make(SessionRecord::Kind::Http);
    status.http.status = 1000;
    cases.push_back({"status", status});
    for (const Case& c : cases) {
        // Empty again for each case, so a reason left by an earlier refusal can't satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(roundTrip(c.record, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }

    std::string error;
    // The kinds just outside both ends of the valid range, 0 and one past the last.
    EXPECT_FALSE(SessionRecord::decode(0, "", &error));
    EXPECT_FALSE(SessionRecord::decode(SessionRecord::kLastKind + 1, "", &error));
    // Start carries no fields, so a single payload byte is already one too many.
    EXPECT_FALSE(SessionRecord::decode(static_cast<std::uint8_t>(SessionRecord::Kind::Start), "x", &error));
    EXPECT_NE(error.find("after the last field"), std::string::npos) << error;
    // An input kind past the last one.
    EXPECT_FALSE(SessionRecord::decode(static_cast<std::uint8_t>(SessionRecord::Kind::Input),
                                       std::string("\x7f\0\0\0\0\0\0\0\0\0", 10), &error));
}
