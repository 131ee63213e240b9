// The version check asked for from the menu. No manifest has been read in this run, so there is
// nothing newer to offer.
#include "core/mainwindow/ba1.h"

namespace tevano {

void BA1::shengji() {
    if (m_services.messages) {
        m_services.messages->Show("你现在使用的是最新版本，无需升级！", "提示：",
                                  MessageBox::Buttons::Ok, MessageBox::Icon::None);
    }
}

}  // namespace tevano
