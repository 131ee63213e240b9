#include "mainwindow/main_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWebEngineProfile>

#include "mainwindow/control_widget.h"
#include "mainwindow/frame_pieces.h"
#include "mainwindow/instance_channel.h"
#include "mainwindow/label_metrics.h"
#include "mainwindow/window_adapter.h"
#include "platform/qt_message_box.h"
#include "tray/system_tray.h"
#include "tray/tray_menu.h"
#include "web/curl_transfer.h"
#include "web/pane_load_gate.h"
#include "web/pane_media.h"
#include "web/pane_wiring.h"
#include "web/web_pane.h"

namespace {

const char* const kPaneNames[] = {"Web1", "Web2", "Web3", "Web4", "Web5",
                                  "Web6", "Web7", "Web8", "Webso"};

ControlWidget::Kind KindOf(const QString& name) {
    using K = ControlWidget::Kind;
    static const QHash<QString, K> kinds = {
        {"sok", K::Picture},  {"w2", K::Picture},    {"w6", K::Picture},  {"Im1", K::Picture},
        {"adp", K::Picture},  {"ni_name", K::Label}, {"qk", K::Label},    {"bo_name", K::Label},
        {"bo_tip", K::Label}, {"zhun", K::Label},    {"times", K::Label}, {"next_s", K::Label},
        {"jbi", K::Glyph},    {"ggx", K::Glyph},     {"Line1", K::Line},  {"gunt1", K::Thumb},
        {"bo_v", K::Thumb},   {"soimg", K::Field},
    };
    if (name.startsWith("npc") || name.startsWith("bo_but")) return K::Picture;
    return kinds.value(name, K::Container);
}

QFont LabelFont() {
    QFont f("WenQuanYi Micro Hei");
    f.setPixelSize(12);
    return f;
}

}  // namespace

MainWindow::MainWindow(const QString& appPath, const tevano::ServiceAddresses& addresses,
                       QvodPlayer::Output output)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_appPath(appPath) {
    setObjectName("BA1");
    setWindowTitle("Tevano");
    const QIcon icon(":/skin/icon256.png");
    setWindowIcon(icon);
    setMouseTracking(true);
    setFont(LabelFont());

    m_loadGate = new PaneLoadGate(this);
    for (int i = 0; i < 9; ++i) {
        m_panes[i] = new WebPane(
            kPaneNames[i], [this] { return profile(); }, this);
        m_panes[i]->setLoadGate(m_loadGate);
        m_panes[i]->setMediaStartsByItself(tevano::PaneStartsMediaByItself(i));
    }
    m_player = new QvodPlayer(this, output);
    m_player->setObjectName("QvodC");

    m_window = std::make_unique<WindowAdapter>(this);
    m_tray = std::make_unique<SystemTray>(icon);
    m_menu = std::make_unique<TrayMenu>(this);
    m_instance = std::make_unique<InstanceChannel>(appPath);
    m_metrics = std::make_unique<LabelMetrics>(LabelFont());
    m_messages = std::make_unique<QtMessageBox>(this);

    tevano::BA1Services services;
    services.window = m_window.get();
    services.QvodC = m_player;
    for (int i = 0; i < 9; ++i) services.panes[i] = m_panes[i];
    services.tray = m_tray.get();
    services.instance = m_instance.get();
    services.metrics = m_metrics.get();
    services.r_m = m_menu.get();
    services.messages = m_messages.get();
    m_form = std::make_unique<tevano::BA1>(appPath.toStdString(), addresses, services);

    BuildControls();
    WireControls();
    m_paneWiring = std::make_unique<PaneWiring>(*this);
    m_monitor =
        std::make_unique<tevano::StatusMonitor>(*m_form, m_player, &m_paneWiring->transfer());
}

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
    for (auto& [formTimer, timer] : m_timers) timer->stop();
    // The panes' pages must go before their profile.
    for (WebPane* pane : m_panes) delete pane;
}

void MainWindow::BuildControls() {
    for (const tevano::ControlEntry& e : m_form->Controls()) {
        const QString name = QString::fromStdString(e.name);
        QWidget* parent = e.parent.empty() ? static_cast<QWidget*>(this)
                                           : m_widgets.value(QString::fromStdString(e.parent));
        if (!parent) parent = this;
        int pane = -1;
        for (int i = 0; i < 9; ++i) {
            if (name == kPaneNames[i]) pane = i;
        }
        if (pane >= 0) {
            m_panes[pane]->setParent(parent);
            continue;
        }
        if (name == "QvodC") {
            m_player->setParent(parent);
            continue;
        }
        auto* w = new ControlWidget(name, KindOf(name), e.control, parent);
        m_widgets.insert(name, w);
        if (name == "soso") {
            auto* edit = new QLineEdit(w);
            edit->setObjectName("sosoEdit");
            edit->setFrame(false);
            edit->setPlaceholderText(QString::fromUtf8("搜索影片、剧集"));
            edit->setStyleSheet("QLineEdit{background:transparent;color:#e6e6e6;border:none;}");
            edit->setGeometry(0, 0, 140, 14);
        }
    }
    for (tevano::FormTimer* t : {&m_form->Timer1, &m_form->Timer2, &m_form->Timer3, &m_form->Timer4,
                                 &m_form->Timer5, &m_form->Timer8}) {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, t] { run([t] { t->Tick(); }); });
        m_timers.push_back({t, timer});
    }
}

void MainWindow::WireControls() {
    tevano::BA1& f = *m_form;
    for (int i = 0; i < 12; ++i) {
        ControlWidget* w = m_widgets.value(QString("npc%1").arg(i));
        w->onPress = [this, i](int button, int, int) {
            run([&] { m_form->npc_MouseDown(i, button); });
        };
        w->onClick = [this, i] { run([&] { m_form->npc_Click(i); }); };
        w->onMove = [this, i](int, int x, int y) { run([&] { m_form->npc_MouseMove(i, x, y); }); };
        // Leaving the button is the move that the original's capture delivered.
        w->onLeave = [this, i] { run([&] { m_form->npc_MouseMove(i, -1, -1); }); };
    }
    m_widgets["jbi"]->onClick = [this] { run([&] { m_form->jbi_Click(); }); };
    m_widgets["jbi"]->onMove = [this](int, int, int) { run([&] { m_form->jbi_MouseMove(); }); };
    m_widgets["qk"]->onMove = [this](int, int, int) { run([&] { m_form->qk_MouseMove(); }); };
    m_widgets["sok"]->onMove = [this](int, int x, int y) {
        run([&] { m_form->sok_MouseMove(x, y); });
    };
    m_widgets["sok"]->onLeave = [this] { run([&] { m_form->sok_MouseMove(-1, -1); }); };
    m_widgets["ggx"]->onClick = [this] { run([&] { m_form->ggx_Click(); }); };
    m_widgets["ni_name"]->onDoubleClick = [this] { run([&] { m_form->ni_name_DblClick(); }); };
    m_widgets["Im1"]->onDoubleClick = [this] { run([&] { m_form->Im1_DblClick(); }); };
    for (const char* name : {"ni_name", "bo_zt", "zz", "w1", "w5"}) {
        m_widgets[name]->onMove = [this](int, int, int) { run([&] { m_form->ResetPointer(); }); };
    }
    for (const char* name : {"bo_ad", "shan", "bo_foot"}) {
        const bool isAd = QString(name) == "bo_ad";
        m_widgets[name]->onMove = [this, isAd](int, int, int) {
            run([&] { m_form->ResetHoverColours(isAd, !isAd); });
        };
    }
    m_widgets["bo_but1"]->onClick = [this] { run([&] { m_form->bo_but_Click(1); }); };
    for (int index : {5, 6}) {
        m_widgets[QString("bo_but%1").arg(index)]->onClick = [this, index] {
            run([&] { m_monitor->Episodes().StepButton_Click(index); });
        };
    }

    m_instance->onCommand = [this](const std::string& command) {
        run([&] { m_form->Form_LinkExecute(command); });
    };
    m_tray->onLeftClick = [this] { run([&] { m_form->Tray().OnLeftButtonUp(); }); };
    m_tray->onRightClick = [this] {
        const QPoint p = mapFromGlobal(QCursor::pos());
        run([&] { m_form->Tray().OnRightButtonUp(p.x(), p.y()); });
    };
    m_menu->AddCommand(QString::fromUtf8("官方主页"), [this] {
        QDesktopServices::openUrl(
            QUrl(QString::fromStdString(m_form->Addresses().OfficialSiteUrl)));
    });
    m_menu->AddSeparator();
    m_menu->AddCommand(QString::fromUtf8("退出软件"), [this] { run([&] { m_form->ttt_v(); }); });

    f.UnloadForms = [this] {
        m_unloaded = true;
        m_player->Stop();
        hide();
        emit unloaded();
    };
}

bool MainWindow::load(const std::string& commandLine) {
    if (!commandLine.empty()) m_loadGate->hold();
    const bool loaded = m_form->Form_Load(commandLine);
    if (loaded) refresh();
    ReleasePanesAfterFirstPicture();
    return loaded;
}

void MainWindow::ReleasePanesAfterFirstPicture() {
    if (!m_loadGate->held()) return;
    auto opening = [this] {
        const int state = m_player->PlayState();
        return state == tevano::QvodControl::kConnecting ||
               state == tevano::QvodControl::kPreparing;
    };
    if (!opening()) {
        m_loadGate->release();
        return;
    }
    // The engine reports the item's start once its first picture has been drawn.
    connect(m_player, &QvodPlayer::playStateChanged, m_loadGate, [this, opening] {
        if (!opening()) m_loadGate->release();
    });
    // A slow network item does not keep the catalogue away for long.
    QTimer::singleShot(3000, m_loadGate, &PaneLoadGate::release);
}

void MainWindow::SyncTimers() {
    for (auto& [formTimer, timer] : m_timers) {
        // A timer without a handler yet would only wake the program up for nothing.
        const bool wanted = formTimer->Enabled && formTimer->OnTick;
        if (wanted && !timer->isActive()) {
            timer->start(formTimer->Interval);
        } else if (!wanted && timer->isActive()) {
            timer->stop();
        }
    }
}

void MainWindow::refresh() {
    if (m_unloaded) return;
    for (ControlWidget* w : std::as_const(m_widgets)) w->sync();
    const tevano::BA1& f = *m_form;
    const tevano::Control* paneControls[] = {&f.Web1, &f.Web2, &f.Web3, &f.Web4, &f.Web5,
                                             &f.Web6, &f.Web7, &f.Web8, &f.Webso};
    for (int i = 0; i < 9; ++i) {
        const tevano::Control& c = *paneControls[i];
        const QRect g(c.Left, c.Top, std::max(1, c.Width), std::max(1, c.Height));
        if (m_panes[i]->geometry() != g) m_panes[i]->setGeometry(g);
        if (!m_panes[i]->isVisibleTo(m_panes[i]->parentWidget())) m_panes[i]->show();
    }
    const tevano::Control& q = f.QvodC;
    const QRect pg(q.Left, q.Top, std::max(0, q.Width), std::max(0, q.Height));
    if (m_player->geometry() != pg) m_player->setGeometry(pg);
    if (QLineEdit* edit = findChild<QLineEdit*>("sosoEdit")) {
        edit->setGeometry(0, 0, std::max(0, f.soso.Width), std::max(0, f.soso.Height));
    }
    SyncTimers();
    update();
}

void MainWindow::ApplyMask() {
    const tevano::RoundRegion r = tevano::WindowRoundRegion(m_form->Width, m_form->Height);
    QPainterPath path;
    path.addRoundedRect(QRectF(r.bounds.x, r.bounds.y, r.bounds.width, r.bounds.height),
                        r.ellipseWidth / 2.0, r.ellipseHeight / 2.0);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void MainWindow::paintEvent(QPaintEvent*) {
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
    run([&] { m_form->OnWindowResized(width(), height()); });
    ApplyMask();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_form) {
        run([&] { m_form->Form_Resize(); });
    }
}

void MainWindow::BeginManualMove() {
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
    if (m_manualOp != ManualOp::None && (e->buttons() & Qt::LeftButton)) {
        const QPoint delta = e->globalPosition().toPoint() - m_pressGlobal;
        if (m_manualOp == ManualOp::Move) {
            move(m_startGeometry.topLeft() + delta);
            return;
        }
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
