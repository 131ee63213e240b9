#pragma once

#include <string>
#include <vector>

#include "core/platform/network_adapters.h"

namespace tevano {

// The system's adapters that hold an IPv4 or IPv6 address, loopback excepted, by interface
// index; hardware addresses from sysfs.
class SysNetworkAdapters : public NetworkAdapters {
public:
    explicit SysNetworkAdapters(std::string sysfs_net = "/sys/class/net");

    std::vector<Adapter> IpEnabled() const override;

private:
    std::string m_sysfs_net;
};

}  // namespace tevano
