/*
 * Builds the text of --help by handing FormatHelp the usage line, a description, the shared
 * standard options and a note on the argument and the settings folders. Builds the text of
 * --version by handing FormatVersion the name, the version and a one-line summary.
 */
#include "core/startup/program_help.h"

#include "core/startup/command_line.h"

namespace tevano {

std::string TevanoHelp() {
    return FormatHelp({
        "tevano [FILE-OR-ADDRESS]",
        "Tevano, a desktop video box: browse a catalogue of films, series and live TV, and play\n"
        "what you pick.",
        StandardOptions(),
        "FILE-OR-ADDRESS, the absolute path of a media file or an http(s) address, is played at\n"
        "start and added to the list of local files. When Tevano already runs, a new start hands\n"
        "it to the running window and ends.\n"
        "\n"
        "Settings (config.dll) and lists live in $XDG_DATA_HOME/tevano (by default\n"
        "~/.local/share/tevano). A copy that is not installed keeps them in its own folder when\n"
        "that folder is writable.",
    });
}

std::string TevanoVersion(const std::string& version) {
    return FormatVersion("tevano", version, "A desktop video box for Linux.");
}

}  // namespace tevano
