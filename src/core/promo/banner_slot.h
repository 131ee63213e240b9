#pragma once

#include "core/mainwindow/ba1.h"

namespace tevano {

// The banner pane `Web8`: a failed page marks the banner failed for the rest of the run.
void Web8_NavigateError(BA1& form);
// A page loaded: the banner stays hidden once it has failed.
void Web8_DownloadComplete(BA1& form);

}  // namespace tevano
