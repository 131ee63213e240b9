#include "app/promo/promo_wiring.h"

#include "app/mainwindow/main_window.h"
#include "app/promo/promo_windows.h"
#include "core/promo/promotions.h"
#include "core/update/update_check.h"

namespace tevano::app {

PromoWiring::PromoWiring(MainWindow& window, tevano::TransferControl& transfer)
    : QObject(&window),
      m_window(window),
      m_windows(new PromoWindows(window.form().Addresses().BaseUrl, this)),
      m_promotions(std::make_unique<tevano::Promotions>(window.form(), m_windows)),
      m_check(std::make_unique<tevano::UpdateCheck>(window.form(), &transfer)) {
    setObjectName("promoWiring");
    connect(&window, &MainWindow::unloaded, this, [this] {
        m_mainUnloaded = true;
        // The quit closes the corner popup with the main window; its last step may open the
        // recommendation window, which runs right after this.
        m_windows->UnloadCornerPopup();
    });
    connect(m_windows, &PromoWindows::popupClosed, this, &PromoWiring::EndWhenLastFormGone);
    // The quit's last step has run once the event that quit returns.
    connect(&window, &MainWindow::unloaded, this, &PromoWiring::EndWhenLastFormGone,
            Qt::QueuedConnection);
}

PromoWiring::~PromoWiring() = default;

void PromoWiring::EndWhenLastFormGone() {
    if (!m_mainUnloaded || m_gone || m_windows->anyOpen()) return;
    m_gone = true;
    emit m_window.formsGone();
}

}  // namespace tevano::app
