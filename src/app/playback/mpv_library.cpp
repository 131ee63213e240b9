#include "app/playback/mpv_library.h"

#include <dlfcn.h>

#include <QtDebug>
#include <mutex>

namespace tevano::app {

namespace {

// The player needs the playlist entry ids of load replies and file events (client API 1.108);
// a newer major version may have changed what the functions take.
constexpr unsigned long kOldestApi = MPV_MAKE_VERSION(1, 108);
constexpr unsigned long kNewestMajor = MPV_CLIENT_API_VERSION >> 16;

std::mutex g_mutex;
// Never closed: players may run until the process ends.
MpvLibrary* g_inUse = nullptr;
bool g_systemTried = false;

std::string VersionText(unsigned long version) {
    return std::to_string(version >> 16) + "." + std::to_string(version & 0xffff);
}

}  // namespace

std::vector<std::string> MpvLibrary::SystemNames() {
    return {"libmpv.so.2", "libmpv.so.1", "libmpv.so"};
}

std::unique_ptr<MpvLibrary> MpvLibrary::Open(const std::string& file, std::string* error) {
    // Never unloaded, not even when refused: the engine's threads and its dependencies' global
    // state do not survive an unload, and a second open then costs nothing.
    dlerror();
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* reason = dlerror();
        *error = reason ? reason : file + ": cannot be opened";
        return nullptr;
    }
    std::unique_ptr<MpvLibrary> library(new MpvLibrary(handle));
    Functions& f = library->m_functions;
    std::string missing;
#define TEVANO_MPV_RESOLVE(name)                                       \
    f.name = reinterpret_cast<decltype(f.name)>(dlsym(handle, #name)); \
    if (!f.name) missing += (missing.empty() ? "" : ", ") + std::string(#name);
    TEVANO_MPV_FUNCTIONS(TEVANO_MPV_RESOLVE)
#undef TEVANO_MPV_RESOLVE
    if (!missing.empty()) {
        *error = file + ": not a usable libmpv, it lacks " + missing;
        return nullptr;
    }
    const unsigned long version = f.mpv_client_api_version();
    if (version < kOldestApi || (version >> 16) > kNewestMajor) {
        *error = file + ": libmpv client API " + VersionText(version) + ", the player needs " +
                 VersionText(kOldestApi) + " to " + std::to_string(kNewestMajor) + ".x";
        return nullptr;
    }
    error->clear();
    return library;
}

const MpvLibrary* MpvLibrary::Adopt(std::unique_ptr<MpvLibrary> library) {
    std::lock_guard lock(g_mutex);
    if (!g_inUse) g_inUse = library.release();
    return g_inUse;
}

const MpvLibrary* MpvLibrary::InUse() {
    std::lock_guard lock(g_mutex);
    if (g_inUse || g_systemTried) return g_inUse;
    g_systemTried = true;
    std::string reasons;
    for (const std::string& name : SystemNames()) {
        std::string error;
        if (auto library = Open(name, &error)) {
            g_inUse = library.release();
            return g_inUse;
        }
        reasons += "\n  " + error;
    }
    qWarning("player: no libmpv could be loaded:%s", reasons.c_str());
    return nullptr;
}

MpvLibrary::~MpvLibrary() { dlclose(m_handle); }

std::string MpvLibrary::path() const {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(m_functions.mpv_create), &info) && info.dli_fname)
        return info.dli_fname;
    return {};
}

}  // namespace tevano::app
