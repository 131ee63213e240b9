#pragma once

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "core/mainwindow/ba1.h"
#include "app/playback/qvod_player.h"
#include "core/playback/media_remote.h"
#include "core/playback/sound_keeper.h"
#include "core/playback/status_monitor.h"
#include "core/procwatch/process_supervision.h"
#include "core/playback/transport.h"

class QWebEngineProfile;

namespace tevano::app {

class ControlWidget;
class FormView;
class InstanceChannel;
class QtMessageBox;
class QtProgramLauncher;
class ProcProcessTable;
class SystemTray;
class TrayMenus;
class WebPane;
class WindowAdapter;
class LabelMetrics;
class PaneWiring;
class PaneLoadGate;
class QtFileDialog;
class PromoWiring;
class MprisService;

// The main window `BA1` on screen: a borderless widget that paints its frame from the skin,
// shows the core's controls and forwards every event to the core.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // shippedEngineFolder: the folder of the download engine that comes with the program, ending
    // in "/", started when no other is known; "" starts none but a known one.
    MainWindow(const QString& appPath, const tevano::ServiceAddresses& addresses,
               QvodPlayer::Output output = QvodPlayer::Output::Video,
               std::string shippedEngineFolder = "");
    ~MainWindow() override;

    // Runs the load handler. False when the command line went to a running instance; the
    // window must then not be shown.
    bool load(const std::string& commandLine);

    tevano::BA1& form() { return *m_form; }
    WebPane* pane(int index) const { return m_panes[index]; }
    QvodPlayer* player() const { return m_player; }
    SystemTray* tray() const { return m_tray.get(); }
    TrayMenus& menus() { return *m_menus; }
    ControlWidget* controlWidget(const QString& name) const;
    tevano::Transport& transport() { return *m_transport; }
    PromoWiring& promo() { return *m_promo; }
    MprisService* mpris() const { return m_mpris.get(); }
    // The user's processes, for the supervision of the player's helper programs.
    tevano::ProcessTable& processes();
    const std::string& shippedEngineFolder() const { return m_shippedEngineFolder; }

    // Holds the panes' loads while an item given on the command line opens.
    PaneLoadGate& loadGate() { return *m_loadGate; }

    // Shows what the core's controls hold now.
    void refresh();
    // Runs a core handler, then shows its result.
    template <typename F>
    void run(F&& handler) {
        handler();
        refresh();
    }

signals:
    // The quit procedure unloaded the form.
    void unloaded();
    // After the quit, the last form (the recommendation window, if one was shown) is gone.
    void formsGone();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class WindowAdapter;

    void BuildControls();
    void WireControls();
    void ApplyMask();
    // The panes' profile, made with the first page.
    QWebEngineProfile* profile();
    // Lets the held pane loads go once the player shows the command line's item, or gives up.
    void ReleasePanesAfterFirstPicture();
    // Without a window manager the system move and size loops do not exist; the window then
    // follows the pointer itself.
    void BeginManualMove();
    void BeginManualResize(Qt::Edges edges);

    QString m_appPath;
    std::string m_shippedEngineFolder;
    QWebEngineProfile* m_profile = nullptr;
    std::array<WebPane*, tevano::pane::kCount> m_panes{};
    PaneLoadGate* m_loadGate = nullptr;
    QvodPlayer* m_player = nullptr;
    std::unique_ptr<WindowAdapter> m_window;
    std::unique_ptr<SystemTray> m_tray;
    // The menu form and its menus; `r_m` goes to the form, the rest is attached after it.
    std::unique_ptr<TrayMenus> m_menus;
    std::unique_ptr<InstanceChannel> m_instance;
    std::unique_ptr<LabelMetrics> m_metrics;
    std::unique_ptr<QtMessageBox> m_messages;
    std::unique_ptr<QtProgramLauncher> m_launcher;
    std::unique_ptr<ProcProcessTable> m_processes;
    std::unique_ptr<tevano::BA1> m_form;
    FormView* m_view = nullptr;
    bool m_unloaded = false;
    // Pane events, search box and transfer control; torn down first.
    std::unique_ptr<PaneWiring> m_paneWiring;
    // Gives the form's status, end-of-item and retry timers their handlers; goes before the form.
    std::unique_ptr<tevano::StatusMonitor> m_monitor;
    std::unique_ptr<QtFileDialog> m_fileDialog;
    // Gives the transport bar's controls their handlers; goes before the form.
    std::unique_ptr<tevano::Transport> m_transport;
    // The update check and the promotions; go before the form.
    std::unique_ptr<PromoWiring> m_promo;
    // The volume and mute kept across starts: restored before the load, stored as they change.
    std::unique_ptr<tevano::SoundKeeper> m_sound;
    // The desktop's media keys and player widgets, through the transport's handlers.
    std::unique_ptr<tevano::MediaRemote> m_remote;
    std::unique_ptr<MprisService> m_mpris;
    // Gives Timer3 and the quit's process step their handlers; goes before the form.
    std::unique_ptr<tevano::ProcessSupervision> m_supervision;

    enum class ManualOp { None, Move, Resize };
    ManualOp m_manualOp = ManualOp::None;
    Qt::Edges m_manualEdges;
    QPoint m_pressGlobal;
    QRect m_startGeometry;
};

}  // namespace tevano::app
