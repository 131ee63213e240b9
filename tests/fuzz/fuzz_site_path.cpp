// The site's decoding of request paths and queries: any bytes are refused or decoded, and a
// decoded path is valid UTF-8 without NUL, starts with "/" and has no doubled slash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "url_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tevano::site::PercentDecode(text, true);
    tevano::site::ParseQuery(text);
    if (const auto path = tevano::site::NormalizePath(text)) {
        if (path->empty() || path->front() != '/' || path->find("//") != std::string::npos ||
            path->find('\0') != std::string::npos || !tevano::site::IsValidUtf8(*path)) {
            std::abort();
        }
    }
    return 0;
}
