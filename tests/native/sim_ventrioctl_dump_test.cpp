// ventrioctl sim-dump, run as the program it is.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sim/sim_state.h"
#include "tests/native/test_support.h"

namespace ventrio {
namespace {

using test::OutputProgram;
using test::RunCommand;

// The state path is named but no file is written there, so sim-dump must print the factory state
// exactly as SimStateToJson gives it, plus one newline, and must not create the file.
TEST(VentrioctlSimDump, AMissingStateIsTheFactoryMouseAndStaysMissing) {
    test::TempDir dir;
    const auto result =
        RunCommand(OutputProgram("ventrioctl") + " sim-dump '" + (dir / "m.json").string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, SimStateToJson(FactorySimState()) + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "m.json"));
    // ordered_json keeps the keys in the order they were printed, so the key list checks the
    // printed order and not only which keys appear.
    const auto json = nlohmann::ordered_json::parse(result.out);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"bank", "firmwareVersion", "banks", "macroSlots",
                                              "replyLength", "withheldChunks"}));
}

TEST(VentrioctlSimDump, PrintsAStateFileWithoutItsUnknownKeys) {
    test::TempDir dir;
    // The file holds two known keys and one extra key, "note"; the known values must come through
    // and the extra key must be dropped from the dump.
    test::WriteText(dir / "m.json", R"({"bank": 5, "note": "kept by hand", "replyLength": 64})");
    const auto result =
        RunCommand(OutputProgram("ventrioctl") + " sim-dump '" + (dir / "m.json").string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["bank"], 5);
    EXPECT_EQ(json["replyLength"], 64);
    EXPECT_FALSE(json.contains("note"));
}

TEST(VentrioctlSimDump, RefusesBrokenStatesAndMissingArguments) {
    test::TempDir dir;
    // macroSlots is a string where an array is expected, so loading the state fails and names the
    // field.
    test::WriteText(dir / "m.json", R"({"macroSlots": "none"})");
    // Each pair is the argument text after the program and a piece of the expected error; giving
    // no path and giving two paths both produce the same usage message.
    test::ExpectVentrioctlFailures({
        {" sim-dump '" + (dir / "m.json").string() + "'", "macroSlots must be an array"},
        {" sim-dump", "needs one STATE file"},
        {" sim-dump a.json b.json", "needs one STATE file"},
    });
}

}  // namespace
}  // namespace ventrio
