// A form other than the main window, shown through the one form host.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "app/form/control_widget.h"
#include "app/form/form_view.h"
#include "small_form.h"

using namespace tevano::app;

class FormViewTest : public QObject {
    Q_OBJECT

private slots:
    void buildsForwardsAndTicksWithoutAMainWindow() {
        SmallForm form;
        QWidget root;
        root.resize(300, 200);
        auto* hosted = new QLabel("hosted");
        FormView view(form, &root, {{"slot", {hosted, 1, true}}});
        view.refresh();
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));

        ControlWidget* ok = view.widget("ok");
        ControlWidget* panel = view.widget("panel");
        QVERIFY(ok && panel && view.widget("note"));
        QVERIFY(!view.widget("slot"));  // a host is the caller's widget
        QCOMPARE(ok->parentWidget(), panel);
        QCOMPARE(hosted->parentWidget(), panel);
        QCOMPARE(hosted->geometry(), QRect(120, 5, 50, 50));
        QVERIFY(hosted->isVisible());
        QCOMPARE(panel->geometry(), QRect(10, 10, 200, 100));

        QTest::mouseClick(ok, Qt::RightButton, {}, QPoint(3, 3));
        QCOMPARE(form.log, (std::vector<std::string>{"down 2", "ok"}));
        QCOMPARE(form.note.Caption, std::string("pressed"));
        // The timer the click enabled runs on a real clock, and what it changed is shown.
        QTRY_COMPARE_WITH_TIMEOUT(form.log.back(), std::string("tick"), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), 2000);
        QTest::qWait(100);
        QCOMPARE(std::count(form.log.begin(), form.log.end(), "tick"), 1);

        // Once stopped the view shows nothing new and runs no timer.
        view.stop();
        form.panel.Visible = true;
        form.tick.Enabled = true;
        view.refresh();
        QTest::qWait(100);
        QVERIFY(!panel->isVisible());
        QCOMPARE(std::count(form.log.begin(), form.log.end(), "tick"), 1);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FormViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "form_view_test.moc"
