// Atomic file replacement and the settings store.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "support/TempDir.h"

using testing_support::TempDir;

// Checks file reading and writing, and the settings store built on files, against a real folder
// that each test makes for itself. Writes must either replace the whole file or leave the old one
// as it was, and reads must refuse what is not a regular file or is over the limit. The settings
// tests write through one object and read through a new one, so what they see has come from the
// disk.
TEST(FilesTest, AtomicWriteReplacesWholeOrNotAtAll) {
    TempDir dir;
    auto file = dir.path() / "save.xml";
    ASSERT_TRUE(hf::Files::writeAtomic(file, std::string("old")));
    ASSERT_TRUE(hf::Files::writeAtomic(file, std::string("new contents")));
    EXPECT_EQ(*hf::Files::readText(file), "new contents");

    // A folder that refuses writes: the write fails and the old file stays whole.
    if (geteuid() != 0) {  // root ignores permissions
        // Mode 0500 lets the owner list and enter the folder but not create or rename anything in
        // it.
        chmod(dir.path().c_str(), 0500);
        EXPECT_FALSE(hf::Files::writeAtomic(file, std::string("lost")));
        // Given back so that the writes further down can work in this folder.
        chmod(dir.path().c_str(), 0700);
        EXPECT_EQ(*hf::Files::readText(file), "new contents");
    }
    // A target that cannot be replaced (a folder in its place) fails the same way.
    auto blocked = dir.path() / "blocked";
    // The inner folder keeps "blocked" from being empty, so a rename cannot put a file in its
    // place.
    std::filesystem::create_directories(blocked / "inside");
    EXPECT_FALSE(hf::Files::writeAtomic(blocked, std::string("x")));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    // Looks after both the good and the failed writes, since neither may leave a partial file.
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "temporary file left behind";
}

TEST(SettingsTest, SavesOnEveryWriteAndSurvivesDamage) {
    TempDir dir;
    auto file = dir.path() / "settings.json";
    {
        // The inner scope ends this object before the file is opened again. No save is called, so
        // the values must have been written by the setters.
        hf::Settings s(file);
        s.setInt("GDPR_AGREE", 1);
        s.setString("lang", "en");
    }
    hf::Settings again(file);
    EXPECT_EQ(again.getInt("GDPR_AGREE"), 1);
    EXPECT_EQ(again.getString("lang"), "en");
    EXPECT_EQ(again.getInt("lang", -1), -1);  // wrong kind reads as the fallback
    EXPECT_EQ(again.getString("missing", "dflt"), "dflt");

    // Text that does not parse gives an empty store, and the bad file is kept under a second name.
    ASSERT_TRUE(hf::Files::writeAtomic(file, std::string("{not json")));
    hf::Settings damaged(file);
    EXPECT_FALSE(damaged.hasKey("lang"));
    EXPECT_TRUE(hf::Files::exists(file.string() + ".damaged"));
}

// Files read besides the save: regular files only, never blocking on a FIFO, up to a cap.
TEST(FilesTest, ReadsTakeRegularFilesOnlyAndNeverBlock) {
    TempDir dir;
    const auto fifo = dir.path() / "fifo";
    // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto folder = dir.path() / "folder";
    std::filesystem::create_directories(folder);
    const auto big = dir.path() / "big";
    ASSERT_TRUE(hf::Files::writeAtomic(big, std::string(1000, 'b')));
    struct Case {
        std::filesystem::path path;
        hf::Files::ReadStatus status;
    };
    const Case cases[] = {
        {fifo, hf::Files::ReadStatus::NotRegular},
        {folder, hf::Files::ReadStatus::NotRegular},
        {"/dev/zero", hf::Files::ReadStatus::NotRegular},
        {"/dev/null", hf::Files::ReadStatus::NotRegular},
        {dir.path() / "none", hf::Files::ReadStatus::Missing},
        {big, hf::Files::ReadStatus::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // 999 is one byte less than the big file holds. The read with 1000 at the end succeeds, so
        // the limit itself is still allowed.
        EXPECT_EQ(hf::Files::read(c.path, 999).status, c.status);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(hf::Files::readText(c.path, 999));
        const std::string log = testing::internal::GetCapturedStderr();
        // A missing file is an ordinary case and is not required to log a warning; a refused one
        // is.
        if (c.status != hf::Files::ReadStatus::Missing) {
            EXPECT_NE(log.find("[warn] files: refused"), std::string::npos);
        }
    }
    EXPECT_EQ(hf::Files::read(big, 1000).bytes.size(), 1000u);
}

TEST(FilesTest, WritesGoThroughLinksAndNeverReplaceDevicesFifosOrFolders) {
    TempDir dir;
    const auto target = dir.path() / "target.json";
    ASSERT_TRUE(hf::Files::writeAtomic(target, std::string("old")));
    const auto link = dir.path() / "link.json";
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(hf::Files::writeAtomic(link, std::string("new")));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(*hf::Files::readText(target), "new");
    // A relative link whose target is still missing: the target is made, the link kept.
    std::filesystem::create_directories(dir.path() / "sub");
    const auto dangling = dir.path() / "sub" / "dangling.json";
    // A relative target counts from the folder of the link, so from "sub" it leads to
    // made-later.json in the outer folder.
    std::filesystem::create_symlink("../made-later.json", dangling);
    ASSERT_TRUE(hf::Files::writeAtomic(dangling, std::string("made")));
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(*hf::Files::readText(dir.path() / "made-later.json"), "made");

    const auto fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto linkToFifo = dir.path() / "to-fifo";
    std::filesystem::create_symlink(fifo, linkToFifo);
    // Covers a FIFO named directly, the same FIFO behind a link, and a folder.
    for (const std::filesystem::path& p : {fifo, linkToFifo, std::filesystem::path(dir.path())}) {
        SCOPED_TRACE(p.string());
        EXPECT_FALSE(hf::Files::writeAtomic(p, std::string("x")));
        // A returned value means the output was refused; an empty one means it can be used.
        EXPECT_TRUE(hf::Files::prepareOutput(p).has_value());
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(hf::Files::prepareOutput("/dev/full").has_value());
    // The parent folders do not exist yet, and a successful call makes them.
    EXPECT_FALSE(hf::Files::prepareOutput(dir.path() / "new" / "folders" / "out.json").has_value());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "new" / "folders"));
}

TEST(SettingsTest, UnreadableFileIsLeftUntouchedAndOversizedOrBadTextIsHandled) {
    TempDir dir;
    const auto file = dir.path() / "settings.json";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    {
        hf::Settings s(file);  // a FIFO: must not block
        // The value lives in memory for this run even though the file cannot be used.
        s.setInt("x", 1);
        EXPECT_EQ(s.getInt("x"), 1);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(file));
    std::filesystem::remove(file);

    // The string alone is as long as the limit, so the JSON around it takes the file over.
    ASSERT_TRUE(hf::Files::writeAtomic(file, "{\"a\": \"" + std::string(hf::Settings::kMaxFileBytes, 'a') + "\"}"));
    {
        hf::Settings big(file);
        EXPECT_FALSE(big.hasKey("a"));
        EXPECT_TRUE(hf::Files::exists(file.string() + ".damaged"));
        big.setString("name", "bad \xff byte");  // set during the run
    }
    // Byte 0xFF cannot occur in UTF-8, so it comes back as U+FFFD with the text around it intact.
    hf::Settings again(file);
    EXPECT_EQ(again.getString("name"), "bad \xEF\xBF\xBD byte");
}
