// A library with every function the player resolves, reporting another client API version, so
// the loader's version gate is tried without an old or a future libmpv at hand. Every function
// but the version is an alias of it: the loader only calls the version.
#include "app/playback/mpv_library.h"

using namespace tevano::app;

extern "C" unsigned long mpv_client_api_version() { return TEVANO_FAKE_MPV_API; }

#define TEVANO_FAKE_ALIAS(name)                                                      \
    __asm__(".ifnc " #name ",mpv_client_api_version\n.globl " #name "\n.type " #name \
            ",@function\n.set " #name ",mpv_client_api_version\n.endif");
TEVANO_MPV_FUNCTIONS(TEVANO_FAKE_ALIAS)
