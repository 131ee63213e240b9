#pragma once

#include <string>
#include <vector>

namespace tevano {

// One entry of a file dialog's type list: its name and the name patterns it shows.
struct FileFilter {
    std::string name;
    std::vector<std::string> patterns;

    bool operator==(const FileFilter&) const = default;
};

// The desktop's modal file-open dialog. The call returns when the user has chosen.
class FileDialog {
public:
    virtual ~FileDialog() = default;

    // The chosen file's full path; "" when the dialog was cancelled or failed.
    virtual std::string OpenFile(const std::string& title,
                                 const std::vector<FileFilter>& filters) = 0;
};

// The filters of a filter text in the form "name|pattern;pattern|name|pattern". A name without
// patterns is dropped, and so are empty patterns.
std::vector<FileFilter> ParseFileFilter(const std::string& text);

}  // namespace tevano
