// Reload and quit on a running widget: the real start-up driver, the real
// settings file, the menu's own items; ending the process is recorded.
#include "tests/menu/session.h"

#include "menu/menuForm.h"
#include "startup/frmTimer.h"
#include "startup/lifecycle.h"
#include "startup/modMain.h"
#include "widget/cfMain.h"
#include "widget/cwAbout.h"
#include "widget/cwVelmar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QPointer>
#include <QWindow>
#include <QtTest>

using testing::Session;

namespace {

QAction* item(const char* name) {
    QAction* action = theMenu().item(QString::fromUtf8(name));
    if (!action)
        qFatal("no menu item %s", name);
    return action;
}

// Drags the picture with the left button held, in small steps; each event is
// where the mouse is on the screen, seen from where the window is now.
void dragWidget(QPoint by) {
    QWidget* window = g.host->velmarForm;
    QWindow* native = window->windowHandle();
    const QPoint start = window->pos();
    const QPoint grab(100, 100);
    QTest::mouseMove(native, grab);
    QTest::mousePress(native, Qt::LeftButton, {}, grab);
    const int steps = 5;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(native, grab + by * i / steps - (window->pos() - start));
    // Released where the mouse last was (the window has moved under it since).
    QTest::mouseRelease(native, Qt::LeftButton, {}, grab + by - (window->pos() - start));
}

// The program's windows that are still alive, by object name.
int liveWindows(const QString& name) {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == name;
    return n;
}

struct Instances {
    QPointer<QObject> host, image, about, menu, timers;
    QPointer<QWidget> velmarForm, aboutForm;
    static Instances now() {
        return {g.host.get(),
                g.imageWidget,
                g.aboutWidget,
                g.menuWindow.get(),
                g.timerWindow.get(),
                g.host ? g.host->velmarForm : nullptr,
                g.host ? g.host->aboutForm : nullptr};
    }
};

} // namespace

class LifecycleTest : public QObject {
    Q_OBJECT

private slots:
    void init() { s = std::make_unique<Session>(); }
    void cleanup() { s.reset(); }

    void reloadTwiceKeepsOneWorkingWidget();
    void reloadFromTheMenuDeletesTheOldOnesOnlyLater();
    void reloadAndCloseChosenWithTheMouse();
    void reloadShowsTheFilesValues();
    void reloadCancelsAHide();
    void reloadKeepsTheWidgetWhereTheFileSays();
    void reloadAfterADragComesBackWhereDropped();
    void quitAfterDragWritesThePosition_data();
    void quitAfterDragWritesThePosition();
    void quitWithoutAWindowStillEnds();
    void windowManagerCloseEndsLikeCloseWidget();

private:
    std::unique_ptr<Session> s;
};

void LifecycleTest::reloadTwiceKeepsOneWorkingWidget() {
    s->start("preventDragging=0\nhidingTime=1\n");
    QVERIFY(loopRunning());
    const Instances first = Instances::now();
    QVERIFY(first.host && first.image && first.about && first.menu && first.timers);

    item("menuRestart")->trigger();
    testing::flushDeletes();
    const Instances second = Instances::now();
    item("menuRestart")->trigger();
    testing::flushDeletes();
    const Instances third = Instances::now();

    // The driver returned into the loop that runs (no second loop was entered:
    // it would not have returned), and every window, widget, menu and timer
    // is new, once; the host object carries the new windows.
    QVERIFY(loopRunning());
    QVERIFY(!first.image && !first.about && !first.menu && !first.timers);
    QVERIFY(!first.velmarForm && !first.aboutForm);
    QVERIFY(!second.image && !second.about && !second.menu && !second.timers);
    QVERIFY(!second.velmarForm && !second.aboutForm);
    QVERIFY(third.image && third.about && third.menu && third.timers);
    QVERIFY(third.host);
    QCOMPARE(g.imageWidget, third.image.data());
    QCOMPARE(g.aboutWidget, third.about.data());
    QCOMPARE(liveWindows("velmarForm"), 1);
    QCOMPARE(liveWindows("aboutForm"), 1);
    QCOMPARE(liveWindows("mnuMainMenu"), 1);
    QVERIFY(third.velmarForm->isVisible());

    // The timers run again; the menu rules were applied anew.
    QVERIFY(theTimers().rotationTimer.isActive());
    QVERIFY(theTimers().settingsTimer.isActive());
    QVERIFY(!theTimers().revealWidgetTimer.isActive());
    QCOMPARE(item("mnuHideWidget")->text(), QString("Hide Widget for 5 min."));

    // And they work: the lock reaches the new widget and the file.
    item("mnuLockWidget")->trigger();
    QVERIFY(g.imageWidget->Locked());
    QCOMPARE(s->inFile("preventDragging"), std::string("1"));
    // The about overlay of the new host opens.
    item("mnuAbout")->trigger();
    QVERIFY(g.host->aboutForm->isVisible());
    QVERIFY(s->doubles.messageBox->shown.empty());
    QVERIFY(s->doubles.process->exits.empty());
}

// A reload started from the menu runs inside the menu's own handler: nothing
// it tears down may be deleted before control is back in the event loop.
void LifecycleTest::reloadFromTheMenuDeletesTheOldOnesOnlyLater() {
    s->start();
    QPointer<QMenu> oldMenu = theMenu().mainMenu();
    QPointer<QWidget> oldWindow = g.host->velmarForm;
    item("menuRestart")->trigger();
    QVERIFY(oldMenu);
    QVERIFY(oldWindow);
    QVERIFY(!oldWindow->isVisible());
    QVERIFY(oldMenu != theMenu().mainMenu());
    testing::flushDeletes();
    QVERIFY(!oldMenu);
    QVERIFY(!oldWindow);
}

// The whole way a user goes: right click, "Reload Widget (F5)" clicked in the
// open menu, back in the event loop (the old menu and windows are deleted
// there, after the menu's own handler has finished), then the same for
// "Close Widget" on the new menu.
void LifecycleTest::reloadAndCloseChosenWithTheMouse() {
    s->start("maximiseFormX=30\nmaximiseFormY=20\n");
    auto choose = [](const char* name) {
        testing::PopupDriver driver([name](QMenu* menu) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item(name)).center());
        });
        QTest::mousePress(g.imageWidget->Widget(), Qt::RightButton, {}, QPoint(90, 90));
        QTRY_VERIFY_WITH_TIMEOUT(driver.done(), 3000);
        QTest::qWait(50); // the deletions run here, in the loop
    };
    QPointer<QMenu> oldMenu = theMenu().mainMenu();
    QPointer<QWidget> oldWindow = g.host->velmarForm;
    choose("menuRestart");
    QVERIFY(!oldMenu);
    QVERIFY(!oldWindow);
    QVERIFY(g.host->velmarForm && g.host->velmarForm->isVisible());
    QCOMPARE(liveWindows("velmarForm"), 1);
    QVERIFY(s->doubles.process->exits.empty());

    choose("mnuQuit");
    QCOMPARE(s->doubles.process->exits, std::vector<int>({0}));
    QCOMPARE(liveWindows("velmarForm"), 0);
    QCOMPARE(liveWindows("mnuMainMenu"), 0);
    QCOMPARE(s->inFile("maximiseFormX"), std::string("30"));
}

// Changes made in memory only (as the preferences do before Save) are gone
// after a reload: the widget shows what the file holds.
void LifecycleTest::reloadShowsTheFilesValues() {
    s->start("opacity=90\ngaugeSize=40\ngaugeFunctions=1\n");
    g.opacity = "30";
    g.gaugeSize = "100";
    g.gaugeFunctions = "0";
    g.imageWidget->setOpacity(0.3);
    g.imageWidget->setZoom(1.0);

    item("menuRestart")->trigger();
    testing::flushDeletes();

    QCOMPARE(g.opacity, std::string("90"));
    QCOMPARE(g.gaugeSize, std::string("40"));
    QCOMPARE(g.imageWidget->opacity(), 0.9);
    QCOMPARE(g.imageWidget->Zoom(), 0.4);
    QVERIFY(item("mnuTurnFunctionsOn")->isChecked());
    QCOMPARE(s->inFile("opacity"), std::string("90"));
}

void LifecycleTest::reloadCancelsAHide() {
    s->start("hidingTime=0\nopacity=100\n");
    item("mnuHideWidget")->trigger();
    QVERIFY(g.imageWidget->Hidden());
    QCOMPARE(s->inFile("widgetHidden"), std::string("1"));

    item("menuRestart")->trigger();
    testing::flushDeletes();

    QVERIFY(!g.imageWidget->Hidden());
    QCOMPARE(g.imageWidget->opacity(), 1.0);
    QVERIFY(!theTimers().revealWidgetTimer.isActive());
    QCOMPARE(g.revealTickCount, int16_t(0));
    QCOMPARE(g.widgetHidden, std::string("0"));
    // The file keeps the hide's mark until a reveal or Save writes it again.
    QCOMPARE(s->inFile("widgetHidden"), std::string("1"));
}

// A reload does not save the position: the window comes back where the file says.
void LifecycleTest::reloadKeepsTheWidgetWhereTheFileSays() {
    s->start("maximiseFormX= 40\nmaximiseFormY= 30\n");
    QCOMPARE(g.host->velmarForm->pos(), QPoint(40, 30));
    g.host->velmarForm->move(200, 150); // moved without a drag's write
    item("menuRestart")->trigger();
    testing::flushDeletes();
    QCOMPARE(g.host->velmarForm->pos(), QPoint(40, 30));
    QCOMPARE(s->inFile("maximiseFormX"), std::string("40"));
}

void LifecycleTest::reloadAfterADragComesBackWhereDropped() {
    s->start("maximiseFormX=40\nmaximiseFormY=30\n");
    dragWidget(QPoint(120, 45));
    QCOMPARE(g.host->velmarForm->pos(), QPoint(160, 75));
    item("menuRestart")->trigger();
    testing::flushDeletes();
    QCOMPARE(g.host->velmarForm->pos(), QPoint(160, 75));
}

void LifecycleTest::quitAfterDragWritesThePosition_data() {
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QPoint>("next"); // where the next start puts the widget

    QTest::newRow("right and down") << QPoint(40, 30) << QPoint(60, 25) << " 100"
                                    << " 55" << QPoint(100, 55);
    QTest::newRow("to the left edge") << QPoint(40, 30) << QPoint(-40, 0) << " 0"
                                      << " 30" << QPoint(0, 30);
    // Stored as dropped; the next start keeps the widget on the screen.
    QTest::newRow("past the top") << QPoint(40, 30) << QPoint(10, -50) << " 50"
                                  << "-20" << QPoint(50, 0);
}

void LifecycleTest::quitAfterDragWritesThePosition() {
    QFETCH(QPoint, start);
    QFETCH(QPoint, drag);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QPoint, next);

    s->start("maximiseFormX=" + std::to_string(start.x()) +
             "\nmaximiseFormY=" + std::to_string(start.y()) + "\n");
    QWidget* window = g.host->velmarForm;
    QCOMPARE(window->pos(), start);

    dragWidget(drag);
    QCOMPARE(window->pos(), start + drag);

    // Take the drag's copy out of the file: the quit must write the window's
    // own position, as new lines that show exactly what was written.
    removeSetting("maximiseFormX");
    removeSetting("maximiseFormY");
    QCOMPARE(s->inFile("maximiseFormX"), std::string());
    item("mnuQuit")->trigger();

    const std::string file = s->config.readSettings();
    QVERIFY2(file.find("maximiseFormX=" + x.toStdString() + "\n") != std::string::npos,
             file.c_str());
    QVERIFY2(file.find("maximiseFormY=" + y.toStdString() + "\n") != std::string::npos,
             file.c_str());
    QCOMPARE(s->doubles.process->exits, std::vector<int>({0}));
    // Everything was unloaded on the way out.
    QVERIFY(!g.menuWindow && !g.timerWindow && !g.imageWidget && !g.aboutWidget);
    QVERIFY(!g.host || (!g.host->velmarForm && !g.host->aboutForm));
    QVERIFY(s->doubles.messageBox->shown.empty());

    // The next start places the widget there.
    testing::flushDeletes();
    main_routine("");
    QCOMPARE(g.host->velmarForm->pos(), next);
}

// A position that cannot be read is reported, and the program still ends.
void LifecycleTest::quitWithoutAWindowStillEnds() {
    s->start("maximiseFormX=7\n");
    g.host->unloadVelmarForm();
    item("mnuQuit")->trigger();
    QCOMPARE(s->doubles.process->exits, std::vector<int>({0}));
    QCOMPARE(s->inFile("maximiseFormX"), std::string("7"));
    auto& boxes = s->doubles.messageBox->shown;
    QVERIFY(!boxes.empty());
    QVERIFY2(boxes[0].text.find("in procedure Form_Unload of Module Module1") != std::string::npos,
             boxes[0].text.c_str());
}

// Alt+F4 (the window manager's close) must not leave a process without a window.
void LifecycleTest::windowManagerCloseEndsLikeCloseWidget() {
    s->start("maximiseFormX=40\nmaximiseFormY=30\n");
    QCloseEvent close;
    QCoreApplication::sendEvent(g.host->velmarForm->windowHandle(), &close);
    QVERIFY(!close.isAccepted());
    QCOMPARE(s->doubles.process->exits, std::vector<int>({0}));
    const std::string file = s->config.readSettings();
    QVERIFY2(file.find("maximiseFormX= 40\n") != std::string::npos, file.c_str());
    QVERIFY(!g.menuWindow && !g.timerWindow && !g.imageWidget);
}

QTEST_MAIN(LifecycleTest)
#include "tst_lifecycle.moc"
