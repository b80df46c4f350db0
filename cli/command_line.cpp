/*
 * Shared ventrioctl argument handling. ParseArguments splits the arguments into switches, valued
 * options and positionals, and DataFolder and TraceToStandardErrorIfAsked read that result.
 * UsageError and RefusedWhileTheProgramRuns print the refusals, and each command turns them into
 * its exit code.
 */
#include "cli/command_line.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/trace.h"

#ifdef _WIN32
#include "platform/win/single_instance.h"
#endif

namespace ventrio::cli {

ParsedArguments ParseArguments(const std::vector<std::string>& args,
                               const std::set<std::string>& knownFlags,
                               const std::set<std::string>& knownValues) {
    ParsedArguments parsed;
    // The first bad argument ends parsing at once, with the error set and the rest of the
    // arguments unread.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (knownFlags.contains(arg)) {
            parsed.flags.insert(arg);
        } else if (knownValues.contains(arg)) {
            if (i + 1 >= args.size()) {
                parsed.error = "option " + arg + " needs a value";
                return parsed;
            }
            // The value is the next argument, taken whole even if it starts with '-'. A repeated
            // option keeps its last value.
            parsed.values[arg] = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            parsed.error = "unknown option " + arg;
            return parsed;
        } else {
            parsed.positionals.push_back(arg);
        }
    }
    return parsed;
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "ventrioctl: %s\n", message.c_str());
    return 2;
}

std::optional<std::filesystem::path> DataFolder(const ParsedArguments& parsed) {
    std::filesystem::path folder = ExecutableFolder();
    if (const auto dir = parsed.values.find("--dir"); dir != parsed.values.end()) {
        folder = PathFromUtf8(dir->second);
    }
    std::error_code error;
    // With the error_code form, a path that cannot be examined counts as "no such folder" instead
    // of throwing.
    if (!std::filesystem::is_directory(folder, error)) {
        UsageError("no such folder: " + PathToUtf8(folder));
        return std::nullopt;
    }
    return folder;
}

void TraceToStandardErrorIfAsked(const ParsedArguments& parsed) {
    if (parsed.flags.contains("--trace")) {
        // The text is written as it is, with no newline added.
        SetTraceSink(
            [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); });
    }
}

bool RefusedWhileTheProgramRuns() {
#ifdef _WIN32
    if (ProgramIsRunning()) {
        std::fprintf(stderr,
                     "ventrioctl: Ventrio is running; exit it from its tray icon's menu first, so "
                     "that it does not overwrite what this command writes\n");
        return true;
    }
#endif
    // Away from Windows there is no check, so nothing is refused.
    return false;
}

}  // namespace ventrio::cli
