/*
 * Builds the core's pane and search handlers over the main window's form, gives them the program's
 * transfer, launcher, message box and process table, and ties each pane's callbacks and the search
 * edit's events to them. Pane callbacks and most search events run the core handler inside
 * m_window.run. After each search event, SyncSearchText copies layout.soso.Caption back into the
 * edit, so the core's caption stays the one source of the box's text.
 */
#include "app/web/pane_wiring.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/form/control_widget.h"
#include "app/mainwindow/main_window.h"
#include "app/platform/qt_message_box.h"
#include "app/platform/qt_program_launcher.h"
#include "app/web/curl_transfer.h"
#include "core/web/pane_events.h"
#include "core/web/search_box.h"
#include "app/web/web_pane.h"

namespace tevano::app {

PaneWiring::PaneWiring(MainWindow& window)
    : QObject(&window),
      m_window(window),
      m_transfer(std::make_unique<CurlTransfer>()),
      m_launcher(std::make_unique<QtProgramLauncher>()),
      m_messages(std::make_unique<QtMessageBox>(&window)) {
    setObjectName("paneWiring");
    // Members are made in declaration order, so m_transfer, m_launcher and m_messages exist before
    // PaneEvents receives pointers to them. Reverse-order destruction removes m_events and
    // m_search before those objects.
    tevano::PaneServices services;
    services.QvodC = window.player();
    services.Inet1 = m_transfer.get();
    services.launcher = m_launcher.get();
    services.messages = m_messages.get();
    services.processes = &window.processes();
    services.shippedEngineFolder = window.shippedEngineFolder();
    m_events = std::make_unique<tevano::PaneEvents>(window.form(), services);
    m_search = std::make_unique<tevano::SearchBox>(window.form());
    // Replies run their handlers as events of their own: show what they changed.
    m_transfer->onReplyHandled = [this] { m_window.refresh(); };
    // The form's cancel hook captures the transfer itself rather than this, and stays valid as
    // long as m_transfer lives.
    CurlTransfer* transfer = m_transfer.get();
    window.form().CancelTransfer = [transfer] { transfer->CancelAll(); };
    WirePanes();
    WireSearch();
}

// The window deletes its panes before this goes, so nothing calls back into it afterwards.
PaneWiring::~PaneWiring() = default;

void PaneWiring::WirePanes() {
    for (int index = 0; index < tevano::pane::kCount; ++index) {
        const auto role = static_cast<tevano::pane::Role>(index);
        WebPane* pane = m_window.pane(role);
        // The core's verdict is written into cancel inside the run callback and then returned to
        // the pane; true stops the navigation before the engine sees it.
        pane->beforeNavigate = [this, role](const std::string& url) {
            bool cancel = false;
            m_window.run([&] { cancel = m_events->BeforeNavigate2(role, url); });
            return cancel;
        };
        pane->onDownloadBegin = [this, role] { m_events->DownloadBegin(role); };
        pane->onDownloadComplete = [this, role] {
            m_window.run([&] { m_events->DownloadComplete(role); });
        };
        pane->onNavigateError = [this, role](const std::string& url) {
            m_window.run([&] { m_events->NavigateError(role, url); });
        };
    }
}

void PaneWiring::WireSearch() {
    m_edit = m_window.findChild<QLineEdit*>("sosoEdit");
    if (m_edit) {
        m_edit->setPlaceholderText(QString());
        m_edit->installEventFilter(this);
        // textEdited fires only for the user's own typing, not for setText, so SyncSearchText
        // writing the caption back does not loop into this handler.
        connect(m_edit, &QLineEdit::textEdited, this,
                [this](const QString& text) { m_window.form().layout.soso.Caption = text.toStdString(); });
    }
    m_window.installEventFilter(this);
    SyncSearchText();
}

void PaneWiring::SyncSearchText() {
    if (!m_edit) return;
    const std::string& caption = m_window.form().layout.soso.Caption;
    const QString text = QString::fromStdString(caption);
    // The text is set only when it changed, since setText moves the cursor to the end and clears
    // the edit's undo history.
    if (m_edit->text() != text) m_edit->setText(text);
    // The colour follows the core: grey while the box shows its hint, light once it holds real
    // text.
    const bool hint = m_search->ShowsHint();
    m_edit->setStyleSheet(hint ? "QLineEdit{background:transparent;color:#8a8a8a;border:none;}"
                               : "QLineEdit{background:transparent;color:#e6e6e6;border:none;}");
}

bool PaneWiring::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit) {
        switch (event->type()) {
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(event);
                if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) break;
                // The handler may set keyAscii to 0; that value is read back below to decide
                // whether the edit still gets the key.
                int keyAscii = 13;
                m_window.run([&] { m_search->soso_KeyPress(keyAscii); });
                SyncSearchText();
                if (keyAscii == 0) return true;  // swallowed: the box never sees it
                break;
            }
            case QEvent::MouseButtonPress:
                m_window.run([&] { m_search->soso_Click(); });
                SyncSearchText();
                break;
            case QEvent::FocusOut:
                m_window.run([&] { m_search->soso_LostFocus(); });
                SyncSearchText();
                break;
            default:
                break;
        }
    } else if (watched == &m_window && event->type() == QEvent::MouseButtonRelease) {
        // A click on the bare window.
        m_search->Form_Click();
        SyncSearchText();
    }
    // Every event goes on to the base filter and through to its target, except an Enter swallowed
    // above.
    return QObject::eventFilter(watched, event);
}

}  // namespace tevano::app
