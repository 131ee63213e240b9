#pragma once

#include <string>

#include "core/mainwindow/ba1.h"
#include "core/platform/transfer_control.h"
#include "core/web/pending_request.h"

namespace tevano {

// The automatic update check: gives `Timer5` its handler while it lives. Once per run, 6 s
// after the window loaded, it reads the manifest, switches the promotions, and offers a newer
// version.
class UpdateCheck {
public:
    UpdateCheck(BA1& form, TransferControl* Inet1);
    ~UpdateCheck();
    UpdateCheck(const UpdateCheck&) = delete;
    UpdateCheck& operator=(const UpdateCheck&) = delete;

    void Timer5_Timer();
    // The manifest's body ("" when the request failed).
    void OnManifest(const std::string& body);

private:
    BA1& m_form;
    PendingRequest m_request;
};

}  // namespace tevano
