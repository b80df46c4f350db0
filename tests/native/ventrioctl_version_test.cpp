// ventrioctl --version prints the version declared once, in the project's CMakeLists.txt.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/native/test_support.h"

namespace ventrio {
namespace {

TEST(VentrioctlVersion, PrintsTheProjectVersion) {
    // The version is read from the project() line of CMakeLists.txt: the regex captures the digits
    // and dots that follow VERSION, up to a space or a closing parenthesis. ventrioctl must print
    // exactly "ventrioctl <version>" and a newline, with nothing on stderr.
    const std::string cmakeLists = test::ReadText(VENTRIO_SOURCE_DIR "/CMakeLists.txt");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(cmakeLists, match,
                                  std::regex(R"(project\(ventrio VERSION ([0-9.]+)[ )])")));

    const auto result = test::RunCommand(test::OutputProgram("ventrioctl") + " --version");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "ventrioctl " + match[1].str() + "\n");
    EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace ventrio
