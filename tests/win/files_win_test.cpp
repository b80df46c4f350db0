// Replacing files on Windows: the system's error codes in the traces, and what a replaced file
// keeps.
#include <windows.h>

#include <gtest/gtest.h>

#include "config/config_files.h"
#include "platform/files.h"
#include "platform/trace.h"

namespace ventrio {
namespace {

// Gives each fixture a new folder under the system's temp path. The process id and a counter that
// rises on every call keep two fixtures of one run, and two runs at once, apart: for example
// ventrio-files-4120-1, then ventrio-files-4120-2.
std::filesystem::path NewTempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    static int count = 0;
    const auto folder =
        std::filesystem::path(base) / (L"ventrio-files-" + std::to_wstring(GetCurrentProcessId()) +
                                       L"-" + std::to_wstring(++count));
    std::filesystem::create_directories(folder);
    return folder;
}

class FilesWin : public ::testing::Test {
  protected:
    // Every entry's attributes are reset to normal before removal, because a test leaves a
    // read-only file behind and Windows refuses to delete read-only files. Errors from remove_all
    // go into an ignored error_code, so teardown does not throw.
    ~FilesWin() override {
        for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // Counts the folder's entries. A test uses this to check that a replacement left no second
    // file beside the one it replaced.
    size_t Entries() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_folder),
                                                 std::filesystem::directory_iterator()));
    }

    // Declared before m_files because members are initialised in declaration order, so the folder
    // exists when ConfigFiles is built over it.
    const std::filesystem::path m_folder = NewTempFolder();
    ConfigState m_state;
    ConfigFiles m_files{m_state, m_folder, nullptr};
    // Captures the trace text written during the test. Tests compare it whole, trailing space and
    // newline included.
    TraceCapture m_trace;
};

TEST_F(FilesWin, TheErrorCodeIsTheSystemsOwn) {
    // The C library would say ENOENT (2); the system says the path was not found.
    EXPECT_FALSE(m_files.WriteConfigurationFile(m_folder / L"no-such-folder" / L"config0.bin"));
    EXPECT_EQ(m_trace.Text(), "Error Code is: " + std::to_string(ERROR_PATH_NOT_FOUND) + " \n");
    // WriteFileAtomic returns the same system code as a std::error_code in the system category. An
    // empty error_code converts to false, which is why the successful writes below are checked
    // with ASSERT_FALSE.
    EXPECT_EQ(WriteFileAtomic(m_folder / L"no-such-folder" / L"f.bin", std::vector<uint8_t>{1}),
              std::error_code(ERROR_PATH_NOT_FOUND, std::system_category()));
}

TEST_F(FilesWin, AReadOnlyProfileFileIsNotReplaced) {
    const auto file = m_folder / L"config0.bin";
    const std::vector<uint8_t> before(kConfigFileSize, 0x77);
    ASSERT_FALSE(WriteFileAtomic(file, before));
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(IsReadOnlyFile(file));

    m_state.working.bytes.fill(0x5A);
    // The save must fail on the read-only file. The trace shows access denied, and the file keeps
    // its bytes and its read-only flag, with no other entry left in the folder.
    m_files.SaveConfiguration();
    EXPECT_EQ(m_trace.Text(), "Error Code is: " + std::to_string(ERROR_ACCESS_DENIED) + " \n");
    EXPECT_EQ(ReadFileBytes(file), before);
    EXPECT_NE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(FilesWin, AReplacedFileKeepsItsAttributes) {
    const auto file = m_folder / L"str0.ini";
    ASSERT_FALSE(WriteFileAtomic(file, std::vector<uint8_t>{1}));
    EXPECT_FALSE(IsReadOnlyFile(file));
    // Each pass sets one attribute set, reads the attributes back, replaces the file and requires
    // the replacement to report exactly what was read before.
    for (const DWORD attributes :
         {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
          DWORD{FILE_ATTRIBUTE_NORMAL}}) {
        ASSERT_TRUE(SetFileAttributesW(file.c_str(), attributes));
        const DWORD before = GetFileAttributesW(file.c_str());
        // FILE_ATTRIBUTE_NORMAL is masked out of the check because it is reported only when no
        // other attribute is set. The rest of `before` may carry bits the test did not set.
        ASSERT_EQ(before & attributes & ~FILE_ATTRIBUTE_NORMAL,
                  attributes & ~FILE_ATTRIBUTE_NORMAL);
        const std::error_code error = WriteFileAtomic(file, std::vector<uint8_t>{2, 2});
        ASSERT_FALSE(error) << error.value();
        EXPECT_EQ(GetFileAttributesW(file.c_str()), before) << attributes;
        EXPECT_EQ(ReadFileBytes(file), (std::vector<uint8_t>{2, 2}));
    }
    EXPECT_EQ(Entries(), 1u);

    // A path relative to the current folder, as ventrioctl --dir may give.
    const std::filesystem::path current = std::filesystem::current_path();
    // The current folder is process-wide, so it is restored right after the one write, before any
    // check can fail. Later tests then run in the folder they started in.
    std::filesystem::current_path(m_folder);
    const std::error_code relative = WriteFileAtomic(L"str0.ini", std::vector<uint8_t>{3});
    std::filesystem::current_path(current);
    EXPECT_FALSE(relative) << relative.value();
    EXPECT_EQ(ReadFileBytes(file), (std::vector<uint8_t>{3}));
}

}  // namespace
}  // namespace ventrio
