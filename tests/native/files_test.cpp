/*
 * Tests the file helpers that saves rely on. WriteFileAtomic writes a temporary beside the target
 * and renames it over, returning an error code that is empty on success, so ASSERT_FALSE means the
 * write worked. Each test uses its own temporary folder, and counting its entries proves no
 * temporary is left behind. Further cases cover kept permissions, refused read-only files, capped
 * reads, UTF-8 paths and the sweep that deletes stale temporaries.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/native/test_support.h"

namespace ventrio {
namespace {

using test::ReadText;
using test::TempDir;

// Counts every entry directly in the folder, files and subfolders alike.
size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                             std::filesystem::directory_iterator()));
}

TEST(Files, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    // The longer first content shows the second write replaces the file rather than overwriting
    // its start: the size drops from 5000 to 3.
    const std::vector<uint8_t> first(5000, 0xAA);
    const std::vector<uint8_t> second = {1, 2, 3};
    ASSERT_FALSE(WriteFileAtomic(dir / "f.bin", first));
    ASSERT_FALSE(WriteFileAtomic(dir / "f.bin", second));
    EXPECT_EQ(test::ReadBytes(dir / "f.bin"), second);
    EXPECT_EQ(FileSize(dir / "f.bin"), 3u);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(Files, FailedWriteLeavesTheTargetAsItWas) {
    TempDir dir;
    // A folder cannot be replaced by a file: the rename fails after the data was written.
    std::filesystem::create_directory(dir / "target");
    test::WriteText(dir / "target" / "inside.txt", "kept");
    const std::vector<uint8_t> data = {9, 9, 9};
    // A true result is a non-empty error code.
    EXPECT_TRUE(WriteFileAtomic(dir / "target", data));
    EXPECT_EQ(ReadText(dir / "target" / "inside.txt"), "kept");
    // Only the folder remains, so the temporary written before the failed rename was removed.
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);

    // No folder to put the file in: the system's own error code.
    EXPECT_EQ(WriteFileAtomic(dir / "missing" / "f.bin", data),
              std::error_code(ENOENT, std::system_category()));
    EXPECT_FALSE(FileExists(dir / "missing" / "f.bin"));
}

TEST(Files, AReplacedFileKeepsItsPermissionsAndAReadOnlyOneIsLeftAlone) {
    using std::filesystem::perms;
    TempDir dir;
    const auto file = dir / "config0.bin";
    ASSERT_FALSE(WriteFileAtomic(file, std::vector<uint8_t>{1}));
    // Each of these modes includes owner write. Each survives a replace unchanged and none counts
    // as read-only.
    const perms modes[] = {
        perms::owner_read | perms::owner_write,
        perms::owner_read | perms::owner_write | perms::group_read | perms::group_write,
        perms::owner_all | perms::group_read | perms::others_read,
    };
    for (const perms mode : modes) {
        std::filesystem::permissions(file, mode);
        ASSERT_FALSE(WriteFileAtomic(file, std::vector<uint8_t>{2, 2}));
        EXPECT_EQ(std::filesystem::status(file).permissions(), mode);
        EXPECT_FALSE(IsReadOnlyFile(file));
    }

    // Marked read-only by its user: refused even where permissions do not bind (root).
    const perms readOnly = perms::owner_read | perms::group_read | perms::others_read;
    std::filesystem::permissions(file, readOnly);
    EXPECT_TRUE(IsReadOnlyFile(file));
    // With no write bit at all, the write is refused with EACCES. The contents, the permissions
    // and the single folder entry all stay as they were.
    EXPECT_EQ(WriteFileAtomic(file, std::vector<uint8_t>{3}),
              std::error_code(EACCES, std::system_category()));
    EXPECT_EQ(test::ReadBytes(file), (std::vector<uint8_t>{2, 2}));
    EXPECT_EQ(std::filesystem::status(file).permissions(), readOnly);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);

    // Neither a missing path nor a folder counts as a read-only file.
    EXPECT_FALSE(IsReadOnlyFile(dir / "missing"));
    EXPECT_FALSE(IsReadOnlyFile(dir.Path()));
}

TEST(Files, ReadsAtMostTheLimit) {
    TempDir dir;
    test::WriteText(dir / "f", "abcdef");
    // A limit of 4 returns the first four bytes; without a limit the whole six-byte file is read.
    EXPECT_EQ(ReadFileBytes(dir / "f", 4), (std::vector<uint8_t>{'a', 'b', 'c', 'd'}));
    EXPECT_EQ(ReadFileBytes(dir / "f")->size(), 6u);
    EXPECT_EQ(ReadFileBytes(dir / "none"), std::nullopt);
    EXPECT_FALSE(FileExists(dir.Path()));  // a folder is not a file
    EXPECT_EQ(FileSize(dir / "none"), std::nullopt);
}

TEST(Files, Utf8PathsSurvive) {
    TempDir dir;
    // The name goes through PathFromUtf8 and back through PathToUtf8 unchanged, Chinese and
    // accented letters included.
    const auto path = dir.Path() / PathFromUtf8("配置 ü.bin");
    const std::vector<uint8_t> data = {7};
    ASSERT_FALSE(WriteFileAtomic(path, data));
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(PathToUtf8(path.filename()), "配置 ü.bin");
}

// A save interrupted between its temporary file and the rename leaves the temporary behind; the
// next start removes those of our own naming that are old enough to belong to no save under way.
TEST(Files, StaleTemporaryFilesOfOurOwnNamingAreRemoved) {
    test::TempDir dir;
    // Creates a one-byte file and sets its modification time back by age.
    const auto make = [&](const std::string& name, std::chrono::seconds age) {
        test::WriteText(dir / name, "x");
        std::filesystem::last_write_time(dir / name,
                                         std::filesystem::file_time_type::clock::now() - age);
    };
    const std::chrono::seconds old(3600);
    // The name TemporaryPathBeside gives for config1.bin, an hour old, so the sweep removes it.
    make(PathToUtf8(TemporaryPathBeside(dir / "config1.bin").filename()), old);
    // A longer base name and larger numbers still match the naming, so this file goes too.
    make("config1.bin.pending.~4026531839-12.tmp", old);
    make("str0.ini.~1-1.tmp", std::chrono::seconds(5));  // a save under way elsewhere
    // Each of these misses the naming in some way: no tilde part, letters instead of digits, no
    // base name, text after .tmp, no dash, or no .tmp at all. All of them stay despite their age.
    for (const char* keep : {"notes.tmp", "config1.bin.~abc-1.tmp", ".~1-2.tmp", "a.~1-2.tmp.txt",
                             "a.~12.tmp", "config1.bin", "config1.bin.pending"}) {
        make(keep, old);
    }
    // Exactly the two old temporaries are counted and removed. The five-second-old one is too
    // young.
    EXPECT_EQ(RemoveStaleTemporaryFiles(dir.Path()), 2u);
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        left.insert(PathToUtf8(entry.path().filename()));
    }
    EXPECT_EQ(left, (std::set<std::string>{"str0.ini.~1-1.tmp", "notes.tmp",
                                           "config1.bin.~abc-1.tmp", ".~1-2.tmp", "a.~1-2.tmp.txt",
                                           "a.~12.tmp", "config1.bin", "config1.bin.pending"}));
}

}  // namespace
}  // namespace ventrio
