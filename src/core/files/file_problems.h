#pragma once

#include <functional>
#include <string>

namespace tevano {

// Failures of the program's own files that would otherwise leave history, lists or settings
// silently unrecorded: a file that is a folder, unreadable or unwritable, a full disk, a file of
// absurd size. Each is logged, and told to the user once per file and kind in a run.
enum class FileProblem { Unreadable, Unwritable, TooLarge, Refused };

// Reports a problem with path; err is the errno of the failure (0 when none applies).
void ReportFileProblem(FileProblem what, const std::string& path, int err = 0);

// Where the user is told: the text of each first report. Reports made before a sink is set are
// kept and handed to it when it is set; an empty sink keeps them again.
void SetFileProblemSink(std::function<void(const std::string& text)> sink);

// Forgets what was reported and the sink (tests).
void ResetFileProblems();

}  // namespace tevano
