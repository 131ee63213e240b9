// The service's update manifest: elements, the promotion switches' numbers, the version test.
#include <cstdint>
#include <string>

#include "core/promo/manifest_number.h"
#include "core/update/manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto manifest = tevano::ParseManifest(text)) {
        for (size_t i = 0; i < 5; ++i) tevano::EqualsOne(manifest->Element(i));
        tevano::OffersUpdate(tevano::WithoutLineBreaks(manifest->Element(4).value_or("")));
    }
    tevano::ManifestNumber(text);
    return 0;
}
