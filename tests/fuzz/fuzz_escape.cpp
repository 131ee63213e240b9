// escape/unescape on any bytes: unescape never fails, and escaping valid UTF-8 round-trips.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/lists/escape_text.h"
#include "url_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tevano::UnescapeText(text);
    const std::string escaped = tevano::EscapeText(text);
    if (tevano::site::IsValidUtf8(text) && tevano::UnescapeText(escaped) != text) std::abort();
    return 0;
}
