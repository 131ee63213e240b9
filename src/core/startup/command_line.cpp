/*
 * Classifies what a start is asked to do and builds the help and version texts shared by the
 * project's programs.
 */
#include "core/startup/command_line.h"

#include <algorithm>

namespace tevano {

CommandLineRequest ClassifyCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) return CommandLineRequest::Run;
    const std::string& first = args.front();
    // Only the first argument is checked, so "-h" after another argument is left to the program.
    if (first == "-h" || first == "--help") return CommandLineRequest::Help;
    if (first == "-V" || first == "--version") return CommandLineRequest::Version;
    return CommandLineRequest::Run;
}

std::string FormatHelp(const ProgramHelp& help) {
    std::string text = "Usage: " + help.usage + "\n" + help.summary + "\n";
    if (!help.options.empty()) {
        size_t width = 0;
        // The widest names set the column, and each description starts two spaces after it.
        // Example: "-h, --help" (10 chars) and "-V, --version" (13) get 5 and 2 spaces of padding.
        for (const OptionHelp& option : help.options) width = std::max(width, option.names.size());
        text += "\nOptions:\n";
        for (const OptionHelp& option : help.options) {
            text += "  " + option.names + std::string(width - option.names.size() + 2, ' ') +
                    option.description + "\n";
        }
    }
    // Details get a blank line before them; empty details add nothing.
    if (!help.details.empty()) text += "\n" + help.details + "\n";
    return text;
}

std::string FormatVersion(const std::string& program, const std::string& version,
                          const std::string& what) {
    return program + " " + version + "\n" + what + "\n";
}

std::vector<OptionHelp> StandardOptions() {
    return {{"-h, --help", "show this help and exit"},
            {"-V, --version", "show the version and exit"}};
}

}  // namespace tevano
