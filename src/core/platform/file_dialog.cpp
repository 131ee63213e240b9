/*
 * Turns a filter text into FileFilter entries: Split cuts it at '|' into alternating names and
 * pattern lists, and each list is cut again at ';'.
 */
#include "core/platform/file_dialog.h"

namespace tevano {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(const std::string& text) {
    const std::vector<std::string> fields = Split(text, '|');
    std::vector<FileFilter> filters;
    // The i + 1 test drops a trailing name that has no pattern field, so
    // "Video|*.mp4;;*.avi|Audio" gives only Video, with two patterns.
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        FileFilter f{fields[i], {}};
        for (std::string& p : Split(fields[i + 1], ';')) {
            if (!p.empty()) f.patterns.push_back(std::move(p));
        }
        if (!f.patterns.empty()) filters.push_back(std::move(f));
    }
    return filters;
}

}  // namespace tevano
