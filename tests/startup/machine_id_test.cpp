/*
 * Checks how a machine id is built from the first network adapter, the dated fallback id, the
 * host's real adapter list, and how the application folder is chosen. Adapter input comes from
 * FakeAdapters, except in the test that reads the system's own adapters.
 */
#include "core/startup/machine_id.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "id_shapes.h"
#include "core/startup/app_path.h"
#include "core/startup/sys_network_adapters.h"
#include "platform_fakes.h"

namespace tevano {
namespace {

// Only the first adapter is looked at. When it is a placeholder or has no address, the result is
// empty rather than the next adapter's address.
TEST(MachineId, TakesTheFirstAdapterAndRejectsPlaceholders) {
    struct Case {
        const char* name;
        std::vector<NetworkAdapters::Adapter> adapters;
        std::string expected;
    };
    const Case cases[] = {
        {"colons become dashes, case kept", {{"eth0", "00:1a:2B:3c:4d:5e"}}, "00-1a-2B-3c-4d-5e"},
        {"all zeros", {{"eth0", "00:00:00:00:00:00"}, {"eth1", "00:11:22:33:44:55"}}, ""},
        {"the 00:53:45 placeholder", {{"ppp0", "00:53:45:00:00:00"}}, ""},
        {"placeholder inside a longer address", {{"ib0", "80:00:00:00:00:00:00:00:00:00"}}, ""},
        {"no hardware address", {{"tun0", ""}, {"eth0", "00:11:22:33:44:55"}}, ""},
        {"zero text", {{"x", "0"}}, ""},
        {"no adapters", {}, ""},
        {"only the first counts",
         {{"eth0", "02:42:ac:11:00:02"}, {"eth1", "00:00:00:00:00:00"}},
         "02-42-ac-11-00-02"},
    };
    for (const auto& c : cases) {
        FakeAdapters adapters;
        adapters.adapters = c.adapters;
        EXPECT_EQ(MachineId(adapters), c.expected) << c.name;
    }
}

// tm_mon counts from 0 and tm_year from 1900. Each field is written with no zero padding, so May 1
// at 09:07:05 with 345 gives 2011, 5, 1, 9, 7, 5, 345 joined together.
TEST(FallbackMachineId, JoinsTheDateAndTimeWithoutLeadingZeros) {
    std::tm late{};
    late.tm_year = 2011 - 1900, late.tm_mon = 11, late.tm_mday = 31;
    late.tm_hour = 23, late.tm_min = 59, late.tm_sec = 59;
    EXPECT_EQ(FallbackMachineId(late, 123), "20111231235959123");
    std::tm early{};
    early.tm_year = 2011 - 1900, early.tm_mon = 4, early.tm_mday = 1;
    early.tm_hour = 9, early.tm_min = 7, early.tm_sec = 5;
    EXPECT_EQ(FallbackMachineId(early, 345), "201151975345");

    for (int i = 0; i < 20; ++i) {
        const std::string id = FallbackMachineId();
        ASSERT_TRUE(IsFallbackId(id)) << id;
        // The last three characters of each generated id, read as a number, must be at least 100.
        const int n = std::stoi(id.substr(id.size() - 3));
        EXPECT_GE(n, 100);
    }
}

// Uses the host's real adapters, so it only checks properties that hold on any machine.
TEST(SysNetworkAdapters, ListsAddressedAdaptersWithoutLoopback) {
    const auto adapters = SysNetworkAdapters().IpEnabled();
    for (const auto& adapter : adapters) {
        EXPECT_NE(adapter.name, "lo");
        EXPECT_TRUE(IsHardwareAddress(adapter.hardware_address))
            << adapter.name << " " << adapter.hardware_address;
    }
    const std::string id = MachineId(SysNetworkAdapters());
    // Either no usable adapter was found, or the colons were turned into dashes.
    EXPECT_TRUE(id.empty() || id.find(':') == std::string::npos) << id;
}

TEST(ResolveAppPath, PrefersAWritableExecutableFolder) {
    struct Case {
        const char* exe;
        bool writable;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Trailing slashes are trimmed, a relative data folder is ignored, and an empty executable
    // folder falls back to the home data folder.
    const Case cases[] = {
        {"/opt/tevano", true, "/x/data", "/home/u", "/opt/tevano"},
        {"/opt/tevano/", true, "", "/home/u", "/opt/tevano"},
        {"/usr/bin", false, "/x/data/", "/home/u", "/x/data/tevano"},
        {"/usr/bin", false, "", "/home/u", "/home/u/.local/share/tevano"},
        {"/usr/bin", false, "relative/data", "/home/u", "/home/u/.local/share/tevano"},
        {"", true, "", "/home/u/", "/home/u/.local/share/tevano"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveAppPath(c.exe, c.writable, c.xdg, c.home), c.expected) << c.exe;
    }
}

TEST(CurrentAppPath, IsTheWritableFolderOfTheRunningProgram) {
    // Tests run from the build's own, writable bin folder.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    // The expected value comes from the /proc/self/exe link of this test binary.
    EXPECT_EQ(CurrentAppPath(), exe.parent_path().string());
}

}  // namespace
}  // namespace tevano
