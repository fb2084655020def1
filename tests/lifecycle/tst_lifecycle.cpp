// Reload and quit on a running widget: the real Application, the real
// settings file, the menu's own items; ending the process is recorded.
#include "tests/support/session.h"

#include "menu/ContextMenu.h"
#include "widget/AboutOverlay.h"
#include "widget/HostWindow.h"
#include "widget/PictureWidget.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QWindow>
#include <QtTest>

using testing::Session;

namespace {

// Drags the picture with the left button held, in small steps; each event is
// where the mouse is on the screen, seen from where the window is now.
void dragWidget(QWidget* window, QPoint by) {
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

// The objects of one start of the widget.
struct Instances {
    QPointer<HostWindow> host;
    QPointer<PictureWidget> picture;
    QPointer<AboutOverlay> about;
    QPointer<ContextMenu> menu;
    QPointer<QMenu> popup;
    static Instances of(const Application& app) {
        return {app.hostWindow(), app.picture(), app.about(), app.menu(),
                app.menu() ? app.menu()->menu() : nullptr};
    }
    bool allAlive() const { return host && picture && about && menu && popup; }
    bool noneAlive() const { return !host && !picture && !about && !menu && !popup; }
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
    void quitEndsWhenThePositionCannotBeStored();
    void windowManagerCloseEndsLikeCloseWidget();

private:
    QAction* item(const char* name) {
        QAction* action = s->menu().item(QString::fromUtf8(name));
        if (!action)
            qFatal("no menu item %s", name);
        return action;
    }

    std::unique_ptr<Session> s;
};

void LifecycleTest::reloadTwiceKeepsOneWorkingWidget() {
    Application& app = s->start("preventDragging=0\nhidingTime=1\n");
    const Instances first = Instances::of(app);
    QVERIFY(first.allAlive());

    item("menuRestart")->trigger();
    testing::flushDeletes();
    const Instances second = Instances::of(app);
    item("menuRestart")->trigger();
    testing::flushDeletes();
    const Instances third = Instances::of(app);

    // Every window, the picture and the menu are new, once; the application
    // carries the new ones.
    QVERIFY(first.noneAlive());
    QVERIFY(second.noneAlive());
    QVERIFY(third.allAlive());
    QCOMPARE(liveWindows("velmarForm"), 1);
    QCOMPARE(liveWindows("aboutForm"), 1);
    QCOMPARE(liveWindows("mnuMainMenu"), 1);
    QVERIFY(third.host->isVisible());

    // The timers run again; the menu rules were applied anew.
    QVERIFY(app.placement().pollTimer().isActive());
    QVERIFY(app.unhideWatcher().timer().isActive());
    QVERIFY(!app.hideTimer().timer().isActive());
    QCOMPARE(item("mnuHideWidget")->text(), QString("Hide Widget for 5 min."));

    // And they work: the lock reaches the new picture and the file.
    item("mnuLockWidget")->trigger();
    QVERIFY(s->picture().isLocked());
    QCOMPARE(s->inFile("preventDragging"), std::string("1"));
    // The about overlay of the new start opens.
    item("mnuAbout")->trigger();
    QVERIFY(app.about()->isVisible());
    QVERIFY(s->doubles.messageBox->shown.empty());
    QVERIFY(s->doubles.process->exits.empty());
}

// A reload started from the menu runs inside the menu's own handler: nothing
// it tears down may be deleted before control is back in the event loop.
void LifecycleTest::reloadFromTheMenuDeletesTheOldOnesOnlyLater() {
    s->start();
    QPointer<QMenu> oldMenu = s->menu().menu();
    QPointer<QWidget> oldWindow = &s->host();
    item("menuRestart")->trigger();
    QVERIFY(oldMenu);
    QVERIFY(oldWindow);
    QVERIFY(!oldWindow->isVisible());
    QVERIFY(oldMenu != s->menu().menu());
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
    auto choose = [this](const char* name) {
        QAction* action = item(name);
        testing::PopupDriver driver([action](QMenu* menu) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        });
        QTest::mousePress(&s->picture(), Qt::RightButton, {}, QPoint(90, 90));
        QTRY_VERIFY_WITH_TIMEOUT(driver.done(), 3000);
        QTest::qWait(50); // the deletions run here, in the loop
    };
    QPointer<QMenu> oldMenu = s->menu().menu();
    QPointer<QWidget> oldWindow = &s->host();
    choose("menuRestart");
    QVERIFY(!oldMenu);
    QVERIFY(!oldWindow);
    QVERIFY(s->host().isVisible());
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
    Application& app = s->start("opacity=90\ngaugeSize=40\ngaugeFunctions=1\n");
    app.store().setInMemory(&q::SettingsValues::opacity, "30");
    app.store().setInMemory(&q::SettingsValues::gaugeSize, "100");
    app.store().setInMemory(&q::SettingsValues::gaugeFunctions, "0");
    s->picture().setOpacity(0.3);
    s->picture().setZoom(1.0);

    item("menuRestart")->trigger();
    testing::flushDeletes();

    QCOMPARE(app.store().values().opacity, std::string("90"));
    QCOMPARE(app.store().values().gaugeSize, std::string("40"));
    QCOMPARE(s->picture().opacity(), 0.9);
    QCOMPARE(s->picture().zoom(), 0.4);
    QVERIFY(item("mnuTurnFunctionsOn")->isChecked());
    QCOMPARE(s->inFile("opacity"), std::string("90"));
}

void LifecycleTest::reloadCancelsAHide() {
    Application& app = s->start("hidingTime=0\nopacity=100\n");
    item("mnuHideWidget")->trigger();
    QVERIFY(s->picture().isPictureHidden());
    QCOMPARE(s->inFile("widgetHidden"), std::string("1"));

    item("menuRestart")->trigger();
    testing::flushDeletes();

    QVERIFY(!s->picture().isPictureHidden());
    QCOMPARE(s->picture().opacity(), 1.0);
    QVERIFY(!app.hideTimer().timer().isActive());
    QCOMPARE(app.hideTimer().tickCount(), int16_t(0));
    QCOMPARE(app.store().values().widgetHidden, std::string("0"));
    // The file keeps the hide's mark until a reveal or Save writes it again.
    QCOMPARE(s->inFile("widgetHidden"), std::string("1"));
}

// A reload does not save the position: the window comes back where the file says.
void LifecycleTest::reloadKeepsTheWidgetWhereTheFileSays() {
    s->start("maximiseFormX= 40\nmaximiseFormY= 30\n");
    QCOMPARE(s->host().pos(), QPoint(40, 30));
    s->host().move(200, 150); // moved without a drag's write
    item("menuRestart")->trigger();
    testing::flushDeletes();
    QCOMPARE(s->host().pos(), QPoint(40, 30));
    QCOMPARE(s->inFile("maximiseFormX"), std::string("40"));
}

void LifecycleTest::reloadAfterADragComesBackWhereDropped() {
    s->start("maximiseFormX=40\nmaximiseFormY=30\n");
    dragWidget(&s->host(), QPoint(120, 45));
    QCOMPARE(s->host().pos(), QPoint(160, 75));
    item("menuRestart")->trigger();
    testing::flushDeletes();
    QCOMPARE(s->host().pos(), QPoint(160, 75));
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

    Application& app = s->start("maximiseFormX=" + std::to_string(start.x()) +
                                "\nmaximiseFormY=" + std::to_string(start.y()) + "\n");
    QWidget* window = &s->host();
    QCOMPARE(window->pos(), start);

    dragWidget(window, drag);
    QCOMPARE(window->pos(), start + drag);

    // Take the drag's copy out of the file: the quit must write the window's
    // own position, as new lines that show exactly what was written.
    app.store().removeFromFile(&q::SettingsValues::maximiseFormX);
    app.store().removeFromFile(&q::SettingsValues::maximiseFormY);
    QCOMPARE(s->inFile("maximiseFormX"), std::string());
    item("mnuQuit")->trigger();

    const std::string file = s->config.readSettings();
    QVERIFY2(file.find("maximiseFormX=" + x.toStdString() + "\n") != std::string::npos,
             file.c_str());
    QVERIFY2(file.find("maximiseFormY=" + y.toStdString() + "\n") != std::string::npos,
             file.c_str());
    QCOMPARE(s->doubles.process->exits, std::vector<int>({0}));
    // Everything was torn down on the way out.
    QVERIFY(!app.hostWindow() && !app.picture() && !app.about() && !app.menu());
    testing::flushDeletes();
    QCOMPARE(liveWindows("velmarForm"), 0);
    QCOMPARE(liveWindows("aboutForm"), 0);
    QCOMPARE(liveWindows("mnuMainMenu"), 0);
    QVERIFY(s->doubles.messageBox->shown.empty());

    // The next start places the widget there.
    s->startOnFile();
    QCOMPARE(s->host().pos(), next);
}

// The position cannot be stored (a folder stands where the settings file
// was): nothing is reported, the file is not touched and the program still
// ends.
void LifecycleTest::quitEndsWhenThePositionCannotBeStored() {
    Application& app = s->start("maximiseFormX=7\n");
    const QString file = QString::fromStdString(s->config.settingsFile());
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkdir(file));

    item("mnuQuit")->trigger();

    QCOMPARE(s->doubles.process->exits, std::vector<int>({0}));
    QVERIFY(QFileInfo(file).isDir());
    QVERIFY(!app.hostWindow() && !app.menu());
    QVERIFY(s->doubles.messageBox->shown.empty());
}

// Alt+F4 (the window manager's close) must not leave a process without a window.
void LifecycleTest::windowManagerCloseEndsLikeCloseWidget() {
    Application& app = s->start("maximiseFormX=40\nmaximiseFormY=30\n");
    QCloseEvent close;
    QCoreApplication::sendEvent(s->host().windowHandle(), &close);
    QVERIFY(!close.isAccepted());
    QCOMPARE(s->doubles.process->exits, std::vector<int>({0}));
    const std::string file = s->config.readSettings();
    QVERIFY2(file.find("maximiseFormX= 40\n") != std::string::npos, file.c_str());
    QVERIFY(!app.hostWindow() && !app.picture() && !app.menu());
}

QTEST_MAIN(LifecycleTest)
#include "tst_lifecycle.moc"
