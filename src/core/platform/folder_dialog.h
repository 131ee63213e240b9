#pragma once

#include <string>

namespace tevano {

// The desktop's modal folder dialog. The call returns when the user has chosen.
class FolderDialog {
public:
    virtual ~FolderDialog() = default;

    // The chosen folder; "" when the dialog was cancelled. `initial` is preselected when it is
    // not empty.
    virtual std::string ChooseFolder(const std::string& initial, const std::string& title) = 0;
};

// The folder the user chose starting from `initial`; "" when cancelled or without a dialog. An
// empty title is "请选择文件夹".
std::string BrowseForFolder(FolderDialog* dialog, const std::string& initial,
                            const std::string& title);

}  // namespace tevano
