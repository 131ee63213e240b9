#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <thread>

#include "catalogue.h"
#include "site_data.h"
#include "site_help.h"
#include "site_options.h"
#include "site_server.h"
#include "core/startup/command_line.h"

int main(int argc, char** argv) {
    using namespace tevano::site;
    const std::vector<std::string> args(argv + 1, argv + argc);
    switch (tevano::ClassifyCommandLine(args)) {
        case tevano::CommandLineRequest::Help:
            std::fputs(SiteHelp().c_str(), stdout);
            return 0;
        case tevano::CommandLineRequest::Version:
            std::fputs(SiteVersion(TEVANO_VERSION).c_str(), stdout);
            return 0;
        case tevano::CommandLineRequest::Run:
            break;
    }
    std::string error;
    auto options = ParseSiteOptions(args, error);
    if (!options) {
        std::fprintf(stderr,
                     "tevano-site: %s\nusage: tevano-site --port N --data DIR [--listen ADDR] "
                     "[--test-control]\n",
                     error.c_str());
        return 2;
    }
    // A client that hangs up mid-reply must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    // SIGINT and SIGTERM are taken by one thread that stops the server; block them everywhere
    // else, before any worker thread exists.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    try {
        PrepareDataFolder(options->data_dir);
        Catalogue catalogue((options->data_dir / "site.db").string());
        SiteServer server(*options, catalogue);
        if (!server.Bind()) {
            std::fprintf(stderr, "tevano-site: cannot listen on %s port %d\n",
                         options->listen.c_str(), options->port);
            return 1;
        }
        std::printf("tevano-site: listening on %s/%s\n", server.Origin().c_str(),
                    options->test_control ? " (test control on)" : "");
        std::fflush(stdout);
        std::thread stopper([&] {
            int signal = 0;
            sigwait(&stop_signals, &signal);
            server.Stop();
        });
        server.Run();
        // Run() also returns if listening fails; wake the stopper so it can be joined.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
        std::printf("tevano-site: stopped\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tevano-site: %s\n", e.what());
        return 1;
    }
    return 0;
}
