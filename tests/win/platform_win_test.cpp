// What only Windows can show about the platform layer.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/trace.h"
#include "platform/win/debug_trace.h"
#include "platform/win/wide_text.h"
#include "tests/win/win_test_support.h"

namespace ventrio {
namespace {

using test::TempFolder;

// The first write creates the file and the second replaces it whole. Afterwards the folder holds
// exactly one entry, so nothing is left beside the target file.
TEST(PlatformWin, AtomicWriteReplacesAnExistingFile) {
    TempFolder folder;
    const auto file = folder.Path() / L"config0.bin";
    const std::vector<uint8_t> first(1774, 0x11);
    const std::vector<uint8_t> second(1774, 0x22);
    // WriteFileAtomic returns a std::error_code that converts to false on success, which is why
    // success is asserted with ASSERT_FALSE.
    ASSERT_FALSE(WriteFileAtomic(file, first));
    const std::error_code error = WriteFileAtomic(file, second);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(ReadFileBytes(file), second);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// The text mixes CJK, Latin-1 and a four-byte emoji, which becomes a surrogate pair in UTF-16 and
// must survive the round trip intact.
TEST(PlatformWin, WideTextAndPathsRoundTrip) {
    const std::string text = "配置 Grüße \xF0\x9F\x98\x80";
    EXPECT_EQ(Narrow(Widen(text)), text);
    EXPECT_EQ(Widen("Zurück"), L"Zur\u00FCck");

    TempFolder folder;
    const auto ini = folder.Path() / PathFromUtf8("标签 str0.ini");
    // The section and key are written in one letter case and read back in another, and the lookup
    // still finds them. The non-ASCII file name also round-trips through PathFromUtf8.
    IniFile(ini).WriteString("Setting-CHS", "Item1", "左键");
    EXPECT_EQ(IniFile(ini).GetString("setting-chs", "ITEM1"), "左键");
    EXPECT_TRUE(FileExists(ini));
}

TEST(PlatformWin, AnIniFileThatCannotBeReadIsNeverReplaced) {
    TempFolder folder;
    const auto path = folder.Path() / L"record.ini";
    IniFile store(path);
    ASSERT_TRUE(store.WriteString("MacroName", "MacroCount", "3"));
    const auto before = ReadFileBytes(path);

    // Another program holds the file open without sharing it.
    HANDLE locked = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    // With the file opened under share mode 0, both the plain write and the Edit callback path
    // report failure. Once the handle is closed, the file bytes and the stored value are
    // unchanged.
    EXPECT_FALSE(store.WriteString("MacroName", "MacroCount", "0"));
    EXPECT_FALSE(store.Edit([](IniDocument& doc) { return doc.Write("A", "k", "v"); }));
    CloseHandle(locked);

    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(store.GetString("MacroName", "MacroCount"), "3");
}

// The expected folder is the parent of GetModuleFileNameW with a null module, which is the running
// executable.
TEST(PlatformWin, ExecutableFolderHoldsTheTestProgram) {
    wchar_t module[MAX_PATH];
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    EXPECT_EQ(ExecutableFolder(), std::filesystem::path(module).parent_path());
}

// A TraceCapture created after the debug-output sink is installed still receives formatted text.
// With %02x, the values 1 and 0x2A come out as 01 and 2a.
TEST(PlatformWin, DebugOutputSinkDoesNotDisturbOtherSinks) {
    InstallDebugOutputTrace();
    Trace("Config file is not exist.\n");  // goes to the debugger output
    TraceCapture capture;
    TraceF("FW version:%02x-%02x\n", 1, 0x2A);
    EXPECT_EQ(capture.Text(), "FW version:01-2a\n");
}

}  // namespace
}  // namespace ventrio
