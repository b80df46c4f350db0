// ventrioctl.exe as a script runs it on Windows: wide arguments, a folder whose name is not
// ASCII, and the refusal to write while the program holds its single-instance mutex.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/config_record.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/win/handles.h"
#include "platform/win/single_instance.h"
#include "tests/win/win_test_support.h"

namespace ventrio {
namespace {

// The folder of the running test executable, where ventrioctl.exe and the .bin and .ini files that
// SetUp copies are expected; a null module makes GetModuleFileNameW report the current process's
// own file.
std::filesystem::path ProgramFolder() {
    wchar_t module[MAX_PATH];
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    return std::filesystem::path(module).parent_path();
}

struct CtlRun {
    // Starts at 0xFFFFFFFF so a run that could not make its files or start never reads as success
    // (0) or refusal (1).
    DWORD exitCode = 0xFFFFFFFF;
    std::string out;
    std::string err;
};

ScopedFileHandle InheritableFile(const std::filesystem::path& file) {
    // The handle is inheritable so the child can write through it once it is passed as a standard
    // handle; CREATE_ALWAYS empties a file left from before, and FILE_SHARE_READ lets it be read
    // while still open.
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    return ScopedFileHandle(CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Runs ventrioctl.exe with `arguments` (already quoted), its output caught in files. Each run
// has files of its own: the last run's may still be held open while Wine ends that process.
CtlRun Ventrioctl(const std::filesystem::path& scratch, const std::wstring& arguments) {
    // Shared by every test in the process, so no two runs in it write the same output files.
    static int runs = 0;
    const std::wstring number = std::to_wstring(++runs);
    const std::filesystem::path out = scratch / (L"out-" + number + L".txt");
    const std::filesystem::path err = scratch / (L"err-" + number + L".txt");
    CtlRun run;
    {
        // Scoped to this block so both files are closed before they are read back below.
        const ScopedFileHandle outFile = InheritableFile(out);
        const ScopedFileHandle errFile = InheritableFile(err);
        if (!outFile || !errFile) {
            ADD_FAILURE() << "cannot make the output files: " << GetLastError();
            return run;
        }
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = outFile.Get();
        startup.hStdError = errFile.Get();
        const std::filesystem::path program = ProgramFolder() / L"ventrioctl.exe";
        // CreateProcessW may write into the command line, hence a mutable string passed by data();
        // the quoted program path comes first as the child's argv[0].
        std::wstring commandLine = L"\"" + program.wstring() + L"\" " + arguments;
        PROCESS_INFORMATION info{};
        // Inheriting handles (TRUE) is what hands the output files to the child; CREATE_NO_WINDOW
        // keeps a console from opening.
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                            CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info)) {
            ADD_FAILURE() << "ventrioctl.exe did not start: " << GetLastError();
            return run;
        }
        // Owning both handles closes them on every way out of the block, the early returns
        // included.
        const ScopedHandle process(info.hProcess);
        const ScopedHandle thread(info.hThread);
        // Waits at most 30 seconds; after a timeout the process is still running and
        // GetExitCodeProcess reports STILL_ACTIVE rather than a real exit code.
        EXPECT_EQ(WaitForSingleObject(info.hProcess, 30000), WAIT_OBJECT_0);
        GetExitCodeProcess(info.hProcess, &run.exitCode);
    }
    // A missing or unreadable output file gives empty text, so the checks fail on content rather
    // than throwing.
    const auto text = [](const std::filesystem::path& file) {
        const auto bytes = ReadFileBytes(file);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    };
    run.out = text(out);
    run.err = text(err);
    return run;
}

std::wstring Quoted(const std::filesystem::path& path) {
    return L"\"" + path.wstring() + L"\"";
}

class VentrioctlWin : public ::testing::Test {
  protected:
    void SetUp() override {
        // The name has a space and non-ASCII letters, so both the quoting and the wide argument
        // path are exercised; each test copies every .bin and .ini from the program folder, so
        // writes touch only its own copy.
        m_data = m_scratch.Path() / L"Profile Ä 鼠标";
        std::filesystem::create_directories(m_data);
        for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder())) {
            const std::wstring name = entry.path().filename().wstring();
            if (name.ends_with(L".bin") || name.ends_with(L".ini")) {
                std::filesystem::copy_file(entry.path(), m_data / name);
            }
        }
    }
    // The optional is dereferenced unchecked, so config0.bin must have been copied by SetUp.
    std::vector<uint8_t> Config() const { return *ReadFileBytes(m_data / L"config0.bin"); }
    CtlRun Ctl(const std::wstring& command, const std::wstring& rest = L"") {
        // Every command gets --dir with the quoted data folder before `rest`; `command` may carry
        // its own arguments, as the refusal test passes them.
        return Ventrioctl(m_scratch.Path(), command + L" --dir " + Quoted(m_data) + L" " + rest);
    }

    test::TempFolder m_scratch;
    std::filesystem::path m_data;
};

TEST_F(VentrioctlWin, ExportImportSetAndSwitchInAFolderWhoseNameIsNotAscii) {
    const CtlRun set = Ctl(L"set", L"button4=mute dpi.stage2=1600");
    ASSERT_EQ(set.exitCode, 0u) << set.err;
    const std::vector<uint8_t> changed = Config();
    EXPECT_EQ(changed[1 + rec::kButtonFunction + 3], 7);
    EXPECT_EQ(changed[1 + rec::StageResolution(2)], 32);
    EXPECT_EQ(IniFile(m_data / L"str0.ini").GetString("Setting-EN", "Item4"), "Mute");

    const std::filesystem::path document = m_data / L"导出 1.json";
    const CtlRun exported = Ctl(L"export", L"--out " + Quoted(document));
    ASSERT_EQ(exported.exitCode, 0u) << exported.err;
    ASSERT_TRUE(FileExists(document));
    // Changes button4 again so that the import below has something to undo: after it the file must
    // equal the bytes exported.
    const CtlRun set2 = Ctl(L"set", L"button4=back");
    ASSERT_EQ(set2.exitCode, 0u) << set2.err;
    const CtlRun imported = Ctl(L"import", Quoted(document) + L" --profile 1");
    ASSERT_EQ(imported.exitCode, 0u) << imported.err;
    EXPECT_EQ(Config(), changed);

    const CtlRun switched = Ctl(L"switch", L"1 --json");
    EXPECT_EQ(switched.exitCode, 0u) << switched.err;
    EXPECT_NE(switched.out.find("\"profile\": 1"), std::string::npos) << switched.out;
}

TEST_F(VentrioctlWin, CommandsThatWriteRefuseWhileTheProgramRuns) {
    // While this handle is open the named mutex exists; FALSE means the test does not own it, so
    // its existence alone must make the commands refuse.
    const ScopedHandle running(CreateMutexW(nullptr, FALSE, kSingleInstanceMutexName));
    ASSERT_TRUE(running);
    const std::vector<uint8_t> before = Config();
    // x.json does not exist, so the expected message shows the refusal comes before the file is
    // opened.
    for (const std::wstring command : {L"set button4=mute", L"switch 1", L"import x.json"}) {
        const CtlRun refused = Ctl(command);
        EXPECT_EQ(refused.exitCode, 1u) << refused.err;
        EXPECT_NE(refused.err.find("Ventrio is running"), std::string::npos) << refused.err;
    }
    // None of the refused commands may have changed the configuration.
    EXPECT_EQ(Config(), before);
    // Reading is harmless.
    EXPECT_EQ(Ctl(L"export").exitCode, 0u);
}

}  // namespace
}  // namespace ventrio
