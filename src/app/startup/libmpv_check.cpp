/*
 * Tries each system name in turn and then the copy under "Qvod" in the program folder; the first
 * that opens is adopted, and the outcome tells which kind it was. Every refused candidate's error
 * is appended to m_reasons, which each Check clears first.
 */
#include "app/startup/libmpv_check.h"

#include <QtDebug>
#include <utility>

#include "app/playback/mpv_library.h"

namespace tevano::app {

std::vector<std::string> LibmpvCheck::MpvSystemNames() { return MpvLibrary::SystemNames(); }

LibmpvCheck::LibmpvCheck(std::vector<std::string> system_names)
    : m_systemNames(std::move(system_names)) {}

tevano::PlayerCheck::Outcome LibmpvCheck::Check(const std::string& app_path) {
    m_reasons.clear();
    auto refused = [this](const std::string& error) {
        // Two refusals "a" and "b" leave "a\nb": the first gets no leading newline.
        m_reasons += (m_reasons.empty() ? "" : "\n") + error;
    };
    std::string error;
    for (const std::string& name : m_systemNames) {
        if (auto library = MpvLibrary::Open(name, &error)) {
            MpvLibrary::Adopt(std::move(library));
            // The first system name that opens ends the search; later names are never tried.
            return Outcome::Present;
        }
        refused(error);
    }
    if (auto library = MpvLibrary::Open(app_path + "/Qvod/libmpv.so.2", &error)) {
        MpvLibrary::Adopt(std::move(library));
        return Outcome::Bundled;
    }
    refused(error);
    qWarning("player: no usable libmpv:\n%s", m_reasons.c_str());
    return Outcome::Missing;
}

}  // namespace tevano::app
