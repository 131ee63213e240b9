#pragma once

#include <string>
#include <vector>

namespace tevano {

// The machine's network adapters that carry an IP address, in the system's order.
class NetworkAdapters {
public:
    struct Adapter {
        std::string name;
        std::string hardware_address;  // as the system reports it ("00:1a:2b:3c:4d:5e"), or ""
    };

    virtual ~NetworkAdapters() = default;

    virtual std::vector<Adapter> IpEnabled() const = 0;
};

}  // namespace tevano
