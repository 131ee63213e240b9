/*
 * Writes and reads ustar tar archives: WriteArchive puts each whole file behind a 512-byte header
 * of octal fields and a checksum, and ExtractArchive walks the headers in turn, checking checksum,
 * size, type and name before writing each file under the target folder. Both sides share the
 * header layout, the Checksum rule and the padding of data to whole blocks, so a change to one
 * must be matched in the other.
 */
#include "release_archive.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace tevano::updater {

namespace {

constexpr size_t kBlock = 512;
constexpr size_t kMaxEntries = 10000;

using Block = std::array<char, kBlock>;

// snprintf writes width - 1 zero-padded octal digits and a NUL: 0644 in an 8-byte field becomes
// "0000644" and a NUL.
void PutOctal(char* field, size_t width, std::uint64_t value) {
    // width - 1 digits and a NUL.
    std::snprintf(field, width, "%0*llo", static_cast<int>(width - 1),
                  static_cast<unsigned long long>(value));
}

// Every byte counts as unsigned, and the eight checksum bytes count as spaces (8 × 32 = 256), so
// the sum does not depend on what that field holds.
std::uint64_t Checksum(const Block& header) {
    std::uint64_t sum = 0;
    for (size_t i = 0; i < kBlock; ++i) {
        const bool inField = i >= 148 && i < 156;
        sum += inField ? ' ' : static_cast<unsigned char>(header[i]);
    }
    return sum;
}

// Accepts leading spaces, one or more octal digits, then only spaces or NULs to the field's end:
// "0000644" gives 420. A value of 2^60 or more is refused before it is multiplied by 8, so it
// cannot wrap.
bool ParseOctal(const char* field, size_t width, std::uint64_t& value) {
    value = 0;
    size_t i = 0;
    while (i < width && field[i] == ' ') ++i;
    size_t digits = 0;
    for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i, ++digits) {
        if (value >> 60) return false;
        value = value * 8 + static_cast<std::uint64_t>(field[i] - '0');
    }
    for (; i < width; ++i) {
        if (field[i] != ' ' && field[i] != '\0') return false;
    }
    return digits > 0;
}

// Text up to the first NUL, or all width bytes when there is none, so a name that fills its
// 100-byte field is still read whole.
std::string Field(const char* field, size_t width) {
    return std::string(field, strnlen(field, width));
}

}  // namespace

// After the whole-name checks, each "/"-separated part must be non-empty and neither "." nor "..":
// "bin/tevano" passes, "a//b", "a/" and "a/../b" do not. The loop runs to from == size so a
// trailing "/" yields an empty last part.
bool IsSafeRelativeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    size_t from = 0;
    while (from <= name.size()) {
        size_t end = name.find('/', from);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(from, end - from);
        if (part.empty() || part == "." || part == "..") return false;
        from = end + 1;
    }
    return true;
}

bool WriteArchive(const std::vector<ArchiveFile>& files, const std::filesystem::path& archive) {
    std::ofstream out(archive, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const ArchiveFile& file : files) {
        // A name under 100 bytes leaves at least one zero byte in its field, so Field reads it
        // back exactly.
        if (!IsSafeRelativeName(file.name) || file.name.size() >= 100) return false;
        std::ifstream in(file.source, std::ios::binary);
        if (!in) return false;
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Block header{};
        std::memcpy(header.data(), file.name.data(), file.name.size());
        PutOctal(&header[100], 8, file.executable ? 0755 : 0644);
        PutOctal(&header[108], 8, 0);
        PutOctal(&header[116], 8, 0);
        PutOctal(&header[124], 12, bytes.size());
        PutOctal(&header[136], 12, 0);
        header[156] = '0';
        std::memcpy(&header[257], "ustar", 6);
        std::memcpy(&header[263], "00", 2);
        // The checksum is taken with its own field counted as spaces, then stored as six digits, a
        // NUL and a space.
        PutOctal(&header[148], 7, Checksum(header));
        header[155] = ' ';
        out.write(header.data(), kBlock);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pads data to a whole block: 1000 bytes need 24 more, 1024 need none.
        const size_t pad = (kBlock - bytes.size() % kBlock) % kBlock;
        out.write(Block{}.data(), static_cast<std::streamsize>(pad));
    }
    // Two zero blocks end the archive; ExtractArchive stops at the first.
    out.write(Block{}.data(), kBlock);
    out.write(Block{}.data(), kBlock);
    out.flush();
    return static_cast<bool>(out);
}

std::string ExtractArchive(const std::filesystem::path& archive,
                           const std::filesystem::path& folder, std::vector<std::string>& names) {
    const std::string damaged = "升级包已损坏，没有作任何更改。";
    const std::string unwritable = "无法写入升级文件（磁盘可能已满），没有作任何更改。";
    std::ifstream in(archive, std::ios::binary);
    if (!in) return damaged;
    std::error_code error;
    // At most kMaxEntries + 1 headers are read before the archive counts as damaged.
    for (size_t entries = 0;; ++entries) {
        if (entries > kMaxEntries) return damaged;
        Block header{};
        if (!in.read(header.data(), kBlock)) return damaged;
        if (header == Block{}) return "";  // the end of the archive
        std::uint64_t sum = 0;
        std::uint64_t size = 0;
        if (!ParseOctal(&header[148], 8, sum) || sum != Checksum(header) ||
            !ParseOctal(&header[124], 12, size)) {
            return damaged;
        }
        std::string name = Field(&header[0], 100);
        const std::string prefix = Field(&header[345], 155);
        // A ustar prefix holds the leading folders of a long name and is joined before the name is
        // checked.
        if (std::memcmp(&header[257], "ustar", 5) == 0 && !prefix.empty()) {
            name = prefix + "/" + name;
        }
        const char type = header[156];
        const bool isFolder = type == '5';
        // A folder's name may end in "/", which IsSafeRelativeName refuses, so it is dropped
        // first.
        if (isFolder && !name.empty() && name.back() == '/') name.pop_back();
        if (!IsSafeRelativeName(name)) return damaged;
        // Only '0' and '\0' (regular file) and '5' (folder) are taken; links and every other type
        // refuse the archive.
        if (type != '0' && type != '\0' && !isFolder) return damaged;
        const std::filesystem::path target = folder / name;
        // Folders are created but never added to names, so names lists only files.
        if (isFolder) {
            std::filesystem::create_directories(target, error);
            if (error) return unwritable;
            continue;
        }
        std::uint64_t mode = 0644;
        ParseOctal(&header[100], 8, mode);
        std::filesystem::create_directories(target.parent_path(), error);
        if (error) return unwritable;
        if (std::filesystem::exists(target, error)) return damaged;  // a name given twice
        std::ofstream out(target, std::ios::binary);
        if (!out) return unwritable;
        std::vector<char> buffer(1 << 16);
        std::uint64_t left = size;
        // Copies in 64 KiB chunks; an archive that ends before size bytes counts as damaged, a
        // failed write as unwritable.
        while (left > 0) {
            const size_t chunk = static_cast<size_t>(std::min<std::uint64_t>(left, buffer.size()));
            if (!in.read(buffer.data(), static_cast<std::streamsize>(chunk))) return damaged;
            if (!out.write(buffer.data(), static_cast<std::streamsize>(chunk))) return unwritable;
            left -= chunk;
        }
        out.flush();
        if (!out) return unwritable;
        out.close();
        if (!out) return unwritable;
        // Skips the padding after the data so the next read lands on a header.
        const size_t pad = static_cast<size_t>((kBlock - size % kBlock) % kBlock);
        if (!in.ignore(static_cast<std::streamsize>(pad))) return damaged;
        using P = std::filesystem::perms;
        // Only whether any execute bit is set matters: the file becomes 0755 or 0644.
        const P perms =
            (mode & 0111)
                ? P::owner_all | P::group_read | P::group_exec | P::others_read | P::others_exec
                : P::owner_read | P::owner_write | P::group_read | P::others_read;
        std::filesystem::permissions(target, perms, error);
        names.push_back(name);
    }
}

}  // namespace tevano::updater
