// ventrio-sim.exe: the program with the simulated mouse in place of the HID backend, for
// demonstrations and end-to-end tests.
//
//   ventrio-sim.exe [--sim-state FILE] [--splash-ms N]
//
// With --sim-state the simulated mouse starts from FILE (the factory mouse when FILE does not
// exist) and FILE is rewritten, atomically, after every report that changes the mouse's memory,
// so that another process can watch what the program sent. --splash-ms shows the splash for N
// milliseconds instead of three seconds, for tests that start the program again and again.
#include <windows.h>

#include <shellapi.h>

#include <cwchar>
#include <memory>
#include <optional>
#include <string>

#include "app/win/ventrio_app.h"
#include "platform/trace.h"
#include "platform/win/device_broadcast.h"
#include "platform/win/wide_text.h"
#include "sim/sim_hid_backend.h"
#include "sim/sim_state.h"
#include "sim/simulated_mouse.h"

namespace {

struct Options {
    std::optional<std::filesystem::path> stateFile;
    std::optional<UINT> splashMilliseconds;
};

Options CommandLineOptions() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    Options options;
    for (int i = 1; arguments != nullptr && i + 1 < count; ++i) {
        const std::wstring name = arguments[i];
        if (name == L"--sim-state") {
            options.stateFile = std::filesystem::path(arguments[i + 1]);
        } else if (name == L"--splash-ms") {
            options.splashMilliseconds =
                static_cast<UINT>(std::wcstoul(arguments[i + 1], nullptr, 10));
        }
    }
    LocalFree(arguments);
    return options;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const Options options = CommandLineOptions();
    const std::optional<std::filesystem::path>& stateFile = options.stateFile;
    ventrio::SimState state = ventrio::FactorySimState();
    if (stateFile) {
        std::string error;
        const std::optional<ventrio::SimState> loaded =
            ventrio::LoadSimStateFile(*stateFile, error);
        if (!loaded) {
            ventrio::TraceF("The simulated mouse's state file cannot be read: %s\n", error.c_str());
            return 2;
        }
        state = *loaded;
    }
    auto mouse = std::make_shared<ventrio::SimulatedMouse>(state);
    if (stateFile) {
        mouse->SetStateListener([file = *stateFile](const ventrio::SimState& changed) {
            std::string error;
            if (!ventrio::SaveSimStateFile(file, changed, error)) {
                ventrio::TraceF("The simulated mouse's state file cannot be written: %s\n",
                                error.c_str());
            }
        });
    }
    ventrio::CVentrioApp app(std::make_unique<ventrio::SimHidBackend>(mouse));
    if (options.splashMilliseconds) {
        app.SetSplashMilliseconds(*options.splashMilliseconds);
    }
    // Windows announces a real mouse's interfaces coming and going; the simulated one is
    // announced the same way, so the program follows it through its usual handler.
    mouse->SetPlugListener([&app](bool plugged, const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            ventrio::SendDeviceInterfaceBroadcast(app.MainWindow(),
                                                  plugged ? ventrio::HidInterfaceChange::Arrival
                                                          : ventrio::HidInterfaceChange::Removal,
                                                  path);
        }
    });
    return ventrio::RunVentrio(app);
}
