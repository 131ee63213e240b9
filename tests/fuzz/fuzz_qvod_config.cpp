// The download engine's configuration files as any content: the folder is read and rewritten
// without crash, and a written folder reads back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_file.h"
#include "core/settings/qvod_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first half is QvodCfg.ini, the rest QvodPlayer.xml.
    WriteInput("QvodCfg.ini", data, size / 2);
    WriteInput("QvodPlayer.xml", data + size / 2, size - size / 2);
    const std::string folder = FuzzFolder() + "/";
    tevano::ReadDownloadFolder(folder);
    const std::string text(reinterpret_cast<const char*>(data), size);
    tevano::TextBetween(text, "Path=\"", "\"");
    if (tevano::WriteDownloadFolder(folder, "/home/u/Q/") &&
        tevano::ReadDownloadFolder(folder) != "/home/u/Q/") {
        std::abort();
    }
    return 0;
}
