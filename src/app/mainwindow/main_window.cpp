/*
 * Puts the core form on screen as a frameless widget. The constructor makes the web panes, the
 * player and the platform adapters, hands them to the form as services, then builds the view and
 * the core helpers, each of which needs the ones made before it. Every Qt event goes to a form
 * handler through run(), which refreshes the view afterwards. After the quit's unload, m_unloaded
 * stops refreshes, sound writes and routed keys, and closing is accepted.
 */
#include "app/mainwindow/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWebEngineProfile>
#include <unistd.h>

#include "app/form/control_widget.h"
#include "app/form/form_view.h"
#include "core/mainwindow/frame_pieces.h"
#include "app/mainwindow/instance_channel.h"
#include "app/mainwindow/label_metrics.h"
#include "app/mainwindow/window_adapter.h"
#include "app/platform/qt_message_box.h"
#include "app/platform/proc_process_table.h"
#include "app/platform/qt_program_launcher.h"
#include "core/procwatch/download_engine.h"
#include "app/tray/system_tray.h"
#include "app/tray/tray_menus.h"
#include "app/web/curl_transfer.h"
#include "app/web/pane_load_gate.h"
#include "core/web/pane_media.h"
#include "core/web/pane_load_policy.h"
#include "app/web/pane_wiring.h"
#include "app/web/web_pane.h"
#include "app/mainwindow/key_router.h"
#include "app/platform/qt_file_dialog.h"
#include "app/promo/promo_wiring.h"
#include "app/desktop/mpris_service.h"

namespace tevano::app {

namespace {


// The labels' font is used both for the widget and for the core's caption measurements, so
// measured and drawn text agree.
QFont LabelFont() {
    QFont f("WenQuanYi Micro Hei");
    f.setPixelSize(12);
    return f;
}

}  // namespace

MainWindow::MainWindow(const QString& appPath, const tevano::ServiceAddresses& addresses,
                       QvodPlayer::Output output, std::string shippedEngineFolder)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      m_appPath(appPath),
      m_shippedEngineFolder(std::move(shippedEngineFolder)) {
    setObjectName("BA1");
    setWindowTitle("Tevano");
    const QIcon icon(":/skin/icon256.png");
    setWindowIcon(icon);
    setMouseTracking(true);
    // A click on the bar or the video takes the keys back from the search box.
    setFocusPolicy(Qt::ClickFocus);
    setFont(LabelFont());

    m_loadGate = new PaneLoadGate(this);
    // Every pane shares the one load gate and gets its profile through a lambda, so the profile is
    // made only when a page first asks for it.
    for (int i = 0; i < tevano::pane::kCount; ++i) {
        m_panes[i] = new WebPane(
            tevano::pane::kNames[i], [this] { return profile(); }, this);
        m_panes[i]->setLoadGate(m_loadGate);
        m_panes[i]->setMediaStartsByItself(tevano::PaneStartsMediaByItself(i));
    }
    m_player = new QvodPlayer(this, output);
    m_player->setObjectName("QvodC");

    m_window = std::make_unique<WindowAdapter>(this);
    m_tray = std::make_unique<SystemTray>(icon);
    m_menus = std::make_unique<TrayMenus>(this);
    m_instance = std::make_unique<InstanceChannel>(appPath);
    m_metrics = std::make_unique<LabelMetrics>(LabelFont());
    m_messages = std::make_unique<QtMessageBox>(this);
    m_launcher = std::make_unique<QtProgramLauncher>();
    // Only processes whose real user is this program's user are listed or signalled.
    m_processes = std::make_unique<ProcProcessTable>(::getuid());

    // The core gets plain pointers, while the window keeps ownership of the adapters through its
    // unique_ptr members.
    tevano::BA1Services services;
    services.window = m_window.get();
    services.QvodC = m_player;
    for (int i = 0; i < tevano::pane::kCount; ++i) services.panes[i] = m_panes[i];
    services.tray = m_tray.get();
    services.instance = m_instance.get();
    services.metrics = m_metrics.get();
    services.r_m = m_menus->r_m();
    services.messages = m_messages.get();
    services.launcher = m_launcher.get();
    m_form = std::make_unique<tevano::BA1>(appPath.toStdString(), addresses, services);

    BuildControls();
    WireControls();
    // This comes before the status monitor and the promotions, because both take its transfer().
    m_paneWiring = std::make_unique<PaneWiring>(*this);
    m_monitor =
        std::make_unique<tevano::StatusMonitor>(*m_form, m_player, &m_paneWiring->transfer());
    m_fileDialog = std::make_unique<QtFileDialog>(this, [this] { refresh(); });
    m_transport = std::make_unique<tevano::Transport>(*m_form, m_player, m_fileDialog.get());
    m_promo = std::make_unique<PromoWiring>(*this, m_paneWiring->transfer());
    // The volume and mute are kept in config.dll in the program folder, and Restore applies them
    // before load() runs Form_Load.
    m_sound = std::make_unique<tevano::SoundKeeper>(*m_form, m_player,
                                                    (appPath + "/config.dll").toStdString());
    m_sound->Restore();
    // A volume drag moves the volume many times a second: it is written once it rests.
    auto* soundStore = new QTimer(this);
    connect(soundStore, &QTimer::timeout, this, [this] {
        if (!m_unloaded) m_sound->Store();
    });
    soundStore->start(1000);
    m_remote = std::make_unique<tevano::MediaRemote>(*m_form, m_player, *m_transport);
    m_mpris = std::make_unique<MprisService>(*this, *m_remote);
    m_supervision = std::make_unique<tevano::ProcessSupervision>(*m_form, *m_processes,
                                                                 *m_launcher, m_shippedEngineFolder);
    // Peer-to-peer items are asked of the engine the supervision knows of.
    m_player->setEngineFolder([this] {
        // This is worked out at each call of the lambda, so a folder the form learns later is
        // used.
        return tevano::EngineStartFolder(m_form->QvodFolder, m_form->Settings().EngineFolder(),
                                         m_shippedEngineFolder);
    });
    // The player is a window of its own while it fills the screen; its keys count too.
    qApp->installEventFilter(new KeyRouter({this, m_player}, [this](int code) {
        // Keys reach the form only while KeyPreview is set and the form is still loaded, and the
        // router watches both this window and the player.
        if (!m_unloaded && m_form->KeyPreview) run([&] { m_transport->Form_KeyDown(code); });
    }, this));
}

tevano::ProcessTable& MainWindow::processes() { return *m_processes; }

// The profile is named, so pages keep their storage on disk. It is a child of this window, so it
// is deleted after the panes that the destructor removes.
QWebEngineProfile* MainWindow::profile() {
    // One profile for all panes, kept in the program folder like the rest of its state.
    if (!m_profile) {
        m_profile = new QWebEngineProfile("tevano", this);
        m_profile->setPersistentStoragePath(m_appPath + "/web");
        m_profile->setCachePath(m_appPath + "/web/cache");
    }
    return m_profile;
}

MainWindow::~MainWindow() {
    // The menus' commands hold the form.
    m_menus.reset();
    // Members, the form among them, are destroyed before Qt deletes the window's children, so the
    // view is stopped while the form still exists.
    m_view->stop();
    // The panes' pages must go before their profile.
    for (WebPane* pane : m_panes) delete pane;
}

void MainWindow::BuildControls() {
    // Maps control names to the widgets the view places in them: one entry per pane, plus the
    // player under the name QvodC.
    QHash<QString, FormView::Hosted> hosted;
    for (int i = 0; i < tevano::pane::kCount; ++i) {
        hosted.insert(tevano::pane::kNames[i], {m_panes[i], 1, true});
    }
    hosted.insert("QvodC", {m_player, 0, false});
    m_view = new FormView(*m_form, this, hosted);
    // After every refresh the search box is sized to the soso control from the layout, clamped at
    // zero so a negative size never reaches setGeometry.
    m_view->afterRefresh = [this] {
        const tevano::Control& soso = m_form->layout.soso;
        if (QLineEdit* edit = findChild<QLineEdit*>("sosoEdit")) {
            edit->setGeometry(0, 0, std::max(0, soso.Width), std::max(0, soso.Height));
        }
    };
    // The search box is a child of the soso control's widget, and it keeps 140 by 14 until the
    // first refresh.
    auto* edit = new QLineEdit(m_view->widget("soso"));
    edit->setObjectName("sosoEdit");
    edit->setFrame(false);
    edit->setPlaceholderText(QString::fromUtf8("搜索影片、剧集"));
    edit->setStyleSheet("QLineEdit{background:transparent;color:#e6e6e6;border:none;}");
    edit->setGeometry(0, 0, 140, 14);
}

void MainWindow::WireControls() {
    tevano::BA1& f = *m_form;
    // Commands arriving on the instance channel run as Form_LinkExecute calls and are refreshed
    // like any event.
    m_instance->onCommand = [this](const std::string& command) {
        run([&] { m_form->Form_LinkExecute(command); });
    };
    m_tray->onLeftClick = [this] { run([&] { m_form->Tray().OnLeftButtonUp(); }); };
    m_tray->onRightClick = [this] {
        // The pointer is read at the click and mapped to this window's coordinates before the tray
        // handler sees it.
        const QPoint p = mapFromGlobal(QCursor::pos());
        run([&] { m_form->Tray().OnRightButtonUp(p.x(), p.y()); });
    };
    // Menu commands go through run, so each one refreshes the view after it.
    m_menus->attach({f, m_window.get(), m_launcher.get(), m_processes.get(), m_messages.get(),
                     m_panes[tevano::pane::Web3],
                     [this](std::function<void()> command) { run(command); }});

    // The last sound write happens here. Once m_unloaded is set, refresh and the sound timer do
    // nothing, and the view and player are stopped before the window hides.
    f.UnloadForms = [this] {
        m_sound->Store();
        m_unloaded = true;
        m_menus->unload();
        m_view->stop();
        m_player->Stop();
        hide();
        emit unloaded();
    };
}

bool MainWindow::load(const std::string& commandLine) {
    // Only an item given on the command line holds the panes' loads; an empty line lets them load
    // at once.
    if (!commandLine.empty()) m_loadGate->hold();
    const bool loaded = m_form->Form_Load(commandLine);
    // False means the command line went to a running instance, so nothing is refreshed, but the
    // gate still goes through the release step below.
    if (loaded) refresh();
    ReleasePanesAfterFirstPicture();
    return loaded;
}

void MainWindow::ReleasePanesAfterFirstPicture() {
    // There are three ways out: the item is no longer opening now, a later play state change shows
    // it is not, or the hold time runs out. Whichever comes first releases the gate.
    if (!m_loadGate->held()) return;
    auto opening = [this] { return tevano::ItemStillOpening(m_player->PlayState()); };
    if (!opening()) {
        m_loadGate->release();
        return;
    }
    // The engine reports the item's start once its first picture has been drawn.
    connect(m_player, &QvodPlayer::playStateChanged, m_loadGate, [this, opening] {
        if (!opening()) m_loadGate->release();
    });
    // A slow network item does not keep the catalogue away for long.
    QTimer::singleShot(tevano::kPaneLoadHoldMs, m_loadGate, &PaneLoadGate::release);
}

ControlWidget* MainWindow::controlWidget(const QString& name) const {
    return m_view->widget(name);
}

void MainWindow::refresh() {
    if (m_unloaded) return;
    m_view->refresh();
}

void MainWindow::ApplyMask() {
    // The core gives ellipse sizes while Qt's rounded rectangle takes radii, hence the halves: an
    // ellipse 10 wide gives a radius of 5.
    const tevano::RoundRegion r = tevano::WindowRoundRegion(m_form->Width, m_form->Height);
    QPainterPath path;
    path.addRoundedRect(QRectF(r.bounds.x, r.bounds.y, r.bounds.width, r.bounds.height),
                        r.ellipseWidth / 2.0, r.ellipseHeight / 2.0);
    // QRegion takes a polygon, so the rounded path is flattened first.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void MainWindow::paintEvent(QPaintEvent*) {
    // The pixmap is loaded once for all paints. Each frame piece copies a source rectangle of it
    // into a destination, and pieces with no area are skipped.
    static const QPixmap frame(":/skin/201.png");
    QPainter p(this);
    p.fillRect(rect(), QColor(0x22, 0x24, 0x29));
    for (const tevano::FramePiece& piece : tevano::FramePieces(width(), height())) {
        const auto& s = piece.source;
        const auto& d = piece.destination;
        if (d.width <= 0 || d.height <= 0) continue;
        p.drawPixmap(QRect(d.x, d.y, d.width, d.height), frame, QRect(s.x, s.y, s.width, s.height));
    }
}

void MainWindow::resizeEvent(QResizeEvent*) {
    // The mask comes after the form's handler, because it is cut from the form's Width and Height
    // rather than from the widget's size.
    run([&] { m_form->OnWindowResized(width(), height()); });
    ApplyMask();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The form is checked because a state change may arrive before the constructor has made it.
    if (event->type() == QEvent::WindowStateChange && m_form) {
        run([&] { m_form->Form_Resize(); });
    }
}

void MainWindow::BeginManualMove() {
    // Records the pointer and the geometry at the start, and every later move works from these
    // rather than from the previous move.
    m_manualOp = ManualOp::Move;
    m_pressGlobal = QCursor::pos();
    m_startGeometry = geometry();
}

void MainWindow::BeginManualResize(Qt::Edges edges) {
    m_manualOp = ManualOp::Resize;
    m_manualEdges = edges;
    m_pressGlobal = QCursor::pos();
    m_startGeometry = geometry();
}

void MainWindow::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    run([&] { m_form->Form_MouseDown(ButtonNumber(e->button()), p.x(), p.y()); });
}

void MainWindow::mouseMoveEvent(QMouseEvent* e) {
    // This runs only while a manual operation is active and the left button is down; any other
    // move ends the operation and goes to the form.
    if (m_manualOp != ManualOp::None && (e->buttons() & Qt::LeftButton)) {
        const QPoint delta = e->globalPosition().toPoint() - m_pressGlobal;
        if (m_manualOp == ManualOp::Move) {
            move(m_startGeometry.topLeft() + delta);
            return;
        }
        // Each chosen edge moves by the pointer's offset: from 800 by 600, dragging the right edge
        // 30 pixels gives 830 by 600. A result of 50 pixels or less in either direction is
        // refused.
        QRect g = m_startGeometry;
        if (m_manualEdges & Qt::LeftEdge) g.setLeft(g.left() + delta.x());
        if (m_manualEdges & Qt::RightEdge) g.setRight(g.right() + delta.x());
        if (m_manualEdges & Qt::TopEdge) g.setTop(g.top() + delta.y());
        if (m_manualEdges & Qt::BottomEdge) g.setBottom(g.bottom() + delta.y());
        if (g.width() > 50 && g.height() > 50) setGeometry(g);
        return;
    }
    m_manualOp = ManualOp::None;
    const QPoint p = e->position().toPoint();
    run([&] { m_form->Form_MouseMove(ButtonFlags(e->buttons()), p.x(), p.y()); });
}

void MainWindow::mouseReleaseEvent(QMouseEvent* e) {
    m_manualOp = ManualOp::None;
    const QPoint p = e->position().toPoint();
    run([&] { m_form->Form_MouseUp(ButtonNumber(e->button()), p.x(), p.y()); });
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent*) {
    run([&] { m_form->Form_DblClick(); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_unloaded) {
        event->accept();
        return;
    }
    // A close from the window manager is the close button.
    event->ignore();
    run([&] { m_form->npc_Click(2); });
}

}  // namespace tevano::app
