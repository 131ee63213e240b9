/*
 * Builds a machine identifier from the hardware address of the first IP-enabled adapter, with
 * colons turned into dashes. When that gives nothing usable, the fallback is a stamp of the local
 * time followed by a random three-digit number.
 */
#include "core/startup/machine_id.h"

#include <chrono>
#include <random>

#include "core/platform/network_adapters.h"

namespace tevano {

std::string MachineId(const NetworkAdapters& adapters) {
    const auto list = adapters.IpEnabled();
    if (list.empty()) return "";
    std::string id = list.front().hardware_address;
    for (auto& c : id) {
        if (c == ':') c = '-';
    }
    // An empty address, "0", or one containing either listed pattern gives "", leaving the choice
    // of a fallback to the caller.
    if (id.empty() || id == "0" || id.find("00-00-00-00-00-00") != std::string::npos ||
        id.find("00-53-45-00-00-00") != std::string::npos) {
        return "";
    }
    return id;
}

std::string FallbackMachineId(const std::tm& t, int n) {
    // Fields are joined without padding or separators, so month 3 gives "3", and two different
    // times can give the same text.
    return std::to_string(t.tm_year + 1900) + std::to_string(t.tm_mon + 1) +
           std::to_string(t.tm_mday) + std::to_string(t.tm_hour) + std::to_string(t.tm_min) +
           std::to_string(t.tm_sec) + std::to_string(n);
}

std::string FallbackMachineId() {
    std::mt19937 random(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    const int n = std::uniform_int_distribution<int>(100, 999)(random);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FallbackMachineId(local, n);
}

}  // namespace tevano
