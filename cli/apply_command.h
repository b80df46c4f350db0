// Apply's work for the commands that end with it (apply, switch).
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli/command_line.h"

namespace ventrio::cli {

// Applies the configuration of `folder` to the mouse that `parsed` names (--sim STATE or
// --device), as `ventrioctl apply` does. With `result`, what --json would print goes there instead
// of to standard output, and nothing is printed on success.
int ApplyToMouse(const ParsedArguments& parsed, const std::filesystem::path& folder,
                 nlohmann::ordered_json* result);

}  // namespace ventrio::cli
