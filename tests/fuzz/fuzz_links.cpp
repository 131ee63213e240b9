// Link payloads and episode keys as a page may write them, and the service's episode replies.
#include <cstdint>
#include <string>

#include "core/web/episode_request.h"
#include "core/web/link_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* scheme : {"eeqvod://", "eebovod://", "eetvs://", "open://"}) {
        if (tevano::HasScheme(text, scheme)) tevano::SchemePayload(text, scheme, true);
    }
    tevano::PlayDescriptor::Parse(text).Link();
    tevano::EpisodeKey::Parse(text);
    const auto fields = tevano::SplitFields(text, "&&&");
    int n = 0;
    for (size_t i = 0; i < fields.size() && i < 16; ++i) tevano::ParseInt32(tevano::FieldAt(fields, i), n);
    tevano::EpisodeReply::Parse(text);
    tevano::IsZeroNumber(text);
    return 0;
}
