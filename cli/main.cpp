// ventrioctl: the command-line companion of the mouse utility, on the same core as the program.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"

#ifdef _WIN32
#include "platform/win/wide_text.h"
#endif

namespace {

// `name` must match the first argument exactly; `run` receives only the arguments after it, and
// `usage` is printed as one entry of the help.
struct Command {
    const char* name;
    int (*run)(const std::vector<std::string>& args);
    const char* usage;
};

// The usage lines are printed in this table's order.
const Command kCommands[] = {
    {"show", ventrio::cli::RunShow,
     "show [--dir DIR] [--json] [--trace]   the configuration start-up would load from DIR"},
    {"button-table", ventrio::cli::RunButtonTable,
     "button-table FILE [--json]            the device button table of a configuration file"},
    {"encode-macros", ventrio::cli::RunEncodeMacros,
     "encode-macros [--dir DIR] [--json]    the macro manager's blocks for DIR's macro store"},
    {"apply", ventrio::cli::RunApply,
     "apply [--dir DIR] --sim STATE|--device [--json] [--trace] [--real-time]\n"
     "        applies the configuration of DIR to the simulated mouse kept in STATE (created\n"
     "        from the factory state when missing, written back afterwards) or to the mouse"},
    {"sim-dump", ventrio::cli::RunSimDump,
     "sim-dump STATE   the simulated mouse's memory as JSON (the factory state when STATE\n"
     "        does not exist)"},
    {"export", ventrio::cli::RunExport,
     "export [--dir DIR] [--profile N] [--out FILE]\n"
     "        profile N (1 to 6; the current one by default) as a JSON document"},
    {"import", ventrio::cli::RunImport,
     "import FILE [--dir DIR] [--profile N] [--json]\n"
     "        writes profile N's files from a document of export (FILE - reads standard input)"},
    {"set", ventrio::cli::RunSet,
     "set [--dir DIR] [--profile N] [--json] KEY=VALUE...\n"
     "        changes named settings of profile N, all or none: polling=125|250|500|1000,\n"
     "        dpi.stage<1-7>=50..10800, dpi.stage<N>.enabled=on|off, dpi.stage<N>.colour=#RRGGBB,\n"
     "        lighting=standard|respiration|neon[:1-6], angle-snapping=on|off, axis.x=1..11,\n"
     "        axis.y=1..11, button<1-7>=FUNCTION (click, dpi+, mute, copy, key:F1,\n"
     "        macro:NAME[:once|until-any-key|while-held], ...)"},
    {"switch", ventrio::cli::RunSwitch,
     "switch [--dir DIR] [--json] N [--sim STATE|--device]\n"
     "        makes profile N current and, with --sim or --device, applies it to the mouse"},
};

// Help that was asked for goes to standard output and exits with 0; usage printed after a mistake
// goes to standard error and exits with 2.
int PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: ventrioctl COMMAND [OPTIONS]\n"
                 "       ventrioctl --version\n\ncommands:\n");
    for (const Command& command : kCommands) {
        std::fprintf(out, "  %s\n", command.usage);
    }
    return out == stdout ? 0 : 2;
}

int Run(const std::vector<std::string>& argv) {
    // argv[0] is the program itself, so fewer than two entries means no command was given.
    if (argv.size() < 2) {
        return PrintUsage(stderr);
    }
    const std::string& name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        return PrintUsage(stdout);
    }
    if (name == "--version") {
        // VENTRIO_VERSION must be defined when this file is compiled.
        std::printf("ventrioctl %s\n", VENTRIO_VERSION);
        return 0;
    }
    // The command receives neither the program name nor its own name.
    const std::vector<std::string> args(argv.begin() + 2, argv.end());
    for (const Command& command : kCommands) {
        if (name == command.name) {
            return command.run(args);
        }
    }
    // An unknown command is named first, and the full usage follows on standard error with exit
    // code 2.
    std::fprintf(stderr, "ventrioctl: unknown command %s\n", name.c_str());
    return PrintUsage(stderr);
}

}  // namespace

#ifdef _WIN32
// The wide entry point: narrow arguments would pass through the ANSI code page and lose text.
int wmain(int argc, wchar_t** argv) {
    // argv[0] is narrowed too, so argv[1] is the command here just as it is in main.
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        args.push_back(ventrio::Narrow(argv[i]));
    }
    return Run(args);
}
#else
int main(int argc, char** argv) {
    return Run(std::vector<std::string>(argv, argv + argc));
}
#endif
