/*
 * Opens the folder dialog with a default title, and treats a missing dialog like a cancel.
 */
#include "core/platform/folder_dialog.h"

namespace tevano {

std::string BrowseForFolder(FolderDialog* dialog, const std::string& initial,
                            const std::string& title) {
    if (!dialog) return "";
    return dialog->ChooseFolder(initial, title.empty() ? "请选择文件夹" : title);
}

}  // namespace tevano
