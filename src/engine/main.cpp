// QvodTerminal.exe: the background download engine. No window; it reads its download folder
// from QvodCfg.ini beside it, takes orders on a loopback port whose token it keeps in a file
// only its user may read, and ends on SIGTERM after storing every item's resume data.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <thread>

#include "core/engine/engine_endpoint.h"
#include "core/settings/ini_file.h"
#include "core/settings/qvod_config.h"
#include "engine/control_server.h"
#include "engine/metadata_fetch.h"
#include "engine/swarm_session.h"

namespace fs = std::filesystem;
using namespace tevano;

namespace {

constexpr const char* kSection = "NBQVODTERMINAL";

std::string RandomToken() {
    std::random_device random;
    std::string token;
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) token += digits[random() & 15];
    return token;
}

// Writes the endpoint file readable by its user only, replacing the old one in one step.
bool WriteEndpoint(const std::string& folder, const EngineEndpoint& endpoint) {
    const std::string file = EndpointFileOf(folder);
    const std::string temporary = file + ".new";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string text = FormatEngineEndpoint(endpoint);
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written && ::rename(temporary.c_str(), file.c_str()) == 0;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::printf("Usage: QvodTerminal.exe\nThe download engine of Tevano; the program starts it.\n");
        return 0;
    }
    std::error_code error;
    const std::string own = fs::read_symlink("/proc/self/exe", error).parent_path().string() + "/";
    if (error) return 1;
    const std::string folder = EngineDataFolder(own);
    fs::create_directories(folder, error);

    // One engine per program folder: a second one leaves at once.
    const int lock = ::open((folder + "QvodTerminal.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) return 0;

    // Signals are taken by one thread of their own, so the others are never interrupted.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stopSignals, s);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    const std::string ini = folder + "QvodCfg.ini";
    engine::SessionOptions options;
    options.downloadFolder = ReadDownloadFolder(folder);
    if (options.downloadFolder.empty() || options.downloadFolder.back() != '/') {
        options.downloadFolder += '/';
    }
    options.resumeFolder = folder + "QvodResume/";
    const std::string listen = ReadIni(ini, kSection, "listen", "");
    if (!listen.empty()) options.listen = listen;
    options.trackers = Words(ReadIni(ini, kSection, "trackers", ""));
    options.localDiscovery = ReadIni(ini, kSection, "discovery", "1") != "0";
    fs::create_directories(options.downloadFolder, error);
    fs::create_directories(options.resumeFolder, error);
    fs::permissions(options.resumeFolder, fs::perms::owner_all, error);

    engine::SwarmSession session(options);
    session.fetchMetadata = engine::FetchMetadata;
    const std::string token = RandomToken();
    engine::ControlServer server(session, token);
    const int port = server.Bind();
    if (port == 0 || !WriteEndpoint(folder, {port, token})) return 1;

    std::thread stopper([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        session.CloseReads();
        server.Stop();
    });
    server.Listen();
    ::unlink(EndpointFileOf(folder).c_str());
    session.SaveAll();
    // The stopper waits for a signal that may never come once the server stopped by itself.
    stopper.detach();
    return 0;
}
