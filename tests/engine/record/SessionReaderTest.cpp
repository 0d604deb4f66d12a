// Reading a recording back: written as it goes, read as written; cut at any byte it yields a
// prefix of the records and says it was cut; a damaged byte or an oversized entry stops it with a reason.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/record/SessionReader.h"
#include "engine/record/SessionWriter.h"
#include "support/TempDir.h"

using hf::SessionReader;
using hf::SessionRecord;

namespace {

std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// A small recording: a header, then frames of a touch and a step, flushed after each frame.
std::string smallRecording(const std::filesystem::path& file, int frames) {
    {
        hf::SessionWriter w(file, nullptr);
        SessionRecord h;
        h.kind = SessionRecord::Kind::Header;
        h.format = 1;
        h.build = "test";
        w.write(h);
        for (int i = 0; i < frames; ++i) {
            SessionRecord t;
            t.kind = SessionRecord::Kind::Input;
            t.feed = {hf::InputFeed::Kind::Move, {static_cast<float>(i), 2.0f * i}, {}};
            w.write(t);
            SessionRecord f;
            f.kind = SessionRecord::Kind::Frame;
            f.stepSeconds = 1.0f / 60.0f;
            w.write(f);
            w.flush();
        }
    }
    return fileBytes(file);
}

std::vector<SessionRecord> all(SessionReader& r) {
    std::vector<SessionRecord> out;
    while (auto x = r.next()) out.push_back(std::move(*x));
    return out;
}

}  // namespace

TEST(SessionReaderTest, ARecordingReadsBackWholeAndAFileCutAnywhereGivesAPrefix) {
    testing_support::TempDir dir;
    const std::string bytes = smallRecording(dir.path() / "s.rec", 40);
    EXPECT_EQ(std::filesystem::status(dir.path() / "s.rec").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    SessionReader whole(bytes);
    const auto records = all(whole);
    ASSERT_EQ(records.size(), 81u);
    EXPECT_EQ(whole.end(), SessionReader::End::Whole);
    EXPECT_EQ(records[79].feed.position.y, 78.0f);

    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        SessionReader r(bytes.substr(0, cut));
        const auto got = all(r);
        ASSERT_LE(got.size(), records.size()) << cut;
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i].kind, records[i].kind) << cut;
            ASSERT_EQ(got[i].feed.position.x, records[i].feed.position.x) << cut;
        }
        EXPECT_NE(r.end(), SessionReader::End::Whole) << cut;
        EXPECT_FALSE(r.error().empty()) << cut;
    }
    // Flushed after every frame: a file cut after a flush keeps every frame before it.
    SessionReader half(bytes.substr(0, bytes.size() / 2));
    EXPECT_GT(all(half).size(), 30u);
}

TEST(SessionReaderTest, DamageAndOversizeStopTheRecordsWithAReason) {
    testing_support::TempDir dir;
    std::string bytes = smallRecording(dir.path() / "s.rec", 40);
    for (std::size_t at = std::strlen(hf::SessionWriter::kMagic); at < bytes.size(); at += 7) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
        SessionReader r(damaged);
        all(r);  // never crashes, never runs away; it may end anywhere
        EXPECT_NE(r.end(), SessionReader::End::None) << at;
    }
    // Not a recording at all.
    SessionReader other("<BasketBallDataSave/>");
    EXPECT_FALSE(other.isRecording());
    EXPECT_FALSE(other.next());
    // An entry that says it is larger than any entry may be.
    std::string huge;
    huge.push_back(static_cast<char>(SessionRecord::Kind::Inbound));
    for (int i = 0; i < 4; ++i) huge.push_back(static_cast<char>(0xff));
    huge.push_back(0x7f);
    unsigned char out[256];
    uLongf n = sizeof out;
    ASSERT_EQ(compress(out, &n, reinterpret_cast<const Bytef*>(huge.data()), huge.size()), Z_OK);
    SessionReader big(std::string(hf::SessionWriter::kMagic) + std::string(reinterpret_cast<char*>(out), n));
    EXPECT_FALSE(big.next());
    EXPECT_EQ(big.end(), SessionReader::End::Damaged);
    EXPECT_NE(big.error().find("larger"), std::string::npos) << big.error();
}
