#pragma once

#include <string>
#include <vector>

namespace tevano {

// What a program start is asked to do. Only the first argument can be an option: the rest of a
// command line may be a path that the shell split at its spaces.
enum class CommandLineRequest { Run, Help, Version };

// args: the arguments after the program's name. "-h"/"--help" and "-V"/"--version" as the first
// argument ask for the help or the version; anything else is left to the program.
CommandLineRequest ClassifyCommandLine(const std::vector<std::string>& args);

struct OptionHelp {
    std::string names;        // "-h, --help"
    std::string description;  // one line
};

struct ProgramHelp {
    std::string usage;    // after "Usage: ", e.g. "tevano [FILE-OR-ADDRESS]"
    std::string summary;  // what the program is, one paragraph
    std::vector<OptionHelp> options;
    std::string details;  // further paragraphs, "" for none
};

// The --help text of every program of this project, in one layout: usage, summary, the options in
// an aligned table, details. Ends with a newline.
std::string FormatHelp(const ProgramHelp& help);

// The --version text: "NAME VERSION" and a line of what it is.
std::string FormatVersion(const std::string& program, const std::string& version,
                          const std::string& what);

// The two options that every program of this project understands.
std::vector<OptionHelp> StandardOptions();

}  // namespace tevano
