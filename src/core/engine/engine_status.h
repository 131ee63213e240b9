#pragma once

#include <string>
#include <string_view>

namespace tevano {

// An item's state as the engine reports it and the program shows it.
struct EngineItemStatus {
    int thousandths = 0;  // of the file held
    int rateKBs = 0;      // received, KB/s
    std::string state;    // "waiting", "downloading", "complete", "disk full", "refused"
};

// The engine's answer to a status order: "thousandths rate state\n".
std::string FormatEngineItemStatus(const EngineItemStatus& status);
// Reads that answer; a field that is missing or not a number reads as 0 (and what follows as "").
EngineItemStatus ParseEngineItemStatus(std::string_view text);

}  // namespace tevano
