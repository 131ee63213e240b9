#include "startup/libmpv_check.h"

#include <dlfcn.h>

tevano::PlayerCheck::Outcome LibmpvCheck::Check(const std::string& app_path) {
    if (void* h = dlopen("libmpv.so.2", RTLD_NOW | RTLD_GLOBAL)) {
        dlclose(h);
        return Outcome::Present;
    }
    const std::string bundled = app_path + "/Qvod/libmpv.so.2";
    // The bundled copy stays loaded: the player uses it from now on.
    if (dlopen(bundled.c_str(), RTLD_NOW | RTLD_GLOBAL)) return Outcome::Bundled;
    return Outcome::Missing;
}
