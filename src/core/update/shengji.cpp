// The main window's part of the update check: the question, and the manual check of the tray
// menu.

#include "core/mainwindow/ba1.h"
#include "core/update/manifest.h"
#include "core/update/updater_launch.h"

namespace tevano {

bool BA1::OfferUpdate() {
    if (!m_services.messages) return false;
    const MessageBox::Answer answer = m_services.messages->Show(
        "检测到最新版本 " + LatestVersion + " ,你需要现在升级吗？", "Tevano提示：",
        MessageBox::Buttons::YesNo, MessageBox::Icon::Question);
    if (answer != MessageBox::Answer::Yes) return false;
    LaunchUpdater(m_services.launcher, m_appPath, m_addresses.BaseUrl);
    return true;
}

void BA1::shengji() {
    // The same test as the automatic check's: a version "0" offers nothing here either.
    if (OffersUpdate(LatestVersion)) {
        // The exit-popup flag keeps its value: the recommendation window may still follow.
        if (OfferUpdate()) ttt_v();
        return;
    }
    if (m_services.messages) {
        m_services.messages->Show("你现在使用的是最新版本，无需升级！", "提示：",
                                  MessageBox::Buttons::Ok, MessageBox::Icon::None);
    }
}

}  // namespace tevano
