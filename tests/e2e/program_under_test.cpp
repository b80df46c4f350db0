#include "tests/e2e/program_under_test.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <thread>

namespace ventrio::e2e {
namespace {

std::string Environment(const char* name, const char* fallback = "") {
    const char* value = std::getenv(name);
    return value != nullptr ? value : fallback;
}

std::filesystem::path ProgramFolder() {
    return Environment("VENTRIO_E2E_BIN");
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// Wine sees the Linux file system as drive Z:.
std::string WindowsPath(const std::filesystem::path& path) {
    std::string windows = "Z:" + path.string();
    for (char& c : windows) {
        if (c == '/') {
            c = '\\';
        }
    }
    return windows;
}

std::vector<unsigned long> WindowIds(const std::string& output) {
    std::vector<unsigned long> ids;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
            ids.push_back(std::stoul(line));
        }
    }
    return ids;
}

struct Geometry {
    int x = 0;
    int y = 0;
};

Geometry WindowPosition(unsigned long window) {
    Geometry geometry;
    std::istringstream shell(Shell("xdotool getwindowgeometry --shell " + std::to_string(window)));
    for (std::string line; std::getline(shell, line);) {
        if (line.starts_with("X=")) {
            geometry.x = std::stoi(line.substr(2));
        } else if (line.starts_with("Y=")) {
            geometry.y = std::stoi(line.substr(2));
        }
    }
    return geometry;
}

void Pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The program's files: the two programs, their data set and skins, nothing of the tests.
bool BelongsToTheProgram(const std::filesystem::path& name) {
    const std::string file = name.filename().string();
    return file == "ventrio-sim.exe" || file == "ventrio.exe" || file == "Skins" ||
           name.extension() == ".bin" || name.extension() == ".ini";
}

// The virtual mouse's program must match the prefix, not the program under test: a 64-bit
// prefix loads only a 64-bit driver.
std::string VirtualMouseProgram() {
    return Environment("VENTRIO_E2E_VIRTUAL_MOUSE",
                       (ProgramFolder() / "virtual-mouse.exe").string().c_str());
}

}  // namespace

std::string Shell(const std::string& commandLine) {
    std::string output;
    FILE* pipe = popen((commandLine + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    std::array<char, 4096> buffer{};
    for (size_t read; (read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        output.append(buffer.data(), read);
    }
    pclose(pipe);
    return output;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        Pause(100);
    }
    return true;
}

ProgramUnderTest::ProgramUnderTest(
    const std::function<void(const std::filesystem::path& folder)>& prepare) {
    std::random_device random;
    m_folder = std::filesystem::temp_directory_path() /
               ("ventrio-e2e-" + std::to_string(getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(m_folder);
    for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder())) {
        if (BelongsToTheProgram(entry.path())) {
            std::filesystem::copy(entry.path(), m_folder / entry.path().filename(),
                                  std::filesystem::copy_options::recursive);
        }
    }
    m_stateFile = m_folder / "mouse-state.json";
    if (prepare) {
        prepare(m_folder);
    }
}

ProgramUnderTest::~ProgramUnderTest() {
    if (m_process > 0) {
        if (Running()) {
            kill(m_process, SIGKILL);
        }
        waitpid(m_process, nullptr, 0);
        // The next program must not meet this one's single-instance mutex.
        WaitUntil([&] { return MainWindow() == 0; }, std::chrono::seconds(10));
    }
    // A program that a failed test left in the middle of something (a menu, a drag, a modal
    // dialog) leaves it in the Wine server's desktop too (a clipped pointer, a capture, the
    // foreground), where every later program would meet it: the next test starts with a fresh
    // server.
    if (m_plugged) {
        UnplugVirtualMouse();
    }
    if (::testing::Test::HasFailure()) {
        const std::string server = Environment("WINESERVER", "wineserver");
        Shell(Quoted(server) + " -k; " + Quoted(server) + " -w");
    }
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
}

bool ProgramUnderTest::WithVirtualMouse() {
    return Environment("VENTRIO_E2E_MOUSE") == "virtual";
}

bool ProgramUnderTest::PlugVirtualMouse() {
    const std::string wine = Environment("WINE", "wine64");
    const std::string status =
        Shell(Quoted(wine) + " " + Quoted(VirtualMouseProgram()) + " plug --state " +
              Quoted(WindowsPath(m_stateFile)) + " >/dev/null; echo $?");
    m_plugged = status == "0\n";
    return m_plugged;
}

bool ProgramUnderTest::UnplugVirtualMouse() {
    const std::string wine = Environment("WINE", "wine64");
    const std::string status =
        Shell(Quoted(wine) + " " + Quoted(VirtualMouseProgram()) + " unplug >/dev/null; echo $?");
    m_plugged = false;
    return status == "0\n";
}

bool ProgramUnderTest::SendVirtualMouseEvent(const std::string& hex) {
    const std::string wine = Environment("WINE", "wine64");
    return Shell(Quoted(wine) + " " + Quoted(VirtualMouseProgram()) + " event " + hex +
                 " >/dev/null; echo $?") == "0\n";
}

std::string ProgramUnderTest::Trace() const {
    std::ifstream log(m_folder / "wine.log");
    return {std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
}

std::string ProgramUnderTest::VirtualMouseReports() const {
    std::ifstream log(m_stateFile.string() + ".reports");
    return {std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
}

bool ProgramUnderTest::Start(Splash splash) {
    const std::string wine = Environment("WINE", "wine64");
    const bool virtualMouse = WithVirtualMouse();
    if (virtualMouse && !m_plugged && !PlugVirtualMouse()) {
        ADD_FAILURE() << "the virtual mouse did not plug in";
        return false;
    }
    const std::string stateArgument = WindowsPath(m_stateFile);
    const std::string log = (m_folder / "wine.log").string();
    const auto started = std::chrono::steady_clock::now();
    m_process = fork();
    if (m_process == 0) {
        if (chdir(m_folder.c_str()) != 0) {
            _exit(127);
        }
        const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (output >= 0) {
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
        }
        if (virtualMouse) {
            // The program as it ships: it takes no test options. Its debug output goes to the
            // log, where Wine writes what OutputDebugString is given.
            setenv("WINEDEBUG", "-all,warn+seh", 1);
            execlp(wine.c_str(), wine.c_str(), "ventrio.exe", static_cast<char*>(nullptr));
        } else if (splash == Splash::Short) {
            execlp(wine.c_str(), wine.c_str(), "ventrio-sim.exe", "--sim-state",
                   stateArgument.c_str(), "--splash-ms", "100", static_cast<char*>(nullptr));
        } else {
            execlp(wine.c_str(), wine.c_str(), "ventrio-sim.exe", "--sim-state",
                   stateArgument.c_str(), static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    if (m_process < 0) {
        ADD_FAILURE() << "cannot start " << wine;
        return false;
    }
    // The splash shows first.
    if (!WaitUntil([&] { return MainWindowVisible(); }, std::chrono::seconds(60))) {
        ADD_FAILURE() << "the main window did not show; the log says:\n"
                      << Shell("cat " + Quoted(log));
        return false;
    }
    m_startTime = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    return WaitUntilResponsive();
}

bool ProgramUnderTest::Running() const {
    return m_process > 0 && waitpid(m_process, nullptr, WNOHANG) == 0;
}

bool ProgramUnderTest::WaitForExit(std::chrono::milliseconds timeout) {
    return WaitUntil([&] { return !Running(); }, timeout);
}

std::optional<unsigned long> ProgramUnderTest::FindWindow(const std::string& title,
                                                          bool visibleOnly) const {
    const std::vector<unsigned long> ids =
        WindowIds(Shell(std::string("xdotool search ") + (visibleOnly ? "--onlyvisible " : "") +
                        "--name " + Quoted("^" + title + "$")));
    if (ids.empty()) {
        return std::nullopt;
    }
    return ids.back();
}

unsigned long ProgramUnderTest::MainWindow() const {
    return FindWindow(kMainWindowTitle, false).value_or(0);
}

bool ProgramUnderTest::MainWindowVisible() const {
    return FindWindow(kMainWindowTitle, true).has_value();
}

void ProgramUnderTest::ClickIn(unsigned long window, int x, int y, int button) {
    const Geometry at = WindowPosition(window);
    Shell("xdotool mousemove " + std::to_string(at.x + x) + " " + std::to_string(at.y + y) +
          " click " + std::to_string(button));
    Pause(400);
}

void ProgramUnderTest::Click(int x, int y, int button) {
    ClickIn(MainWindow(), x, y, button);
}

void ProgramUnderTest::DoubleClickIn(unsigned long window, int x, int y) {
    const Geometry at = WindowPosition(window);
    Shell("xdotool mousemove " + std::to_string(at.x + x) + " " + std::to_string(at.y + y) +
          " click --repeat 2 --delay 80 1");
    Pause(600);
}

void ProgramUnderTest::Key(const std::string& keys, bool focusMain) {
    if (focusMain) {
        Shell("xdotool windowfocus --sync " + std::to_string(MainWindow()));
    }
    Shell("xdotool key --delay 60 " + keys);
    Pause(400);
}

void ProgramUnderTest::Type(const std::string& text) {
    Shell("xdotool type --delay 80 " + Quoted(text));
    Pause(300);
}

// Wine's own notification window shows the icons in a row under its caption.
void ProgramUnderTest::DoubleClickTrayIcon() {
    const std::optional<unsigned long> tray = FindWindow("Wine System Tray");
    ASSERT_TRUE(tray) << "no notification window";
    DoubleClickIn(*tray, 12, 31);
}

// Without a window manager, a click on Wine's notification window makes it the active window,
// and the focus-out that this sends the program's window arrives late: when the program is
// already showing its menu, the focus-out cancels the menu at once. The notification window is
// therefore brought forward first with a click beside the icon, which a user's first click does
// too, so the right click that follows changes no focus.
bool ProgramUnderTest::OpenTrayMenu() {
    const std::optional<unsigned long> tray = FindWindow("Wine System Tray");
    if (!tray) {
        ADD_FAILURE() << "no notification window";
        return false;
    }
    const Geometry at = WindowPosition(*tray);
    const auto menuShows = [&] {
        // The menu opens at the pointer; its first item is the skin's dark or bright red.
        const uint32_t pixel = ScreenPixel(at.x + 12 + 30, at.y + 31 + 10);
        return (pixel == 0x6F2929 || pixel == 0x8F2020);
    };
    // A loaded machine may take a few seconds to show the menu, or miss a click.
    for (int attempt = 0; attempt < 4; ++attempt) {
        ClickIn(*tray, 100, 31, 1);  // the empty part of the window, right of the icon
        Pause(600);
        ClickIn(*tray, 12, 31, 3);
        if (WaitUntil(menuShows, std::chrono::seconds(5))) {
            return true;
        }
    }
    return false;
}

bool ProgramUnderTest::ApplyAndWait() {
    const std::filesystem::path file = m_folder / "config0.bin";
    const auto written = std::filesystem::last_write_time(file);
    Click(951, 619);
    const bool saved = WaitUntil([&] { return std::filesystem::last_write_time(file) != written; });
    return saved && WaitUntilResponsive();
}

bool ProgramUnderTest::WaitUntilResponsive() {
    const Geometry at = WindowPosition(MainWindow());
    // A pixel of the Help button at (937, 5): the skin's dark grey, red while hovered.
    const auto helpLit = [&] { return ScreenPixel(at.x + 941, at.y + 5) == 0x6F2929; };
    Shell("xdotool mousemove " + std::to_string(at.x + 944) + " " + std::to_string(at.y + 12));
    const bool lit = WaitUntil(helpLit, std::chrono::seconds(20));
    Shell("xdotool mousemove " + std::to_string(at.x + 500) + " " + std::to_string(at.y + 300));
    return lit && WaitUntil([&] { return !helpLit(); });
}

uint32_t ProgramUnderTest::ScreenPixel(int x, int y) {
    // "0,0: (r,g,b)  #RRGGBB  ..." in 8-bit depth.
    const std::string text = Shell("import -window root -depth 8 -crop 1x1+" + std::to_string(x) +
                                   "+" + std::to_string(y) + " txt:-");
    const size_t hash = text.rfind('#');
    return hash == std::string::npos ? 0 : std::stoul(text.substr(hash + 1, 6), nullptr, 16);
}

uint32_t ProgramUnderTest::PixelIn(unsigned long window, int x, int y) {
    const Geometry at = WindowPosition(window);
    return ScreenPixel(at.x + x, at.y + y);
}

void ProgramUnderTest::ClickBesidePointer(int dx, int dy) {
    Shell("xdotool mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy) +
          " click 1");
    Pause(400);
}

SimState ProgramUnderTest::MouseState() const {
    std::string error;
    const std::optional<SimState> state = LoadSimStateFile(m_stateFile, error);
    if (!state) {
        ADD_FAILURE() << "the state file cannot be read: " << error;
        return FactorySimState();
    }
    return *state;
}

std::vector<uint8_t> ProgramUnderTest::FileBytes(const std::string& name) const {
    std::ifstream file(m_folder / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

ConfigRecord ProgramUnderTest::RecordOf(const std::string& name) const {
    const std::vector<uint8_t> bytes = FileBytes(name);
    ConfigRecord record;
    if (bytes.size() > 1) {
        std::copy_n(bytes.begin() + 1, std::min(bytes.size() - 1, kConfigRecordSize),
                    record.bytes.begin());
    }
    return record;
}

std::filesystem::path ProgramUnderTest::Screenshot(const std::string& name) const {
    const std::filesystem::path folder = Environment("VENTRIO_E2E_SCREENSHOTS", "/tmp");
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (name + ".png");
    Shell("import -window root " + Quoted(file.string()));
    return file;
}

}  // namespace ventrio::e2e
