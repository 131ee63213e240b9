#pragma once

#include <string>

namespace tevano {

class BA1;

// Tells the user of a problem the program met on its own (a file it could not keep, a hand-over
// it refused): a balloon from the tray icon when there is one, and the status line.
void TellProblem(BA1& form, const std::string& text);

}  // namespace tevano
