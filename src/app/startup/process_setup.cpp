#include "startup/process_setup.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QtGlobal>
#include <clocale>

#include "platform/log_categories.h"

void SetUpProcessBeforeApplication() {
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void SetUpProcessAfterApplication() {
    Q_INIT_RESOURCE(resources);
    std::setlocale(LC_NUMERIC, "C");
    InstallCoreLog();
}
