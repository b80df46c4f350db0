// ventrioctl show: the configuration that start-up would load from a folder.
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/profile_loading.h"
#include "assign/button_catalogue.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "config/config_files.h"
#include "macro/macro_encoder.h"
#include "platform/files.h"
#include "platform/hex.h"
#include "platform/trace.h"
#include "text/localisation.h"

namespace ventrio::cli {
namespace {

// Gives the JSON file fields their values: null for a path never chosen, otherwise only the file
// name, so the folder never appears in the output.
nlohmann::json FileNameOrNull(const std::filesystem::path& path) {
    if (path.empty()) {
        return nullptr;
    }
    return PathToUtf8(path.filename());
}

// What the load did to the macro area; set only when the load reached the rebuild.
struct MacroRebuild {
    // Stays false when the load never called the rebuilder, which the summary reports as no
    // profile having been loaded.
    bool ran = false;
    bool storeFound = false;
    // One report per macro the store lists; the printout numbers them from 1 in this order.
    std::vector<MacroEncodingReport> reports;
};

// Tells the outcomes apart in a fixed order: no rebuild, then a rebuild without a store file, then
// a store without macros. Only after those does it list each macro with its line count and encoded
// size.
void PrintMacros(const MacroRebuild& rebuild) {
    if (!rebuild.ran) {
        std::printf("Macros: not rebuilt, no profile was loaded\n");
        return;
    }
    if (!rebuild.storeFound) {
        std::printf(
            "Macros: no macro store; the macro area is as the configuration file holds it\n");
        return;
    }
    if (rebuild.reports.empty()) {
        std::printf("Macros: the macro store lists none\n");
        return;
    }
    std::printf("Macros (%zu in the macro store):\n", rebuild.reports.size());
    for (size_t n = 0; n < rebuild.reports.size(); ++n) {
        const MacroEncodingReport& report = rebuild.reports[n];
        std::printf("  Macro %zu  %-20s %3zu lines  ", n + 1, ("\"" + report.name + "\"").c_str(),
                    report.lineCount);
        // A macro past the slot count gets no bytes in the record, so no size is printed for it.
        if (!report.encoded) {
            std::printf("not sent: only %zu macros have a slot\n", kMacroBlockCount);
        } else if (report.encoding.Cut()) {
            std::printf("%3zu bytes (cut: needs %zu)\n", report.encoding.bytesWritten,
                        report.encoding.bytesNeeded);
        } else {
            std::printf("%3zu bytes\n", report.encoding.bytesWritten);
        }
    }
}

void PrintSummary(const ConfigState& state, const Localisation& localisation,
                  const MacroRebuild& macros) {
    const ConfigRecord& r = state.working;
    std::printf(
        "Profile %d: %s, %s; language \"%s\"\n", state.ProfileIndex,
        state.configFile.empty() ? "no configuration file"
                                 : PathToUtf8(state.configFile.filename()).c_str(),
        state.labelFile.empty() ? "no label file" : PathToUtf8(state.labelFile.filename()).c_str(),
        localisation.code.c_str());
    std::printf("DPI stages:\n");
    for (size_t stage = 1; stage <= kStageCount; ++stage) {
        const size_t colour = rec::StageColour(stage);
        // Each stage's resolution byte counts steps of 50 DPI, so 32 prints 1600. Its colour is
        // three consecutive bytes printed as #RRGGBB.
        std::printf("  %zu  %5d DPI  %-8s colour #%02X%02X%02X\n", stage,
                    r[rec::StageResolution(stage)] * 50,
                    r[rec::StageEnabled(stage)] != 0 ? "enabled" : "skipped", r[colour],
                    r[colour + 1], r[colour + 2]);
    }
    // A divisor byte of 0 is shown as 2, giving 500 Hz. Any other value divides 1000, so 1 gives
    // 1000 Hz and 8 gives 125 Hz.
    const int divisor = r[rec::kPollingDivisor] == 0 ? 2 : r[rec::kPollingDivisor];
    std::printf("Polling rate: %d Hz\n", 1000 / divisor);
    std::printf("Lighting: mode %d, levels %d %d %d\n", r[rec::kLightingMode],
                r[rec::kLightingLevel], r[rec::kLightingLevel + 1], r[rec::kLightingLevel + 2]);
    std::printf("Axis sensitivity: X %d, Y %d\n", r[rec::kXSensitivity], r[rec::kYSensitivity]);
    std::printf("Angle snapping: %s\n", r[rec::kAngleSnap] != 0 ? "on" : "off");
    // Enhanced precision counts as on only for exactly 1, and a nonzero page-scroll byte overrides
    // the line count, the same way PointerSettingsFromRecord reads them.
    std::printf("Windows pointer: speed level %d, enhanced precision %s, double-click level %d, ",
                r[rec::kPointerSpeed], r[rec::kEnhancePrecision] == 1 ? "on" : "off",
                r[rec::kDoubleClickSpeed]);
    if (r[rec::kPageScroll] != 0) {
        std::printf("wheel one screen\n");
    } else {
        std::printf("wheel %d lines\n", r[rec::kScrollLines]);
    }
    std::printf("Buttons:\n");
    for (size_t i = 0; i < kButtonCount; ++i) {
        // The hex column is the action word the record encodes for this button, with a space
        // between bytes. The label is quoted before padding, so the quotes count toward the
        // 26-character width.
        const ActionWord word = EncodeButtonAction(r, i);
        std::printf(
            "  Button %zu  %-26s %-20s %s\n", i + 1, ("\"" + state.labels[i] + "\"").c_str(),
            FunctionName(r[rec::kButtonFunction + i]).c_str(), HexString(word, " ").c_str());
    }
    PrintMacros(macros);
}

}  // namespace

int RunShow(const std::vector<std::string>& args) {
    // --json and --trace are passed in the first set and --dir in the second. Any parse error or
    // positional argument ends with a usage error before anything is loaded.
    const ParsedArguments parsed = ParseArguments(args, {"--json", "--trace"}, {"--dir"});
    if (!parsed.error.empty()) {
        return UsageError(parsed.error);
    }
    if (!parsed.positionals.empty()) {
        return UsageError("show takes no argument " + parsed.positionals.front());
    }
    const auto dataFolder = DataFolder(parsed);
    if (!dataFolder) {
        // Exit status 2 with no usage message from this function when the arguments yield no data
        // folder.
        return 2;
    }
    const std::filesystem::path& folder = *dataFolder;
    // Tracing is switched on before the load, so the load's own trace lines reach standard error.
    TraceToStandardErrorIfAsked(parsed);

    ConfigState state;
    // The rebuilder given here is replaced below, before any load runs.
    ConfigFiles files(state, folder, RebuildMacroAreaFromStore);
    Localisation localisation;
    // The program's own rebuild, watched so that the summary can tell what it did.
    MacroRebuild macros;
    // This must be set before LoadProfileAtStartup. It captures macros by reference, which
    // outlives files in this function. Each call overwrites all three fields, so only the last
    // rebuild is reported.
    files.SetMacroAreaRebuilder([&macros](ConfigRecord& record, const std::filesystem::path& path) {
        const MacroStore store(path);
        macros.ran = true;
        macros.storeFound = store.Exists();
        macros.reports = EncodeMacroStore(record, store);
    });
    LoadProfileAtStartup(files, state, localisation);

    // The JSON carries the raw record as one hex string instead of the decoded summary, and it
    // holds no macro information.
    if (parsed.flags.contains("--json")) {
        nlohmann::json out;
        out["profileIndex"] = state.ProfileIndex;
        out["configFile"] = FileNameOrNull(state.configFile);
        out["labelFile"] = FileNameOrNull(state.labelFile);
        out["language"] = localisation.code;
        out["labels"] = state.labels;
        out["record"] = HexString(state.working.bytes);
        // Indent of 2 and non-ASCII text kept as is. Invalid UTF-8 in labels or names is replaced
        // instead of throwing.
        std::printf("%s\n",
                    out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    } else {
        PrintSummary(state, localisation, macros);
    }
    // Status 0 whatever the load found; a configuration file that was never chosen shows in the
    // output, not in the status.
    return 0;
}

}  // namespace ventrio::cli
