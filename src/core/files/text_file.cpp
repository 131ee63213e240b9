/*
 * Reads the program's own small files whole, up to a size bound, and reports every failure except
 * a missing file. It also tests paths for folders and regular files, and splits text into lines.
 */
#include "core/files/text_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include "core/files/file_problems.h"

namespace tevano {

std::optional<std::string> ReadFileBytes(const std::string& path) {
    struct stat info {};
    if (path.empty()) return std::nullopt;
    if (::stat(path.c_str(), &info) != 0) {
        // Missing is the usual case of an optional file, not a fault.
        if (errno != ENOENT && errno != ENOTDIR) {
            ReportFileProblem(FileProblem::Unreadable, path, errno);
        }
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        // A folder is reported with EISDIR; any other kind, such as a device or pipe, is reported
        // with no reason.
        ReportFileProblem(FileProblem::Unreadable, path, S_ISDIR(info.st_mode) ? EISDIR : 0);
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(info.st_size) > kMaxFileBytes) {
        ReportFileProblem(FileProblem::TooLarge, path);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ReportFileProblem(FileProblem::Unreadable, path, errno);
        return std::nullopt;
    }
    // Read to its end, in case it grew since its size was taken, but never past the bound.
    std::string content;
    size_t got = 0;
    // The first read asks for one byte more than the known size, which catches a file that has
    // grown. Later rounds read 64 KiB each.
    size_t want = static_cast<size_t>(info.st_size) + 1;
    // The loop stops at end of file, or once more than kMaxFileBytes bytes are held.
    while (in && got <= kMaxFileBytes) {
        content.resize(got + want);
        in.read(content.data() + got, static_cast<std::streamsize>(want));
        got += static_cast<size_t>(in.gcount());
        want = 64 << 10;
    }
    content.resize(got);
    // Reaching the end sets only eof and fail, which are expected here; bad() marks a real read
    // error.
    if (in.bad()) {
        ReportFileProblem(FileProblem::Unreadable, path, errno);
        return std::nullopt;
    }
    if (content.size() > kMaxFileBytes) {
        ReportFileProblem(FileProblem::TooLarge, path);
        return std::nullopt;
    }
    return content;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        size_t stop = end;
        // Only a CR directly before the LF is dropped; a CR anywhere else stays in the line.
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.emplace_back(text.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace tevano
