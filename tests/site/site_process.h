#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "site_launcher.h"

// The site on a temporary data folder whose media/ is the shared sample media; it throws when
// the site does not come up, so that a suite stops at once.
class SiteProcess : public SiteLauncher {
public:
    explicit SiteProcess(bool test_control = true) {
        char pattern[] = "/tmp/tevano-site-test-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        m_dir = pattern;
        std::filesystem::create_directory_symlink(
            std::filesystem::path(TEVANO_SAMPLE_DIR) / "media", m_dir / "media");
        Run(test_control);
    }
    // Started again on the data folder of an earlier, stopped run (which keeps the folder).
    explicit SiteProcess(SiteProcess& earlier) : m_dir(earlier.m_dir) {
        earlier.Stop();
        earlier.m_owns_dir = false;
        Run(true);
    }
    ~SiteProcess() {
        Stop();
        std::error_code ec;
        if (m_owns_dir) std::filesystem::remove_all(m_dir, ec);
    }

    const std::filesystem::path& DataDir() const { return m_dir; }

private:
    void Run(bool test_control) {
        if (!Start(m_dir.string(), test_control)) {
            throw std::runtime_error("tevano-site did not start");
        }
    }

    std::filesystem::path m_dir;
    bool m_owns_dir = true;
};
