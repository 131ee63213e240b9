#pragma once

#include <string>

namespace tevano {

// What a log line is about; the app turns each area into a logging category of its own.
enum class LogArea { Transfer, Player, Engine, Files };

// Where the core's log lines go. None is set by default (the core's tests), and the app sets
// one at start; lines are quiet unless the app's switch turns them on.
using LogWriter = void (*)(LogArea area, const std::string& message);
void SetLogWriter(LogWriter writer);

void Log(LogArea area, const std::string& message);

}  // namespace tevano
