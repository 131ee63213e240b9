#pragma once

#include <ctime>
#include <string>

namespace tevano {

class NetworkAdapters;

// The hardware address of the first IP-enabled adapter with dashes for colons, in the system's
// letter case; "" when there is none or it is a known placeholder (all zeros, 00-53-45-00-00-00).
// Only the first adapter is looked at.
std::string MachineId(const NetworkAdapters& adapters);

// Year, month, day, hour, minute, second and n (100..999), each in decimal without leading
// zeros, joined: 2011-05-01 09:07:05 with 345 gives "201151975345".
std::string FallbackMachineId(const std::tm& local_time, int n);

// The same from the local time now and a clock-seeded random n. Never empty.
std::string FallbackMachineId();

}  // namespace tevano
