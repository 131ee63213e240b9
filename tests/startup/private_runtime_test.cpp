/*
 * Checks that PrivateRuntimeFolder accepts a given runtime folder only when it is private to the
 * user. Otherwise it falls back to a 0700 folder under the home cache, and it returns "" when that
 * fallback has been opened up. Also checks that PeerIsThisUser accepts a socket peer of the same
 * user and rejects others or an invalid descriptor.
 */
#include "core/startup/private_runtime.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "temp_folder.h"

namespace tevano {
namespace {

TEST(PrivateRuntime, TakesOnlyAFolderNoOneElseMayEnter) {
    TempFolder folder;
    const std::string runtime = folder.File("run");
    const std::string home = folder.File("home");
    ::mkdir(runtime.c_str(), 0700);
    ::mkdir(home.c_str(), 0755);
    // A real 0700 folder is returned unchanged.
    EXPECT_EQ(PrivateRuntimeFolder(runtime, home), runtime);

    // Open to others, a link, relative or unset: the user's own folder instead, made private.
    ::chmod(runtime.c_str(), 0711);
    std::filesystem::create_directory_symlink(runtime, folder.File("link"));
    for (const std::string& given :
         {runtime, folder.File("link"), std::string("run"), std::string()}) {
        EXPECT_EQ(PrivateRuntimeFolder(given, home), home + "/.cache/tevano-run") << given;
    }
    struct stat info {};
    ASSERT_EQ(::stat((home + "/.cache/tevano-run").c_str(), &info), 0);
    // The fallback folder is left with mode 0700.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A fallback that someone opened up is not used.
    ::chmod((home + "/.cache/tevano-run").c_str(), 0777);
    EXPECT_EQ(PrivateRuntimeFolder("", home), "");
}

TEST(PrivateRuntime, APeerOfAnotherUserIsRecognised) {
    TempFolder folder;
    ::chmod(folder.path().c_str(), 0755);
    const std::string path = folder.File("s");
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::chmod(path.c_str(), 0777);
    ASSERT_EQ(::listen(server, 4), 0);

    // Connects from a child as the given user; returns whether the server trusts that peer.
    auto trusted = [&](uid_t uid) {
        const pid_t child = ::fork();
        if (child == 0) {
            // Drops to the given user only when it differs, since only root can change user. The
            // exit codes 2 and 3 tell apart a failed setuid and a failed connect.
            if (uid != ::geteuid() && ::setuid(uid) != 0) ::_exit(2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                ::_exit(3);
            char byte = 0;
            (void)::read(fd, &byte, 1);  // until the server closes
            ::_exit(0);
        }
        pollfd waiting{server, POLLIN, 0};
        // Gives up after 10 seconds with fd -1, which PeerIsThisUser must then reject.
        const int fd = ::poll(&waiting, 1, 10000) == 1 ? ::accept(server, nullptr, nullptr) : -1;
        const bool ok = PeerIsThisUser(fd);
        if (fd >= 0) ::close(fd);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return ok;
    };
    EXPECT_TRUE(trusted(::geteuid()));
    EXPECT_FALSE(PeerIsThisUser(-1));
    if (!RunningAsRoot()) {
        ::close(server);
        // Closes the server before skipping, because GTEST_SKIP returns from the test.
        GTEST_SKIP() << "another user's peer needs root to make";
    }
    EXPECT_FALSE(trusted(65534));
    ::close(server);
}

}  // namespace
}  // namespace tevano
