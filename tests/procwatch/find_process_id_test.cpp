/*
 * Tests FindProcessId over a made-up process folder and over the real /proc. A process's name
 * comes from its executable link when there is one, and only otherwise from argv[0]. The function
 * must return the first numeric id whose name contains the text, matching case exactly, and skip
 * non-numeric folders. It returns 0 when nothing matches or the folder is missing.
 */
#include "core/procwatch/find_process_id.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "temp_folder.h"

using tevano::FindProcessId;

namespace {

// A process table with an executable link, a readable argv[0], or neither.
void AddProcess(const TempFolder& root, const std::string& id, const std::string& exe,
                const std::string& cmdline) {
    const std::string dir = root.File(id);
    std::filesystem::create_directory(dir);
    if (!exe.empty()) std::filesystem::create_symlink(exe, dir + "/exe");
    if (!cmdline.empty()) root.Write(id + "/cmdline", cmdline);
}

}  // namespace

TEST(FindProcessId, FirstByIdWhoseNameContainsTheText) {
    TempFolder proc;
    AddProcess(proc, "900", "/opt/qvod/QvodTerminal.exe", "");
    // The explicit length 29 keeps the NUL separators of the argv list: 25 characters of path, a
    // NUL, "-d" and a final NUL. Built from the literal alone, the string would stop at the first
    // NUL.
    AddProcess(proc, "35", "", std::string("/usr/bin/QvodTerminal.exe\0-d\0", 29));
    AddProcess(proc, "120", "/opt/qvod/qvodterminal.exe", "");
    // With neither a link nor an argv, this entry has no name and can never match.
    AddProcess(proc, "7", "", "");
    // A non-numeric folder is skipped even though its executable matches.
    AddProcess(proc, "self", "/usr/bin/QvodTerminal.exe", "");
    // Id 12 is lower than 35, so it would win if argv[0] were consulted while an exe link exists.
    AddProcess(proc, "12", "/opt/bin/other", "QvodTerminal.exe");  // the executable decides

    EXPECT_EQ(FindProcessId("QvodTerminal.exe", proc.path()), 35u);
    EXPECT_EQ(FindProcessId("Terminal", proc.path()), 35u);
    EXPECT_EQ(FindProcessId("qvodterminal", proc.path()), 120u);
    EXPECT_EQ(FindProcessId("QvodPlayer.exe", proc.path()), 0u);
    EXPECT_EQ(FindProcessId("x", proc.path() + "/missing"), 0u);
}

TEST(FindProcessId, FindsThisProgramInTheRealTable) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    const uint32_t found = FindProcessId(self);
    ASSERT_NE(found, 0u);
    EXPECT_EQ(tevano::ProcessName("/proc/" + std::to_string(found)), self);
    // The test program's own process matches its name. The first match by id can therefore never
    // be greater than getpid().
    EXPECT_LE(found, static_cast<uint32_t>(::getpid()));
}
