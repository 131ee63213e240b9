#pragma once

#include <mpv/client.h>
#include <mpv/render_gl.h>

#include <memory>
#include <string>
#include <vector>

namespace tevano::app {

// Every libmpv function the player calls. The program does not link libmpv: it opens it at run
// time, so that a machine without it can still start and be told what to install.
#define TEVANO_MPV_FUNCTIONS(X)               \
    X(mpv_client_api_version)                 \
    X(mpv_create)                             \
    X(mpv_initialize)                         \
    X(mpv_terminate_destroy)                  \
    X(mpv_set_option)                         \
    X(mpv_set_option_string)                  \
    X(mpv_set_property_string)                \
    X(mpv_set_property_async)                 \
    X(mpv_get_property)                       \
    X(mpv_get_property_async)                 \
    X(mpv_free_node_contents)                 \
    X(mpv_command_async)                      \
    X(mpv_observe_property)                   \
    X(mpv_request_log_messages)               \
    X(mpv_hook_add)                           \
    X(mpv_hook_continue)                      \
    X(mpv_wait_event)                         \
    X(mpv_set_wakeup_callback)                \
    X(mpv_error_string)                       \
    X(mpv_render_context_create)              \
    X(mpv_render_context_set_update_callback) \
    X(mpv_render_context_render)              \
    X(mpv_render_context_update)              \
    X(mpv_render_context_free)

// One opened copy of libmpv with its functions resolved. The player uses one copy for the whole
// process: the one the start-up check chose, or else the system's, opened on first use.
class MpvLibrary {
public:
    struct Functions {
#define TEVANO_MPV_MEMBER(name) decltype(&::name) name = nullptr;
        TEVANO_MPV_FUNCTIONS(TEVANO_MPV_MEMBER)
#undef TEVANO_MPV_MEMBER
    };

    // The names the system's copy goes by, the one the program was built against first.
    static std::vector<std::string> SystemNames();

    // Opens `file` (a bare name for the system's search path, or a path) and resolves every
    // function. nullptr when it does not open, lacks a function or is too old; `error` says why.
    static std::unique_ptr<MpvLibrary> Open(const std::string& file, std::string* error);

    // Makes `library` the process's copy unless one is in use already; returns the one in use.
    static const MpvLibrary* Adopt(std::unique_ptr<MpvLibrary> library);

    // The process's copy; with none adopted, the first of SystemNames() that opens. nullptr when
    // none does (the reason is logged once).
    static const MpvLibrary* InUse();

    ~MpvLibrary();
    MpvLibrary(const MpvLibrary&) = delete;
    MpvLibrary& operator=(const MpvLibrary&) = delete;

    const Functions& functions() const { return m_functions; }
    // The file the functions were found in, as the dynamic loader resolved it.
    std::string path() const;

private:
    explicit MpvLibrary(void* handle) : m_handle(handle) {}

    void* m_handle;
    Functions m_functions;
};

}  // namespace tevano::app
