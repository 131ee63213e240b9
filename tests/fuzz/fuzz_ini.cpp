// The settings reader and writer over any file content: no crash, no hang, and a written value
// reads back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_file.h"
#include "core/settings/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = WriteInput("config.dll", data, size);
    for (const char* section : {"S_q", "user", "Site", "["}) {
        for (const char* key : {"quit", "Name", "base", ""}) tevano::ReadIni(file, section, key, "d");
    }
    if (tevano::WriteIni(file, "S_q", "h_w", "14750") &&
        tevano::ReadIni(file, "S_q", "h_w", "") != "14750") {
        std::abort();
    }
    return 0;
}
