// ventrio_win_bench.exe: how long the main window takes for one full double-buffered repaint
// (every skin image drawn off screen from the image cache and copied in one block), under Wine or
// Windows. Prints the statistics of several rounds of repaints.
//
//   ventrio_win_bench [ROUNDS] [REPAINTS-PER-ROUND]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <numeric>
#include <vector>

#include "app/win/ventrio_dlg.h"
#include "panels/win/system_colour_chooser.h"
#include "config/config_files.h"
#include "macro/macro_encoder.h"
#include "platform/files.h"
#include "sim/sim_hid_backend.h"
#include "sim/simulated_mouse.h"

namespace {

// Converts a counter difference to milliseconds, for example 2,000,000 counts at 10,000,000 per
// second gives 200 ms.
double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// Drains the queue without blocking and returns as soon as it is empty.
void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // _wtoi gives 0 for text that is not a number, and max raises that, or any count below 1, to
    // 1, so neither loop can be empty.
    const int rounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 5;
    const int repaints = argc > 2 ? std::max(1, _wtoi(argv[2])) : 40;

    ventrio::ConfigState config;
    ventrio::ConfigFiles files(config, ventrio::ExecutableFolder(),
                               ventrio::RebuildMacroAreaFromStore);
    ventrio::Localisation localisation;
    ventrio::RecordingShell shell;
    // The simulated mouse keeps the window from hiding itself, which would stop its painting.
    ventrio::SimHidBackend hid(std::make_shared<ventrio::SimulatedMouse>());
    ventrio::FakeClock clock;
    ventrio::DeviceLink link(hid, clock);
    ventrio::SkinImageCache images;
    ventrio::RecordingPointerSettings pointer;
    const auto colours = ventrio::CreateSystemColourChooser();
    ventrio::CVentrioDlg dialog(ventrio::MainWindowServices{config, files, localisation, shell,
                                                            link, images, pointer, *colours});
    // Without a window there is nothing to paint, so the program reports the failure and exits
    // with 1.
    if (!dialog.Create(nullptr)) {
        std::fputs("the main window could not be created\n", stderr);
        return 1;
    }
    HWND window = dialog.Handle();
    ShowWindow(window, SW_SHOWNOACTIVATE);
    // The first show and its pending messages are handled before any timing starts.
    Pump();

    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> perRepaint;
    for (int round = 0; round < rounds; ++round) {
        LARGE_INTEGER start;
        LARGE_INTEGER end;
        QueryPerformanceCounter(&start);
        for (int i = 0; i < repaints; ++i) {
            // RDW_UPDATENOW paints synchronously inside the call, so the loop times the actual
            // painting rather than just the invalidation.
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        QueryPerformanceCounter(&end);
        // Stores the round's average per repaint, for example 400 ms over 40 repaints gives 10 ms.
        perRepaint.push_back(Milliseconds(start, end, frequency) / repaints);
        // Messages queued by the round are handled outside the timed section.
        Pump();
    }
    // After sorting, front is the minimum, back the maximum and the middle index the median. With
    // an even count it takes the upper one, for example index 2 of 4 rounds.
    std::sort(perRepaint.begin(), perRepaint.end());
    const double mean =
        std::accumulate(perRepaint.begin(), perRepaint.end(), 0.0) / perRepaint.size();
    RECT client{};
    GetClientRect(window, &client);
    // Client rectangles start at 0, so right and bottom are the width and height in pixels.
    std::printf("main window full repaint (%ldx%ld pixels, %d rounds of %d repaints)\n",
                client.right, client.bottom, rounds, repaints);
    std::printf("  min %.2f ms   median %.2f ms   mean %.2f ms   max %.2f ms\n", perRepaint.front(),
                perRepaint[perRepaint.size() / 2], mean, perRepaint.back());
    return 0;
}
