#pragma once

#include <string>
#include <string_view>

namespace tevano {

// The player's download folder, kept in its own two files in the player's program folder
// (folder ends in "/"): key defaultsavepath of section NBQVODTERMINAL in "QvodCfg.ini", and the
// first double-quoted Defaultsavepath attribute in "QvodPlayer.xml" (read as plain text).

// The INI value when it is set, else the XML attribute, else DefaultDownloadFolder(). An unknown
// player folder ("" or "0") gives the default.
std::string ReadDownloadFolder(const std::string& folder);

// Stores path in both files: every XML attribute holding the old folder gets the new one (the
// rest of the file byte for byte), and the INI key is set, creating the INI file when needed.
// Does nothing for an unknown player folder or an empty path, nor for a path with a double quote
// or a line break, which would break the XML attribute or the INI line; returns whether the
// INI value was stored.
bool WriteDownloadFolder(const std::string& folder, const std::string& path);

// The text between the first start mark and the next end mark after it; "" when either is
// missing.
std::string TextBetween(std::string_view text, std::string_view start_mark,
                        std::string_view end_mark);

// $HOME + "/Media/".
std::string DefaultDownloadFolder();

}  // namespace tevano
