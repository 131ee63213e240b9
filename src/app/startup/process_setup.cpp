#include "app/startup/process_setup.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QtGlobal>
#include <clocale>

#include "app/platform/log_categories.h"

// The compiled-in resources register a function of the global namespace.
static void InitResources() { Q_INIT_RESOURCE(resources); }

namespace tevano::app {

void SetUpProcessBeforeApplication() {
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void SetUpProcessAfterApplication() {
    InitResources();
    std::setlocale(LC_NUMERIC, "C");
    InstallCoreLog();
}

}  // namespace tevano::app
