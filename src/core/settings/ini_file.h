#pragma once

#include <string>

namespace tevano {

// The INI settings store. Section and key names match without regard to ASCII letter case; a value
// is the text after the first "=", blanks around it removed, and one pair of enclosing double or
// single quotes removed. Files are UTF-8; CR LF and LF line ends are read, CR LF is written.

// The value of key in section of file: cut at its first NUL and to at most 254 bytes (never
// inside a character); "" for a key line with an empty value; default_value when the file, the
// section or the key is missing, or the file cannot be read.
std::string ReadIni(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& default_value);

// Stores value under key in section: an existing key is replaced in place, a missing key is
// appended to its section, a missing section to the file, a missing file is created. Everything
// else in the file is kept. A value ends at its first line break or NUL, so it cannot add lines.
// Failures (read-only folder, a file that exists but cannot be read) change nothing and are
// reported only by the result.
bool WriteIni(const std::string& file, const std::string& section, const std::string& key,
              const std::string& value);

}  // namespace tevano
