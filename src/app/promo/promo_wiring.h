#pragma once

#include <QObject>
#include <memory>

namespace tevano {
class Promotions;
class TransferControl;
class UpdateCheck;
}  // namespace tevano

namespace tevano::app {

class MainWindow;
class PromoWindows;

// Gives the main window its update check (`Timer5`) and its promotions (`Timer8`, the popups
// and the quit's last step), and tells the window when its last form is gone.
class PromoWiring : public QObject {
    Q_OBJECT
public:
    PromoWiring(MainWindow& window, tevano::TransferControl& transfer);
    ~PromoWiring() override;

    PromoWindows& windows() { return *m_windows; }
    tevano::UpdateCheck& updateCheck() { return *m_check; }

private:
    // After the quit, the program ends once no popup remains.
    void EndWhenLastFormGone();

    MainWindow& m_window;
    PromoWindows* m_windows;
    std::unique_ptr<tevano::Promotions> m_promotions;
    std::unique_ptr<tevano::UpdateCheck> m_check;
    bool m_mainUnloaded = false;
    bool m_gone = false;
};

}  // namespace tevano::app
