// Device changes: the interfaces that concern the mouse and what arrival and removal do.
#include <gtest/gtest.h>

#include "app/profile_loading.h"
#include "device/device_change.h"
#include "macro/macro_encoder.h"
#include "platform/trace.h"
#include "tests/native/device_fixture.h"
#include "tests/native/test_support.h"

namespace ventrio {
namespace {

using test::Describe;
using test::EventCollector;
using test::SimRig;

// Stands in for the window and keeps one string per call, in call order, so a test can compare the
// exact sequence the handler produced; SendDeviceEvent writes its code and value in decimal, as in
// "event 14 0".
class RecordingWindow final : public DeviceChangeWindow {
  public:
    void SendDeviceEvent(uint32_t code, uint32_t value) override {
        calls.push_back("event " + std::to_string(code) + " " + std::to_string(value));
    }
    void HideMainWindow() override { calls.push_back("hide"); }
    void AddTrayIcon() override { calls.push_back("add tray icon"); }
    void RemoveTrayIcon() override { calls.push_back("remove tray icon"); }
    void RecordReplaced() override { calls.push_back("record replaced"); }

    std::vector<std::string> calls;
};

// Upper, lower and mixed case in the VID, PID and MI parts all name the mouse, while a cut-off
// product id, a different product id or an empty path do not; arrival and removal agree on every
// case listed.
TEST(DeviceChange, PathsNameTheMouseInAnyLetterCase) {
    struct Case {
        const char* path;
        bool arrival;
        bool removal;
    };
    const Case cases[] = {
        {R"(\\?\HID#VID_04D9&PID_B5D9&MI_01&Col02#7&2a7d3c91&0&0001#{4d1e55b2-f16f})", true, true},
        {R"(\\?\hid#VID_04d9&PID_b5d9&mi_00#7&1f0c1a2b)", true, true},
        {R"(\\?\hid#Vid_04d9&Pid_b5d9&mi_00#7&1f0c1a2b)", true, true},
        // Wine's spelling.
        {R"(\\?\hid#vid_04d9&pid_b5d9&mi_01#0#{4d1e55b2-f16f-11cf-88cb-001111000030})", true, true},
        {R"(\\?\HID#VID_04D9&PID_B5D)", false, false},
        {R"(\\?\HID#VID_04D9&PID_B5D8&MI_00)", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsMouseArrivalPath(c.path), c.arrival) << c.path;
        EXPECT_EQ(IsMouseRemovalPath(c.path), c.removal) << c.path;
    }
}

class DeviceChangeTest : public ::testing::Test {
  protected:
    // The factory data set must be in the temporary folder before the profile loads from it, and
    // the reader event must exist before an arrival can start the reader, so ASSERT stops the test
    // if it cannot be made.
    void SetUp() override {
        test::CopyFactoryDataSet(m_dir.Path());
        LoadProfileAtStartup(m_files, m_state, m_localisation);
        ASSERT_TRUE(m_sim.link.CreateReaderEvent());
    }

    void Change(HidInterfaceChange change, const std::string& path) {
        m_handler.OnDeviceChange(change, path);
    }

    static constexpr const char* kPath = R"(\\?\HID#VID_04D9&PID_B5D9&MI_01&Col01#7&2a7d3c91)";

    test::TempDir m_dir;
    ConfigState m_state;
    // Members are built in declaration order, so the folder and state exist before the files
    // object, and the link, state, files, reader and window exist before the handler built from
    // them; reordering them would pass on unbuilt objects.
    ConfigFiles m_files{m_state, m_dir.Path(), RebuildMacroAreaFromStore};
    Localisation m_localisation;
    SimRig m_sim;
    EventCollector m_events;
    InputReportReader m_reader{m_sim.link, [this](uint8_t c, uint8_t v) { m_events.Add(c, v); }};
    RecordingWindow m_window;
    DeviceChangeHandler m_handler{m_sim.link, m_state, m_files, m_reader, m_window};
};

TEST_F(DeviceChangeTest, ArrivalFindsTheMouseReloadsTheProfileAndStartsTheReader) {
    SimState mouseState = FactorySimState();
    mouseState.bank = 3;
    m_sim.mouse->SetState(mouseState);
    // Filling the image with 0xEE shows that arrival clears it: afterwards only the bank read from
    // the mouse and the function option 0x7C are non-zero.
    m_sim.link.Image().bytes.fill(0xEE);
    m_state.working[rec::StageResolution(1)] = 99;  // an unapplied edit
    m_state.labels.fill("edited");
    EXPECT_FALSE(m_reader.Started());

    Change(HidInterfaceChange::Arrival, kPath);
    EXPECT_EQ(m_window.calls,
              (std::vector<std::string>{"event 14 0", "record replaced", "add tray icon"}));
    EXPECT_EQ(m_sim.link.DevicePresent(), 1);
    DeviceImage expected;
    expected[img::kBank] = 3;
    expected[img::kFunctionOption] = 0x7C;
    EXPECT_EQ(m_sim.link.Image().bytes, expected.bytes);
    // The bank query comes first, and its reply carries bank 3; the function option follows. In
    // each report the eight bytes after the report id sum to 0xFF modulo 256, e.g. 0x82 + 0x03 +
    // 0x7A.
    EXPECT_EQ(Describe(m_sim.mouse->ReportLog()),
              (std::vector<std::string>{"set-feature 00820000000000007D",
                                        "get-feature 00820300000000007A",
                                        "set-feature 00017C000000000082"}));
    // The bank went into the record before the profile's file was read over it.
    const auto file = test::ReadBytes(m_dir / "config0.bin");
    // The edit and the labels set above are gone, replaced by what the file holds from its second
    // byte on.
    EXPECT_TRUE(
        std::equal(m_state.working.bytes.begin(), m_state.working.bytes.end(), file.begin() + 1));
    EXPECT_EQ(m_state.labels[0], "Click");
    EXPECT_TRUE(m_reader.Started());
    m_sim.mouse->QueueEvent(1, 2);
    EXPECT_TRUE(m_events.WaitFor(1));
}

TEST_F(DeviceChangeTest, ArrivalWithoutAMouseToFindHidesAndRemovesTheIcon) {
    m_sim.mouse->Unplug();
    // Marking a device as present beforehand lets the test see the handler clear the flag to 0.
    m_sim.link.SetDevicePresent(1);
    Change(HidInterfaceChange::Arrival, kPath);
    // With no mouse to find, arrival answers as a lost mouse does: event 15, hide, remove the
    // icon, and the reader stays stopped.
    EXPECT_EQ(m_window.calls, (std::vector<std::string>{"event 15 0", "hide", "remove tray icon"}));
    EXPECT_EQ(m_sim.link.DevicePresent(), 0);
    EXPECT_FALSE(m_reader.Started());
}

TEST_F(DeviceChangeTest, RemovalKeepsAMouseThatIsStillThere) {
    TraceCapture trace;
    // The fixture's mouse is still plugged in, so removal only re-adds the tray icon and traces
    // nothing about a missing mouse.
    Change(HidInterfaceChange::Removal, kPath);
    EXPECT_EQ(m_window.calls, (std::vector<std::string>{"add tray icon"}));
    EXPECT_EQ(m_sim.link.DevicePresent(), 1);
    EXPECT_EQ(trace.Text().find("did not detect"), std::string::npos);
}

TEST_F(DeviceChangeTest, RemovalOfTheLastMouseHidesEverything) {
    ConfigRecord working;
    // Connecting first means the link really had the mouse before it disappears.
    m_sim.Connect(working);
    m_sim.mouse->Unplug();
    TraceCapture trace;
    Change(HidInterfaceChange::Removal, kPath);
    EXPECT_EQ(m_window.calls, (std::vector<std::string>{"event 15 0", "hide", "remove tray icon"}));
    EXPECT_EQ(m_sim.link.DevicePresent(), 0);
    EXPECT_EQ(trace.Text(), "The system did not detect the gaming mouse.");
}

TEST_F(DeviceChangeTest, OtherBroadcastsAreIgnored) {
    TraceCapture trace;
    Change(HidInterfaceChange::Arrival, R"(\\?\HID#VID_046D&PID_C077)");
    Change(HidInterfaceChange::Removal, R"(\\?\HID#VID_04D9&PID_B5D8)");
    EXPECT_TRUE(m_window.calls.empty());
    EXPECT_TRUE(m_sim.mouse->ReportLog().empty());
    EXPECT_EQ(trace.Text(), "");
}

// Plugged in after a start without it, the mouse's interfaces each broadcast; the first arrival
// starts the reader and the others find the mouse again without harm.
TEST_F(DeviceChangeTest, EveryInterfaceOfAnArrivingMouseBroadcasts) {
    m_sim.mouse->Unplug();
    ConfigRecord working;
    // Starting without the mouse leaves nothing found and the reader stopped, the state the plug
    // broadcasts must recover from.
    EXPECT_FALSE(FindDeviceAtStartup(m_sim.link, working));
    m_sim.mouse->SetPlugListener([this](bool plugged, const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            Change(plugged ? HidInterfaceChange::Arrival : HidInterfaceChange::Removal, path);
        }
    });
    m_sim.mouse->Plug();
    // Nine calls fit three per broadcast over the mouse's three interfaces, each arrival finding
    // the mouse again.
    EXPECT_EQ(m_window.calls.size(), 9u);
    EXPECT_EQ(m_sim.link.DevicePresent(), 1);
    m_sim.mouse->QueueEvent(2, 4);
    ASSERT_TRUE(m_events.WaitFor(1));

    m_window.calls.clear();
    m_sim.mouse->Unplug();
    EXPECT_EQ(m_window.calls.size(), 9u);
    EXPECT_EQ(m_sim.link.DevicePresent(), 0);
    // Dropping the listener keeps later plug changes from calling back into this fixture.
    m_sim.mouse->SetPlugListener(nullptr);
}

}  // namespace
}  // namespace ventrio
