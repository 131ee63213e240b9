/*
 * Defines the program's logging categories and installs a writer that sends each core log area to
 * its own category as an info line, printed without quotes. lcMpris has no core area here.
 */
#include "app/platform/log_categories.h"

#include "core/platform/log.h"

namespace tevano::app {

// Info lines are below each category's default threshold: off until a rule turns them on.
Q_LOGGING_CATEGORY(lcTransfer, "tevano.transfer", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPlayer, "tevano.player", QtWarningMsg)
Q_LOGGING_CATEGORY(lcEngine, "tevano.engine", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFiles, "tevano.files", QtWarningMsg)
Q_LOGGING_CATEGORY(lcMpris, "tevano.mpris", QtWarningMsg)

namespace {

void WriteCoreLine(tevano::LogArea area, const std::string& message) {
    const QString text = QString::fromStdString(message);
    // An area outside these four writes nothing, because the switch has no default.
    switch (area) {
        case tevano::LogArea::Transfer:
            qCInfo(lcTransfer).noquote() << text;
            break;
        case tevano::LogArea::Player:
            qCInfo(lcPlayer).noquote() << text;
            break;
        case tevano::LogArea::Engine:
            qCInfo(lcEngine).noquote() << text;
            break;
        case tevano::LogArea::Files:
            qCInfo(lcFiles).noquote() << text;
            break;
    }
}

}  // namespace

// Replaces the core's writer with WriteCoreLine for every later line.
void InstallCoreLog() { tevano::SetLogWriter(WriteCoreLine); }

}  // namespace tevano::app
