/*
 * Keeps one process-wide record of reported file problems. The first report of each kind and path
 * is logged, then passed to the sink, or held until a sink is set.
 */
#include "core/files/file_problems.h"

#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "core/platform/log.h"

namespace tevano {

namespace {

// told holds the (kind, path) pairs already reported; waiting holds the texts made while no sink
// was set.
struct Reports {
    std::set<std::pair<int, std::string>> told;
    std::vector<std::string> waiting;
    std::function<void(const std::string&)> sink;
};

Reports& State() {
    static Reports reports;
    return reports;
}

std::string TextOf(FileProblem what, const std::string& path, int err) {
    const std::string reason = err != 0 ? "（" + std::generic_category().message(err) + "）" : "";
    switch (what) {
        case FileProblem::Unreadable:
            return "无法读取 " + path + reason;
        case FileProblem::Unwritable:
            return "无法保存 " + path + reason + "，记录未能保存";
        case FileProblem::TooLarge:
            return path + " 大得异常，已不再读取，文件保持原样";
        case FileProblem::Refused:
            return "过长的记录未存入 " + path;
    }
    return path;
}

}  // namespace

void ReportFileProblem(FileProblem what, const std::string& path, int err) {
    Reports& r = State();
    // A repeat of a kind and path returns here, even when err differs.
    if (!r.told.emplace(static_cast<int>(what), path).second) return;
    const std::string text = TextOf(what, path, err);
    Log(LogArea::Files, text);
    if (r.sink) {
        r.sink(text);
    } else {
        r.waiting.push_back(text);
    }
}

void SetFileProblemSink(std::function<void(const std::string& text)> sink) {
    Reports& r = State();
    r.sink = std::move(sink);
    if (!r.sink) return;
    std::vector<std::string> waiting;
    // The queue is moved out first, so the loop never walks a vector that reports made during
    // delivery could add to.
    waiting.swap(r.waiting);
    for (const auto& text : waiting) r.sink(text);
}

void ResetFileProblems() { State() = Reports{}; }

}  // namespace tevano
