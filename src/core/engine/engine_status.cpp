/*
 * Writes and reads the engine's one-line status answer: two numbers, then the state as the last
 * field.
 */
#include "core/engine/engine_status.h"

#include <sstream>

namespace tevano {

std::string FormatEngineItemStatus(const EngineItemStatus& status) {
    return std::to_string(status.thousandths) + " " + std::to_string(status.rateKBs) + " " +
           status.state + "\n";
}

EngineItemStatus ParseEngineItemStatus(std::string_view text) {
    std::istringstream in{std::string(text)};
    EngineItemStatus status;
    in >> status.thousandths >> status.rateKBs;
    // std::ws skips the space after the rate and getline keeps the rest of the line, so a state
    // such as "disk full" keeps its space.
    std::getline(in >> std::ws, status.state);
    return status;
}

}  // namespace tevano
