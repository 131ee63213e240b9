#pragma once

#include <string>
#include <string_view>

namespace tevano {

// The HTML page of a list file: one row per record, linked by the record's line number in the
// file ("open://n" plays it, "delk://n" deletes it). For "date_f.dat" a row shows the record's
// field 0, for any other list its field 1, unescaped and cut to width 28. Ends with CR LF.
std::string BuildListPage(std::string_view list_content, std::string_view list_file);

// "f.htm" for "date_f.dat", "c.htm" for any other list file.
std::string PageFileOf(std::string_view list_file);

}  // namespace tevano
