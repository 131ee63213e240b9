#pragma once

#include <QObject>
#include <memory>

class QLineEdit;

namespace tevano {
class PaneEvents;
class SearchBox;
}  // namespace tevano

namespace tevano::app {

class CurlTransfer;
class MainWindow;
class QtMessageBox;
class QtProgramLauncher;

// Connects the main window's panes, search box and error pictures to the core's handlers, and
// gives those handlers the real transfer control, process table and program start.
class PaneWiring : public QObject {
    Q_OBJECT
public:
    explicit PaneWiring(MainWindow& window);
    ~PaneWiring() override;

    CurlTransfer& transfer() { return *m_transfer; }
    tevano::PaneEvents& events() { return *m_events; }
    tevano::SearchBox& searchBox() { return *m_search; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WirePanes();
    void WireSearch();
    // Shows the box's text as the core holds it.
    void SyncSearchText();

    MainWindow& m_window;
    std::unique_ptr<CurlTransfer> m_transfer;
    std::unique_ptr<QtProgramLauncher> m_launcher;
    std::unique_ptr<QtMessageBox> m_messages;
    std::unique_ptr<tevano::PaneEvents> m_events;
    std::unique_ptr<tevano::SearchBox> m_search;
    QLineEdit* m_edit = nullptr;
};

}  // namespace tevano::app
