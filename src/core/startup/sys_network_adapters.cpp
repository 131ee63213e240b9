/*
 * Lists the system's adapters that carry an IPv4 or IPv6 address, loopback excepted, in
 * interface-index order, each with the hardware address read from its sysfs folder. getifaddrs
 * yields one entry per address, so names are collected once, then sorted by index, and only after
 * that is each adapter's address file read.
 */
#include "core/startup/sys_network_adapters.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <fstream>
#include <utility>

namespace tevano {

SysNetworkAdapters::SysNetworkAdapters(std::string sysfs_net) : m_sysfs_net(std::move(sysfs_net)) {}

std::vector<NetworkAdapters::Adapter> SysNetworkAdapters::IpEnabled() const {
    std::vector<std::pair<unsigned, std::string>> names;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return {};
    for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        if (it->ifa_addr == nullptr || (it->ifa_flags & IFF_LOOPBACK) != 0) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const std::string name(it->ifa_name);
        const bool known = std::any_of(names.begin(), names.end(),
                                       [&](const auto& entry) { return entry.second == name; });
        // An adapter appears once per address, and only its first entry is kept. if_nametoindex
        // gives 0 on failure, which sorts that name first.
        if (!known) names.emplace_back(::if_nametoindex(name.c_str()), name);
    }
    ::freeifaddrs(list);
    // stable_sort keeps the getifaddrs order among equal indexes.
    std::stable_sort(names.begin(), names.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<Adapter> adapters;
    for (const auto& [index, name] : names) {
        std::string address;
        std::ifstream in(m_sysfs_net + "/" + name + "/address");
        // A missing or unreadable file leaves the address empty; the adapter is still listed.
        std::getline(in, address);
        adapters.push_back({name, address});
    }
    return adapters;
}

}  // namespace tevano
