// ventrioctl export, import, set and switch: a profile as readable text, and the profile changes a
// script, a game launcher or a keyboard shortcut asks for without the window.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "cli/apply_command.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "platform/files.h"
#include "profiles/profile_transfer.h"

namespace ventrio::cli {
namespace {

// "--profile N" counts from 1, as the user counts the list; without it, the current profile.
struct ProfileChoice {
    // `valid` is false after a malformed --profile; an empty `index` means the current profile.
    bool valid = true;
    std::optional<int> index;
};

ProfileChoice ProfileOption(const ParsedArguments& parsed) {
    const auto option = parsed.values.find("--profile");
    if (option == parsed.values.end()) {
        return {};
    }
    const std::string& text = option->second;
    // Only a single digit from 1 to 6 is accepted, so "7", "0" and "06" are all refused.
    if (text.size() != 1 || text[0] < '1' || text[0] > '6') {
        UsageError("--profile takes a profile number from 1 to 6, not " + text);
        return {false};
    }
    // The digit becomes a zero-based index: "3" gives 2.
    return {true, text[0] - '1'};
}

// The profile a command that writes its files works on; without one, the exit code after saying
// why: 2 for a wrong folder or profile number, 1 while the program runs.
struct WritableTarget {
    std::optional<ProfileTarget> target;
    int exitCode = 0;
};

WritableTarget TargetToWrite(const ParsedArguments& parsed) {
    const auto folder = DataFolder(parsed);
    const auto profile = ProfileOption(parsed);
    // Both DataFolder and ProfileOption have run before this test, so a bad folder and a bad
    // profile number are each reported.
    if (!folder || !profile.valid) {
        return {std::nullopt, 2};
    }
    if (RefusedWhileTheProgramRuns()) {
        return {std::nullopt, 1};
    }
    // exitCode keeps its default of 0 when a target is found.
    return {ProfileTarget{*folder, profile.index}};
}

int Refused(const TransferResult& result) {
    std::fprintf(stderr, "ventrioctl: %s; no file was changed\n", result.error.c_str());
    return 1;
}

// What a change did, for the user or (--json) for the script. A request refused before its first
// write names no profile.
int Report(const ParsedArguments& parsed, const TransferResult& result, const char* done) {
    // A refusal that came before the first write carries no profile name, and that is how it is
    // told apart from a write that failed part-way.
    if (!result.Done() && result.profileName.empty()) {
        return Refused(result);
    }
    if (!result.Done()) {
        // A write that failed half-way says so itself; the files it did write are whole.
        std::fprintf(stderr, "ventrioctl: %s\n", result.error.c_str());
        return 1;
    }
    if (parsed.flags.contains("--json")) {
        // The index is zero-based inside the program and shown from 1, as the user counts.
        nlohmann::ordered_json out = {{"profile", result.index + 1},
                                      {"profileName", result.profileName},
                                      {"notes", result.notes}};
        std::printf("%s\n",
                    out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    } else {
        for (const std::string& note : result.notes) {
            std::printf("%s\n", note.c_str());
        }
        // `done` begins the sentence, for example "Changed profile 2 (Work)."
        std::printf("%s profile %d (%s).\n", done, result.index + 1, result.profileName.c_str());
    }
    return 0;
}

std::optional<std::string> ReadDocumentText(const std::string& file) {
    if (file == "-") {
        // All of standard input is read, up to its end.
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    }
    // An unreadable file gives nullopt, which the caller reports.
    const auto bytes = ReadFileBytes(PathFromUtf8(file));
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace

// export takes no switch at all; the document goes to standard output unless --out names a file.
int RunExport(const std::vector<std::string>& args) {
    const ParsedArguments parsed = ParseArguments(args, {}, {"--dir", "--profile", "--out"});
    if (!parsed.error.empty()) {
        return UsageError(parsed.error);
    }
    if (!parsed.positionals.empty()) {
        return UsageError("export takes no argument " + parsed.positionals.front());
    }
    const auto folder = DataFolder(parsed);
    const auto profile = ProfileOption(parsed);
    if (!folder || !profile.valid) {
        return 2;
    }
    const auto exported = ExportProfileDocument({*folder, profile.index});
    // The variant holds a TransferResult when the export was refused, and the document otherwise.
    if (const auto* refused = std::get_if<TransferResult>(&exported)) {
        std::fprintf(stderr, "ventrioctl: %s\n", refused->error.c_str());
        return 1;
    }
    const std::string text = WriteProfileDocument(std::get<ProfileDocument>(exported));
    const auto out = parsed.values.find("--out");
    if (out == parsed.values.end()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    const std::filesystem::path file = PathFromUtf8(out->second);
    // The document is written in one atomic step, and a non-zero error_code means the write
    // failed.
    if (const std::error_code error = WriteFileAtomic(
            file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
        std::fprintf(stderr, "ventrioctl: %s cannot be written: %s\n", out->second.c_str(),
                     error.message().c_str());
        return 1;
    }
    return 0;
}

int RunImport(const std::vector<std::string>& args) {
    const ParsedArguments parsed = ParseArguments(args, {"--json"}, {"--dir", "--profile"});
    if (!parsed.error.empty()) {
        return UsageError(parsed.error);
    }
    if (parsed.positionals.size() != 1) {
        return UsageError("import takes one FILE (- for standard input)");
    }
    // The target is checked before the document is read, so a wrong folder or a running program is
    // reported without consuming standard input.
    const WritableTarget writable = TargetToWrite(parsed);
    if (!writable.target) {
        return writable.exitCode;
    }
    const std::string& file = parsed.positionals.front();
    const std::optional<std::string> text = ReadDocumentText(file);
    if (!text) {
        std::fprintf(stderr, "ventrioctl: %s cannot be read; no file was changed\n", file.c_str());
        return 1;
    }
    // The document is parsed completely before any profile file is touched, so a bad document
    // changes nothing.
    const auto document = ReadProfileDocument(*text);
    if (const auto* error = std::get_if<DocumentError>(&document)) {
        std::fprintf(stderr, "ventrioctl: %s: %s; no file was changed\n", file.c_str(),
                     error->Message().c_str());
        return 1;
    }
    const TransferResult result =
        ImportProfileDocument(*writable.target, std::get<ProfileDocument>(document));
    return Report(parsed, result, "Imported into");
}

int RunSet(const std::vector<std::string>& args) {
    const ParsedArguments parsed = ParseArguments(args, {"--json"}, {"--dir", "--profile"});
    if (!parsed.error.empty()) {
        return UsageError(parsed.error);
    }
    if (parsed.positionals.empty()) {
        return UsageError("set needs at least one KEY=VALUE");
    }
    const WritableTarget writable = TargetToWrite(parsed);
    if (!writable.target) {
        return writable.exitCode;
    }
    // Every positional is a KEY=VALUE pair, and the whole list goes to SetProfileValues in one
    // call.
    return Report(parsed, SetProfileValues(*writable.target, parsed.positionals), "Changed");
}

int RunSwitch(const std::vector<std::string>& args) {
    const ParsedArguments parsed =
        ParseArguments(args, {"--json", "--device", "--trace", "--real-time"}, {"--dir", "--sim"});
    if (!parsed.error.empty()) {
        return UsageError(parsed.error);
    }
    const std::vector<std::string>& numbers = parsed.positionals;
    if (numbers.size() != 1 || numbers[0].size() != 1 || numbers[0][0] < '1' ||
        numbers[0][0] > '6') {
        return UsageError("switch takes one profile number from 1 to 6");
    }
    // Without --sim or --device, switch only changes the current profile.
    const bool apply = parsed.flags.contains("--device") || parsed.values.contains("--sim");
    if (parsed.flags.contains("--device") && parsed.values.contains("--sim")) {
        return UsageError("switch takes --sim STATE or --device, not both");
    }
    const auto folder = DataFolder(parsed);
    if (!folder) {
        return 2;
    }
    if (RefusedWhileTheProgramRuns()) {
        return 1;
    }
    // The digit was already checked to be from 1 to 6, so the index is 0 to 5.
    const TransferResult result = SwitchCurrentProfile(*folder, numbers[0][0] - '1');
    if (!result.Done()) {
        return Refused(result);
    }
    if (!apply) {
        return Report(parsed, result, "Switched to");
    }
    nlohmann::ordered_json applied;
    // Given &applied, ApplyToMouse prints nothing on success, though its errors still reach
    // standard error. It repeats the target and running-program checks on the same folder.
    const int status = ApplyToMouse(parsed, *folder, &applied);
    if (parsed.flags.contains("--json")) {
        nlohmann::ordered_json out = {{"profile", result.index + 1},
                                      {"profileName", result.profileName}};
        // With --json the switch is still reported when applying failed, only without "applied".
        if (status == 0) {
            out["applied"] = applied;
        }
        std::printf("%s\n",
                    out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    } else {
        std::printf("Switched to profile %d (%s)%s.\n", result.index + 1,
                    result.profileName.c_str(),
                    status == 0 ? " and applied it to the mouse" : ", but did not apply it");
    }
    // Once the switch has been made, the exit code is the result of applying it.
    return status;
}

}  // namespace ventrio::cli
