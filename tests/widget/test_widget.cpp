// The widget window and the picture on it, brought up by the real Application
// (the shared session fixture) against a settings file on disk and driven by
// mouse, wheel and key events as a user would make them.
#include "tests/support/session.h"
#include "tests/widget/recording_window.h"

#include "app/Application.h"
#include "core/Errors.h"
#include "platform/Services.h"
#include "settings/SettingsStore.h"
#include "widget/AboutOverlay.h"
#include "widget/HostWindow.h"
#include "widget/PictureLibrary.h"
#include "widget/PictureWidget.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <string>

using testing::WindowRequest;

namespace {

// The test picture, 570 by 570 like the box it is drawn in: the left half
// transparent; on the right an opaque red top, and below it a green part at
// alpha 200 and a blue part at alpha 60.
QImage testPicture() {
    // Format_ARGB32 keeps the alphas unpremultiplied, so the green and blue parts keep their full
    // colour values at alpha 200 and 60.
    QImage image(570, 570, QImage::Format_ARGB32);
    for (int y = 0; y < 570; ++y)
        for (int x = 0; x < 570; ++x) {
            QRgb p = qRgba(0, 0, 0, 0);
            // The branches are tried in order: for x of 285 or more, y below 285 is red; below
            // that, x from 285 to 426 is green and x from 427 on is blue; every pixel with x below
            // 285 stays clear.
            if (x >= 285 && y < 285)
                p = qRgba(255, 0, 0, 255);
            else if (x >= 285 && x < 427)
                p = qRgba(0, 255, 0, 200);
            else if (x >= 427)
                p = qRgba(0, 0, 255, 60);
            image.setPixel(x, y, p);
        }
    return image;
}

// Window points (at zoom 1) on each part of the picture.
const QPoint kRed(450, 150);
const QPoint kGreen(370, 450);
const QPoint kBlue(510, 450);
const QPoint kClearInBox(150, 300);
// kOutside lies beyond the picture's box at zoom 1, which the creation test gives as 15 + 570 by
// 27 + 570.
const QPoint kOutside(800, 800);

// The raw text of a key's value in the file, blanks included; "<missing>"
// when the key is not there.
QString rawValue(const std::string& fileText, const QString& key) {
    const QStringList lines = QString::fromStdString(fileText).split('\n');
    for (QString line : lines) {
        // Lines ending in a carriage return are trimmed, so files written with CRLF line ends
        // compare the same.
        if (line.endsWith('\r'))
            line.chop(1);
        // The first line starting with key and an equals sign wins; the text after it is returned
        // untouched, so "gaugeSize= 5" gives " 5".
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    return "<missing>";
}

// A window position as the settings file keeps it: the number with one blank
// in front unless negative.
QString storedPosition(int value) {
    // For example 300 is kept as " 300" and -100 as "-100".
    return (value < 0 ? "" : " ") + QString::number(value);
}

QWheelEvent wheelAt(QWindow* window, QPoint at, int angleDelta, Qt::KeyboardModifiers mods,
                    Qt::MouseButtons buttons = Qt::NoButton) {
    // Only the vertical angle delta is set; the pixel delta is empty and the event is not
    // inverted, as a plain mouse wheel sends it.
    return QWheelEvent(at, window->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), buttons, mods,
                       Qt::NoScrollPhase, false);
}

// Whether every pixel of the image is fully transparent.
bool allClear(const QImage& image) {
    // Stops at the first pixel with any alpha at all.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

} // namespace

// Lets QList<platform::StackLevel> be carried in a test data column, as windowLevel_data does.
Q_DECLARE_METATYPE(platform::StackLevel)

class WidgetTest : public QObject {
    Q_OBJECT

    std::shared_ptr<testing::RecordingWindows> windows_;
    // Rebuilt for every test function by init and dropped by cleanup, so each test starts a fresh
    // program in fresh folders.
    std::unique_ptr<testing::Session> session_;
    // The USERPROFILE and SYSTEMROOT values found when the run began; doubleClick and
    // systemRootExpanded change them, and cleanup puts them back, unsetting a variable that was
    // not there before.
    QByteArray savedUserProfile_, savedSystemRoot_;
    bool hadUserProfile_ = false, hadSystemRoot_ = false;

    testing::Session& s() { return *session_; }
    Application& app() { return session_->app(); }

    // Starts the widget as the program does, on a settings file holding ini.
    bool start(const std::string& ini) {
        s().start(ini);
        // Succeeds only when the start produced both the host window and the picture widget; the
        // other helpers dereference them without checking.
        return app().hostWindow() && app().picture();
    }

    HostWindow* form() { return &s().host(); }
    QWindow* window() { return s().host().windowHandle(); }
    PictureWidget& picture() { return s().picture(); }
    std::string file() const { return session_->config.readSettings(); }

    // Every error box shown since the start: none is expected in this room.
    QStringList errors() const {
        // installDoubles routes every error report to the message-box double, so its shown list is
        // the list of error texts, together with any other box the program showed.
        QStringList out;
        for (const auto& box : session_->doubles.messageBox->shown)
            out << QString::fromStdString(box.text);
        return out;
    }

    void sendWheel(QPoint at, int angleDelta, Qt::KeyboardModifiers mods,
                   Qt::MouseButtons buttons = Qt::NoButton) {
        QWheelEvent e = wheelAt(window(), at, angleDelta, mods, buttons);
        QApplication::sendEvent(window(), &e);
    }

    // The window's pixel at a point given in window (device-independent)
    // pixels; nothing is drawn beyond the window.
    QColor pixelAt(QPoint p) {
        // Points outside the window answer transparent at once, since the grab covers only the
        // window.
        if (!form()->rect().contains(p))
            return QColor(0, 0, 0, 0);
        const QImage shot = form()->grab().toImage();
        // The grab is in device pixels, so the point is scaled by its device pixel ratio first; at
        // ratio 2 the point 450, 150 reads pixel 900, 300.
        return shot.pixelColor((QPointF(p) * shot.devicePixelRatio()).toPoint());
    }

    // Whether a region of device pixels covers a point given in window pixels.
    bool covers(const QRegion& devicePixels, QPoint p) {
        // Regions recorded by RecordingWindows are in device pixels, so the window point is scaled
        // by the window's ratio before the test.
        return devicePixels.contains((QPointF(p) * form()->devicePixelRatioF()).toPoint());
    }

private slots:
    void initTestCase() {
        hadUserProfile_ = qEnvironmentVariableIsSet("USERPROFILE");
        savedUserProfile_ = qgetenv("USERPROFILE");
        hadSystemRoot_ = qEnvironmentVariableIsSet("SYSTEMROOT");
        savedSystemRoot_ = qgetenv("SYSTEMROOT");
    }

    void init() {
        // The window requests are recorded from the very first one.
        windows_ = std::make_shared<testing::RecordingWindows>();
        platform::setWindowService(windows_);
        // The Session's ProgramFolder writes its own Quorvane.png; the test picture below
        // overwrites it before any start reads it.
        session_ = std::make_unique<testing::Session>();
        // The picture the start-up registers, in the session's program folder.
        QVERIFY(testPicture().save(
            QString::fromStdString(s().program.file("Resources/images/Quorvane.png"))));
    }

    void cleanup() {
        // Destroying the session stops the Application and flushes deferred deletions, which is
        // what lets the count of top-level widgets below reach zero.
        session_.reset();
        // Every window of the widget is gone with it.
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
        // The recording service stays installed until the session's windows are gone.
        platform::setWindowService(nullptr);
        windows_.reset();
        if (hadUserProfile_)
            qputenv("USERPROFILE", savedUserProfile_);
        else
            qunsetenv("USERPROFILE");
        if (hadSystemRoot_)
            qputenv("SYSTEMROOT", savedSystemRoot_);
        else
            qunsetenv("SYSTEMROOT");
    }

    // ---- Creation ------------------------------------------------------

    void windowsAsCreated() {
        // An empty string still gets the section header and firstTimeRun=false from
        // Session::start, so this is the defaults case.
        QVERIFY(start(""));
        QCOMPARE(errors(), QStringList());
        QWidget* host = form();
        QCOMPARE(host->objectName(), QString("velmarForm"));
        QCOMPARE(host->windowTitle(), QString("velmar Widget"));
        // No larger than the picture's box (15 + 570 by 27 + 570 at zoom 1),
        // here at the default zoom of 0.25.
        QCOMPARE(host->size(), QSize(148, 151));
        QVERIFY(host->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(host->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(host->isVisible());
        QWidget* image = &picture();
        QCOMPARE(image->parentWidget(), host);
        // The picture widget fills the host window exactly, from its top left corner.
        QCOMPARE(image->geometry(), QRect(QPoint(0, 0), host->size()));

        AboutOverlay* about = app().about();
        QVERIFY(about);
        QVERIFY(about->isWindow());
        QCOMPARE(about->objectName(), QString("aboutForm"));
        QCOMPARE(about->windowTitle(), QString("velmar Widget"));
        // The size of the about.png the ProgramFolder writes.
        QCOMPARE(about->size(), QSize(350, 675));
        QVERIFY(about->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(about->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(!about->isVisible());
        QVERIFY(!about->isShowRequested());
    }

    void newPictureWidgetDrawsNothing() {
        SettingsStore store;
        PictureLibrary pictures;
        pictures.load("velmar", s().program.file("Resources/images/Quorvane.png"));
        QWidget parent;
        parent.setAttribute(Qt::WA_TranslucentBackground);
        PictureWidget widget(store, pictures, &parent);
        // Built directly rather than through Application, the widget shows its own starting state:
        // zoom 0.1, opacity 0 and no direction, none of them the settings' values.
        QCOMPARE(widget.zoom(), 0.1);
        QCOMPARE(widget.opacity(), 0.0);
        QCOMPARE(widget.zoomDirection(), std::string());
        QVERIFY(!widget.isLocked());
        QVERIFY(!widget.isPictureHidden());
        QCOMPARE(widget.repaintRequests(), 0);
        parent.resize(1200, 1200);
        // At opacity 0 nothing at all is drawn, even on a 1200 by 1200 parent.
        QVERIFY(allClear(parent.grab().toImage()));
        // The picture is there: an opacity is all it waits for.
        widget.setOpacity(1.0);
        const QImage shot = parent.grab().toImage();
        // Scaled by the grab's device pixel ratio as pixelAt does; at zoom 0.1 the point 45, 10 is
        // expected in the picture's red part.
        const QColor red = shot.pixelColor((QPointF(45, 10) * shot.devicePixelRatio()).toPoint());
        QCOMPARE(red, QColor(255, 0, 0, 255));
    }

    // ---- Settings applied ------------------------------------------------

    void settingsApplied_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("taskbar");

        // Columns hold the zoom, direction, opacity, lock and taskbar state each settings line
        // should produce.
        QTest::newRow("defaults") << "" << 0.25 << "down" << 1.0 << false << false;
        // gaugeSize is kept between 5 and 120 as a zoom of 0.05 to 1.2: 200 becomes 1.2 and 1
        // becomes 0.05.
        QTest::newRow("largest") << "gaugeSize=200\n" << 1.2 << "down" << 1.0 << false << false;
        QTest::newRow("smallest") << "gaugeSize=1\n" << 0.05 << "down" << 1.0 << false << false;
        // A gaugeSize with no number reads as the bottom of the range, not as the default 0.25.
        QTest::newRow("not a number") << "gaugeSize=abc\n"
                                      << 0.05 << "down" << 1.0 << false << false;
        // scrollWheelDirection 0 gives "up"; unknown text such as sideways is kept as it is, and a
        // missing key gives "down".
        QTest::newRow("wheel up grows") << "scrollWheelDirection=0\n"
                                        << 0.25 << "up" << 1.0 << false << false;
        QTest::newRow("other direction kept") << "scrollWheelDirection=sideways\n"
                                              << 0.25 << "sideways" << 1.0 << false << false;
        // opacity is a percentage: 40 gives 0.4.
        QTest::newRow("translucent") << "opacity=40\n" << 0.25 << "down" << 0.4 << false << false;
        QTest::newRow("locked") << "preventDragging=1\n" << 0.25 << "down" << 1.0 << true << false;
        // Not only 1 turns preventDragging and showTaskbar on: 2 and yes do too.
        QTest::newRow("locked by any other") << "preventDragging=2\n"
                                             << 0.25 << "down" << 1.0 << true << false;
        QTest::newRow("taskbar") << "showTaskbar=1\n" << 0.25 << "down" << 1.0 << false << true;
        QTest::newRow("taskbar any other") << "showTaskbar=yes\n"
                                           << 0.25 << "down" << 1.0 << false << true;
    }

    void settingsApplied() {
        QFETCH(QString, ini);
        QFETCH(double, zoom);
        QFETCH(QString, direction);
        QFETCH(double, opacity);
        QFETCH(bool, locked);
        QFETCH(bool, taskbar);
        QVERIFY(start(ini.toStdString()));
        QCOMPARE(errors(), QStringList());
        // The preferences window, loaded hidden at start, sets the direction
        // from its list's position; the settings' own rule shows when they
        // are applied again.
        app().applySettings();
        QCOMPARE(picture().zoom(), zoom);
        QCOMPARE(QString::fromStdString(picture().zoomDirection()), direction);
        QCOMPARE(picture().opacity(), opacity);
        QCOMPARE(picture().isLocked(), locked);
        const auto requests = windows_->of(WindowRequest::Taskbar, form());
        QVERIFY(!requests.empty());
        QCOMPARE(requests.back().taskbar, taskbar);
        // Known before the window is first shown: no entry flashes up and goes.
        QCOMPARE(requests.front().taskbar, taskbar);
        QVERIFY(!requests.front().visibleAtRequest);
    }

    // ---- Window level ---------------------------------------------------

    void windowLevel_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QList<platform::StackLevel>>("requested");
        using L = platform::StackLevel;
        // Set as the window is created, and again when the settings are applied.
        QTest::newRow("0 below") << "0" << QList<L>{L::Below, L::Below};
        QTest::newRow("1 normal") << "1" << QList<L>{L::Normal, L::Normal};
        QTest::newRow("2 on top") << "2" << QList<L>{L::Above, L::Above};
        QTest::newRow("7 unchanged") << "7" << QList<L>{}; // the preferences' list cannot show it
        // The number is read from the text's leading digits: abc has none and counts as 0, "2
        // windows" counts as 2, and 1.5 is rejected rather than cut to 1.
        QTest::newRow("no digits counts as 0") << "abc" << QList<L>{L::Below, L::Below};
        QTest::newRow("number read leniently") << "2 windows" << QList<L>{L::Above, L::Above};
        QTest::newRow("not a whole level") << "1.5" << QList<L>{};
    }

    void windowLevel() {
        QFETCH(QString, level);
        QFETCH(QList<platform::StackLevel>, requested);
        QVERIFY(start("windowLevel=" + level.toStdString() + "\n"));
        // A level outside the preferences' list stops their hidden load.
        const QStringList expectedErrors =
            level == "7" ? QStringList{"Error 380 (Invalid property value) in procedure "
                                       "adjustPrefsControls of Form velmarPrefs on line 0"}
                         : QStringList();
        // Only level 7 reports an error; 1.5 makes no level request yet shows no box.
        QCOMPARE(errors(), expectedErrors);
        QList<platform::StackLevel> got;
        for (const auto& r : windows_->of(WindowRequest::Level, form()))
            got << r.level;
        QCOMPARE(got, requested);
    }

    void windowLevelChangesLive() {
        QVERIFY(start("windowLevel=0\n"));
        QPointer<QWidget> before = form();
        // Changed in memory only, then applied to the window already shown, without a restart.
        app().store().setInMemory(&q::SettingsValues::windowLevel, "2");
        s().host().applyWindowLevel();
        QCOMPARE(windows_->of(WindowRequest::Level, form()).back().level,
                 platform::StackLevel::Above);
        app().store().setInMemory(&q::SettingsValues::windowLevel, "9");
        const size_t count = windows_->requests.size();
        s().host().applyWindowLevel();
        // Level 9 is out of range, so applyWindowLevel makes no request at all and the recorded
        // count stays the same.
        QCOMPARE(windows_->requests.size(), count);
        // The same window throughout, still shown.
        QCOMPARE(form(), before.data());
        QVERIFY(form()->isVisible());
    }

    // ---- Properties and repaints --------------------------------------------

    void zoomProperty_data() {
        QTest::addColumn<int>("gauge");
        QTest::addColumn<double>("written");
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("repaints");
        // Each row starts at gaugeSize gauge, writes a zoom and expects it kept within 0.05 and
        // 1.2, with the repaints counted.
        QTest::newRow("current value") << 25 << 0.25 << 0.25 << 0;
        // At gaugeSize 120 the zoom is already 1.2, yet writing 1.5 still counts one repaint;
        // writing the current 0.25 in the first row counts none.
        QTest::newRow("above the top at the top") << 120 << 1.5 << 1.2 << 1;
        QTest::newRow("below the bottom") << 25 << 0.01 << 0.05 << 1;
        QTest::newRow("in range") << 25 << 0.5 << 0.5 << 1;
    }

    void zoomProperty() {
        QFETCH(int, gauge);
        QFETCH(double, written);
        QFETCH(double, stored);
        QFETCH(int, repaints);
        QVERIFY(start("gaugeSize=" + std::to_string(gauge) + "\n"));
        const int before = picture().repaintRequests();
        picture().setZoom(written);
        QCOMPARE(picture().zoom(), stored);
        QCOMPARE(picture().repaintRequests() - before, repaints);
    }

    void otherPropertiesRepaintOnlyOnChange() {
        QVERIFY(start("opacity=100\nscrollWheelDirection=1\n"));
        PictureWidget& w = picture();
        int before = w.repaintRequests();
        // Opacity and direction equal the started values, scrollWheelDirection 1 giving down; the
        // lock does change but asks for no repaint, and the picture was already shown.
        w.setOpacity(1.0);
        w.setZoomDirection("down");
        w.setLocked(true);
        w.setPictureHidden(false);
        QCOMPARE(w.repaintRequests(), before);
        w.setZoomDirection("up");
        QCOMPARE(w.repaintRequests(), before + 1);
        // A new opacity and a new direction each request exactly one repaint.
        w.setOpacity(0.5);
        QCOMPARE(w.repaintRequests(), before + 2);
        QVERIFY(w.isLocked());
    }

    void showingAfterHidingTakesTheSetting() {
        QVERIFY(start("opacity=80\ngaugeSize=100\n"));
        PictureWidget& w = picture();
        QCOMPARE(w.opacity(), 0.8);
        w.setOpacity(0.3); // as the opacity slider would, unsaved
        int before = w.repaintRequests();
        // Hiding sets the opacity to 0 and repaints, so the red part's alpha drops to 0.
        w.setPictureHidden(true);
        QVERIFY(w.isPictureHidden());
        QCOMPARE(w.opacity(), 0.0);
        QVERIFY(w.repaintRequests() > before);
        QCOMPARE(pixelAt(kRed).alpha(), 0);
        before = w.repaintRequests();
        w.setPictureHidden(false);
        // Showing again reads the opacity from the settings, 80 giving 0.8, not the unsaved 0.3;
        // the opaque red part is then drawn at 255 times 0.8, about 204, within one step of
        // rounding.
        QCOMPARE(w.opacity(), 0.8);
        QVERIFY(w.repaintRequests() > before);
        QVERIFY(qAbs(pixelAt(kRed).alpha() - 204) <= 1);
    }

    // ---- Wheel ------------------------------------------------------------

    void wheel_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QList<int>>("deltas"); // angle deltas, 120 a notch, positive turned up
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("gaugeInFile"); // empty: the file is not touched

        const int ctrl = Qt::ControlModifier;
        // Each notch moves gaugeSize by 2 and the file receives the value clamped to 5 through
        // 120: at 200 one notch down stays at the top and writes 120, at 1 one notch up writes 5.
        QTest::newRow("top reached") << "gaugeSize=200\n"
                                     << QList<int>{-120} << ctrl << 0 << 1.2 << "120";
        QTest::newRow("bottom reached") << "gaugeSize=1\n"
                                        << QList<int>{120} << ctrl << 0 << 0.05 << "5";
        // scrollWheelDirection 1 makes turning down grow: three notches add 6 to 25, giving 31 and
        // a zoom of 0.31, whether sent as three events or one of -360.
        QTest::newRow("three notches down grow")
            << "gaugeSize=25\nscrollWheelDirection=1\n"
            << QList<int>{-120, -120, -120} << ctrl << 0 << 0.31 << "31";
        QTest::newRow("one event of three notches")
            << "gaugeSize=25\nscrollWheelDirection=1\n"
            << QList<int>{-360} << ctrl << 0 << 0.31 << "31";
        // Without a direction key, turning up shrinks: 25 - 2 = 23. With direction 0, two notches
        // up grow it to 29.
        QTest::newRow("turned up shrinks by default")
            << "gaugeSize=25\n"
            << QList<int>{120} << ctrl << 0 << 0.23 << "23";
        QTest::newRow("direction up grows on up")
            << "gaugeSize=25\nscrollWheelDirection=0\n"
            << QList<int>{120, 120} << ctrl << 0 << 0.29 << "29";
        // Partial notches are added up: three halves make one and a half notches, one step of 2
        // giving 27; -100 alone is short of a notch and changes nothing, the file included.
        QTest::newRow("fine wheel: half notches add up")
            << "gaugeSize=25\n"
            << QList<int>{-60, -60, -60} << ctrl << 0 << 0.27 << "27";
        QTest::newRow("fine wheel: less than a notch")
            << "gaugeSize=25\n"
            << QList<int>{-100} << ctrl << 0 << 0.25 << "";
        // preventDragging blocks dragging but not resizing with the wheel.
        QTest::newRow("locked still resizes") << "gaugeSize=25\npreventDragging=1\n"
                                              << QList<int>{-120} << ctrl << 0 << 0.27 << "27";
        // Resizing needs Ctrl alone: Ctrl with Shift, no modifier, Shift alone, a held button or
        // ignoreMouse leave the zoom and the file as they were.
        QTest::newRow("ctrl and shift")
            << "gaugeSize=25\n"
            << QList<int>{-120} << int(Qt::ControlModifier | Qt::ShiftModifier) << 0 << 0.25 << "";
        QTest::newRow("no ctrl") << "gaugeSize=25\n" << QList<int>{-120} << 0 << 0 << 0.25 << "";
        QTest::newRow("shift alone")
            << "gaugeSize=25\n"
            << QList<int>{-120} << int(Qt::ShiftModifier) << 0 << 0.25 << "";
        QTest::newRow("ctrl with a button held")
            << "gaugeSize=25\n"
            << QList<int>{-120} << ctrl << int(Qt::LeftButton) << 0.25 << "";
        QTest::newRow("mouse ignored") << "gaugeSize=25\nignoreMouse=1\n"
                                       << QList<int>{-120} << ctrl << 0 << 0.25 << "";
    }

    void wheel() {
        QFETCH(QString, ini);
        QFETCH(QList<int>, deltas);
        QFETCH(int, modifiers);
        QFETCH(int, buttons);
        QFETCH(double, zoom);
        QFETCH(QString, gaugeInFile);
        QVERIFY(start(ini.toStdString()));
        // The file as started, so rows that do nothing can be checked to leave it byte for byte as
        // it was.
        const std::string before = file();
        for (int delta : deltas)
            sendWheel(QPoint(10, 10), delta, Qt::KeyboardModifiers(modifiers),
                      Qt::MouseButtons(buttons));
        // Compared within 1e-9, since a zoom such as 0.31 arrives by floating arithmetic and may
        // not equal the literal exactly.
        QVERIFY(qAbs(picture().zoom() - zoom) < 1e-9);
        if (gaugeInFile.isEmpty()) {
            QCOMPARE(file(), before);
        } else {
            QCOMPARE(rawValue(file(), "gaugeSize"), gaugeInFile);
            // The value in memory must equal the text written to the file, a plain number with no
            // leading blank.
            QCOMPARE(QString::fromStdString(app().store().values().gaugeSize), gaugeInFile);
        }
        QCOMPARE(errors(), QStringList());
    }

    void wheelRepaintsWithTheNewSize() {
        QVERIFY(start("gaugeSize=50\n"));
        // At half size the red part ends well before the red point of full size.
        QCOMPARE(pixelAt(kRed).alpha(), 0);
        // 25 notches of 2 take gaugeSize from 50 to 100, a zoom of 1.0, so the red point of full
        // size is red again.
        for (int i = 0; i < 25; ++i)
            sendWheel(QPoint(100, 100), -120, Qt::ControlModifier);
        QCOMPARE(picture().zoom(), 1.0);
        QCOMPARE(pixelAt(kRed), QColor(255, 0, 0, 255));
    }

    // The window grows and shrinks with the picture, its top left staying
    // where it is, so the picture keeps its place on the screen.
    void windowFollowsTheZoom() {
        QVERIFY(start("gaugeSize=50\nmaximiseFormX=300\nmaximiseFormY=200\n"));
        QCOMPARE(form()->pos(), QPoint(300, 200));
        // At zoom 0.5 the window is 294 by 300, placed at the saved maximiseFormX and
        // maximiseFormY.
        QCOMPARE(form()->size(), QSize(294, 300));
        // 35 notches of 2 take gaugeSize from 50 to exactly 120, the top, so the zoom is 1.2.
        for (int i = 0; i < 35; ++i)
            sendWheel(QPoint(100, 100), -120, Qt::ControlModifier);
        QCOMPARE(picture().zoom(), 1.2);
        QCOMPARE(form()->size(), QSize(703, 718));
        QCOMPARE(picture().size(), form()->size());
        QCOMPARE(form()->pos(), QPoint(300, 200));
        // 60 notches up take 120 off 120, more than the range holds, so the zoom stops at the
        // bottom, 0.05, and the window shrinks to 31 by 31.
        for (int i = 0; i < 60; ++i)
            sendWheel(QPoint(10, 10), 120, Qt::ControlModifier);
        QCOMPARE(picture().zoom(), 0.05);
        QCOMPARE(form()->size(), QSize(31, 31));
        QCOMPARE(form()->pos(), QPoint(300, 200));
    }

    // ---- Keys ------------------------------------------------------------

    void keys_data() {
        QTest::addColumn<QList<int>>("presses"); // key | modifiers
        QTest::addColumn<bool>("armed");
        const int shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
        // Each entry packs a key and its modifiers into one int; keys() splits them again with
        // KeyboardModifierMask.
        QTest::newRow("shift key") << QList<int>{Qt::Key_Shift} << true;
        // X reports the Shift key press with the Shift modifier already set; that must arm just as
        // the bare key does.
        QTest::newRow("shift key as X reports it") << QList<int>{Qt::Key_Shift | shift} << true;
        // The last press decides: a letter, digit or Escape with no modifier disarms what a lone
        // modifier key armed, while a letter with Ctrl, Alt or Shift arms.
        QTest::newRow("letter alone disarms") << QList<int>{Qt::Key_Shift, Qt::Key_A} << false;
        QTest::newRow("ctrl key alone") << QList<int>{Qt::Key_Control} << true;
        QTest::newRow("alt key alone") << QList<int>{Qt::Key_Alt} << true;
        QTest::newRow("ctrl and a letter") << QList<int>{Qt::Key_A | ctrl} << true;
        QTest::newRow("alt and a letter") << QList<int>{Qt::Key_B | alt} << true;
        QTest::newRow("shifted letter") << QList<int>{Qt::Key_C | shift} << true;
        QTest::newRow("digit alone after ctrl") << QList<int>{Qt::Key_Control, Qt::Key_1} << false;
        QTest::newRow("escape alone") << QList<int>{Qt::Key_Shift, Qt::Key_Escape} << false;
        QTest::newRow("nothing pressed") << QList<int>{} << false;
    }

    void keys() {
        QFETCH(QList<int>, presses);
        QFETCH(bool, armed);
        QVERIFY(start(""));
        QVERIFY(!s().host().isFileRequested());
        for (int combined : presses) {
            // Splits the packed int: the bits outside the modifier mask are the key, those inside
            // are its modifiers.
            const auto key = Qt::Key(combined & ~Qt::KeyboardModifierMask);
            const auto mods = Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask);
            QTest::keyPress(window(), key, mods);
            // Every press is followed by its release, so no key stays held into the next press.
            QTest::keyRelease(window(), key, mods);
        }
        QCOMPARE(s().host().isFileRequested(), armed);
    }

    void f5Reloads_data() {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F5") << 0;
        QTest::newRow("shift F5") << int(Qt::ShiftModifier);
    }

    void f5Reloads() {
        QFETCH(int, modifiers);
        QVERIFY(start("gaugeSize=40\n"));
        QPointer<QWidget> oldForm = form();
        // Changed on disk since the start: a reload reads it.
        s().config.writeSettings("[Software\\Quorvane]\nfirstTimeRun=false\ngaugeSize=60\n");
        // F5 with or without Shift reloads: the settings are read again from disk and a new host
        // window is built.
        QTest::keyPress(window(), Qt::Key_F5, Qt::KeyboardModifiers(modifiers));
        QVERIFY(app().hostWindow() && app().picture());
        // The reload builds a new window; the old one is hidden at once but only deleted when the
        // deferred deletions run, which flushDeletes does below.
        QVERIFY(form() != oldForm.data());
        QVERIFY(!oldForm || !oldForm->isVisible());
        QVERIFY(form()->isVisible());
        QCOMPARE(picture().zoom(), 0.6);
        testing::flushDeletes();
        QVERIFY(!oldForm);
        QCOMPARE(errors(), QStringList());
        // The new window answers as the old one did.
        sendWheel(QPoint(200, 200), -120, Qt::ControlModifier);
        // The new window reads gaugeSize 60 and one notch down writes 62.
        QCOMPARE(rawValue(file(), "gaugeSize"), QString("62"));
    }

    // ---- Right click --------------------------------------------------------

    void rightClickOpensTheMenu_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("opens");
        const int right = Qt::RightButton;
        // The right button opens the menu even when the window is locked or ignores the mouse;
        // left and middle buttons open nothing.
        QTest::newRow("right") << "" << right << true;
        QTest::newRow("right, locked") << "preventDragging=1\n" << right << true;
        QTest::newRow("right, mouse ignored") << "ignoreMouse=1\n" << right << true;
        QTest::newRow("left") << "" << int(Qt::LeftButton) << false;
        QTest::newRow("middle") << "" << int(Qt::MiddleButton) << false;
    }

    void rightClickOpensTheMenu() {
        QFETCH(QString, ini);
        QFETCH(int, button);
        QFETCH(bool, opens);
        QVERIFY(start(ini.toStdString()));
        QVERIFY(!QApplication::activePopupWidget());
        const QPoint at(120, 140);
        // The menu is expected as soon as the press is delivered, before any release.
        QTest::mousePress(window(), Qt::MouseButton(button), {}, at);
        QWidget* popup = QApplication::activePopupWidget();
        QCOMPARE(popup != nullptr, opens);
        if (popup) {
            QCOMPARE(popup->objectName(), QString("mnuMainMenu"));
            // At the mouse.
            QCOMPARE(popup->pos(), window()->mapToGlobal(at));
            // Closed here so no popup is left open for the release and for cleanup.
            popup->close();
        }
        QTest::mouseRelease(window(), Qt::MouseButton(button), {}, at);
        QCOMPARE(errors(), QStringList());
    }

    // ---- Dragging and the saved position ---------------------------------

    void drag_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QPoint>("grabAt");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<bool>("writes");
        // Rows give where the left button goes down, how far the mouse then moves, whether the
        // window follows and whether the settings file is written.
        QTest::newRow("on the picture") << "" << kRed << QPoint(50, 20) << true << true;
        // A grab beside the picture widget, at 1100, 1150, still moves the window.
        QTest::newRow("beside the picture widget")
            << "" << QPoint(1100, 1150) << QPoint(-30, 70) << true << true;
        // Moving 400 left and 500 up from the start can take the position below zero, which
        // storedPosition writes with no leading blank.
        QTest::newRow("far up and left")
            << "" << QPoint(300, 300) << QPoint(-400, -500) << true << true;
        QTest::newRow("locked") << "preventDragging=1\n"
                                << kRed << QPoint(50, 20) << false << false;
        // With ignoreMouse the window stays put but the position is still written, while
        // preventDragging neither moves nor writes.
        QTest::newRow("mouse ignored") << "ignoreMouse=1\n"
                                       << kRed << QPoint(50, 20) << false << true;
    }

    void drag() {
        QFETCH(QString, ini);
        QFETCH(QPoint, grabAt);
        QFETCH(QPoint, by);
        QFETCH(bool, moves);
        QFETCH(bool, writes);
        QVERIFY(start(ini.toStdString()));
        const QPoint from = form()->pos();
        const std::string before = file();
        // Hovering moves nothing: the window is taken where the button goes down.
        QTest::mouseMove(window(), grabAt);
        QCOMPARE(form()->pos(), from);
        QTest::mousePress(window(), Qt::LeftButton, {}, grabAt);
        // In steps, as a hand moves; every step follows at once.
        const QPoint half(by.x() / 2, by.y() / 2);
        QTest::mouseMove(window(), grabAt + half);
        if (moves)
            QCOMPARE(form()->pos(), from + half);
        // Each position counts from where the window is now.
        const QPoint cursor = window()->mapToGlobal(grabAt + by - half);
        QTest::mouseMove(window(), grabAt + by - half);
        const QPoint expected = moves ? from + by : from;
        QCOMPARE(form()->pos(), expected);
        // The window has moved since cursor was taken, so the release point is mapped back from
        // global to keep the cursor where the last move left it.
        QTest::mouseRelease(window(), Qt::LeftButton, {}, window()->mapFromGlobal(cursor));
        QCOMPARE(form()->pos(), expected);
        // The position is written with storedPosition's blank before a non-negative number, in the
        // file and in memory alike.
        if (writes) {
            QCOMPARE(rawValue(file(), "maximiseFormX"), storedPosition(expected.x()));
            QCOMPARE(rawValue(file(), "maximiseFormY"), storedPosition(expected.y()));
            QCOMPARE(QString::fromStdString(app().store().values().maximiseFormX),
                     storedPosition(expected.x()));
        } else {
            QCOMPARE(file(), before);
        }
        QCOMPARE(errors(), QStringList());
    }

    void pressWithoutAMoveDoesNotJump() {
        QVERIFY(start(""));
        const QPoint from = form()->pos();
        QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(400, 400));
        QTest::mouseMove(window(), QPoint(410, 405));
        // The window moves by the cursor's step from the press point, 10 and 5, rather than
        // jumping to put the cursor anywhere else.
        QCOMPARE(form()->pos(), from + QPoint(10, 5));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(400, 400));
    }

    // ---- Double-click ----------------------------------------------------

    void doubleClick_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<QString>("userProfile"); // "<unset>": not in the environment
        QTest::addColumn<QString>("call");        // "", "open" or "run"
        QTest::addColumn<QString>("target");      // "$HOME" stands for the home folder
        QTest::addColumn<bool>("armedAfter");

        // With no command, or one of blanks only in quotes, a double-click calls nothing and
        // leaves the file request armed.
        QTest::newRow("no command") << "" << true << "<unset>"
                                    << ""
                                    << "" << true;
        QTest::newRow("blanks only") << "\"   \"" << true << "<unset>"
                                     << ""
                                     << "" << true;
        // A command is run as one whole text, blanks and flags included, with the program folder
        // as working folder.
        QTest::newRow("plain command") << "/opt/tool/run" << false << "<unset>"
                                       << "run"
                                       << "/opt/tool/run" << false;
        QTest::newRow("whole text is the program") << "/opt/my tool --flag" << false << "<unset>"
                                                   << "run"
                                                   << "/opt/my tool --flag" << false;
        // Only lower-case %userprofile% is replaced, at every occurrence, by USERPROFILE;
        // upper-case text is left as written.
        QTest::newRow("profile expanded")
            << "%userprofile%\\bin\\go.exe" << false << "C:\\Users\\ann"
            << "run"
            << "C:\\Users\\ann\\bin\\go.exe" << false;
        QTest::newRow("every occurrence") << "%userprofile%/a:%userprofile%/b" << false << "/u"
                                          << "run"
                                          << "/u/a:/u/b" << false;
        QTest::newRow("capitals untouched") << "%USERPROFILE%\\x" << false << "C:\\Users\\ann"
                                            << "run"
                                            << "%USERPROFILE%\\x" << false;
        // With USERPROFILE unset, %userprofile% becomes the home folder, which TempConfig has
        // pointed at its root; "$HOME" in target is replaced to match.
        QTest::newRow("home when no profile") << "%userprofile%/bin/go" << false << "<unset>"
                                              << "run"
                                              << "$HOME/bin/go" << false;
        // An armed request opens the openFile path, with no expansion, instead of running the
        // command, and disarms it.
        QTest::newRow("armed opens the file") << "/opt/tool/run" << true << "<unset>"
                                              << "open"
                                              << "/data/notes file.txt" << false;
        QTest::newRow("file not expanded") << "/opt/tool/run" << true << "/u"
                                           << "open"
                                           << "/data/notes file.txt" << false;
    }

    void doubleClick() {
        QFETCH(QString, command);
        QFETCH(bool, armed);
        QFETCH(QString, userProfile);
        QFETCH(QString, call);
        QFETCH(QString, target);
        QFETCH(bool, armedAfter);
        // Set or unset before the start; cleanup restores the value the run began with.
        if (userProfile == "<unset>")
            qunsetenv("USERPROFILE");
        else
            qputenv("USERPROFILE", userProfile.toUtf8());
        QVERIFY(start("dblClickCommand=" + command.toStdString() +
                      "\nopenFile=/data/notes file.txt\n"));
        target.replace("$HOME", QString::fromStdString(s().config.root()));
        // A lone Shift press is enough to arm the file request, as keys() shows.
        if (armed)
            QTest::keyPress(window(), Qt::Key_Shift);
        QCOMPARE(s().host().isFileRequested(), armed);
        // Clears any shell calls made during start, so only the double-click's calls are counted.
        s().doubles.shell->calls.clear();
        // kRed is an opaque point, so the double-click lands on the painted picture.
        QTest::mouseDClick(window(), Qt::LeftButton, {}, kRed);
        const auto& calls = s().doubles.shell->calls;
        if (call.isEmpty()) {
            QCOMPARE(calls.size(), size_t(0));
        } else {
            QCOMPARE(calls.size(), size_t(1));
            QCOMPARE(calls[0].kind,
                     call == "open" ? testing::ShellCall::Open : testing::ShellCall::Run);
            QCOMPARE(QString::fromStdString(calls[0].target), target);
            QCOMPARE(calls[0].workingFolder, platform::programFolder());
        }
        QCOMPARE(s().host().isFileRequested(), armedAfter);
        QCOMPARE(errors(), QStringList());
    }

    void systemRootExpanded() {
        qputenv("SYSTEMROOT", "C:\\Windows");
        // As with %userprofile%, only the lower-case %systemroot% is replaced; the upper-case
        // %SYSTEMROOT% passes into the command unchanged.
        QVERIFY(start("dblClickCommand=%systemroot%\\notepad.exe %SYSTEMROOT%\n"));
        QTest::mouseDClick(window(), Qt::LeftButton, {}, kRed);
        QCOMPARE(s().doubles.shell->calls.size(), size_t(1));
        QCOMPARE(s().doubles.shell->calls[0].target,
                 std::string("C:\\Windows\\notepad.exe %SYSTEMROOT%"));
    }

    void shiftOpensOnceThenRunsAgain() {
        QVERIFY(start("dblClickCommand=/opt/tool/run\nopenFile=/data/a.txt\n"));
        s().doubles.shell->calls.clear();
        QTest::keyPress(window(), Qt::Key_Shift);
        // The first double-click uses the armed request to open the file and disarms it; the
        // second therefore runs the command.
        QTest::mouseDClick(window(), Qt::LeftButton, {}, kRed);
        QTest::mouseDClick(window(), Qt::LeftButton, {}, kRed);
        const auto& calls = s().doubles.shell->calls;
        QCOMPARE(calls.size(), size_t(2));
        QCOMPARE(calls[0].kind, testing::ShellCall::Open);
        QCOMPARE(calls[0].target, std::string("/data/a.txt"));
        QCOMPARE(calls[1].kind, testing::ShellCall::Run);
        QCOMPARE(calls[1].target, std::string("/opt/tool/run"));
    }

    void rightDoubleClickRunsNothing() {
        QVERIFY(start("dblClickCommand=/opt/tool/run\n"));
        s().doubles.shell->calls.clear();
        // A double-click of a button other than the left runs nothing.
        QTest::mouseDClick(window(), Qt::MiddleButton, {}, kRed);
        QCOMPARE(s().doubles.shell->calls.size(), size_t(0));
    }

    // ---- What is painted, and where the mouse is taken --------------------

    void painted_data() {
        QTest::addColumn<int>("gauge");
        QTest::addColumn<int>("opacity");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("colour"); // alpha 0: nothing painted there
        const QColor none(0, 0, 0, 0);
        // At gaugeSize 100 and opacity 100 each part shows its own colour and alpha; clear parts
        // and points past the picture show nothing.
        QTest::newRow("red part") << 100 << 100 << kRed << QColor(255, 0, 0, 255);
        QTest::newRow("green part") << 100 << 100 << kGreen << QColor(0, 255, 0, 200);
        QTest::newRow("blue part") << 100 << 100 << kBlue << QColor(0, 0, 255, 60);
        QTest::newRow("clear part of the picture") << 100 << 100 << kClearInBox << none;
        QTest::newRow("beyond the picture") << 100 << 100 << kOutside << none;
        QTest::newRow("beside the picture widget") << 100 << 100 << QPoint(1100, 300) << none;
        // At half size the parts shrink towards the top left: 250, 60 lands on red, while kRed now
        // lies past the red part.
        QTest::newRow("half size, red") << 50 << 100 << QPoint(250, 60) << QColor(255, 0, 0, 255);
        QTest::newRow("half size, red point is clear") << 50 << 100 << kRed << none;
        // Opacity 50 halves the red part's alpha: 255 times 0.5 is 127.5, expected as 128 within
        // one step.
        QTest::newRow("half opacity") << 100 << 50 << kRed << QColor(255, 0, 0, 128);
        // At the largest zoom, 1.2, the far corner 700, 700 lies in the blue part at alpha 60.
        QTest::newRow("largest, far corner")
            << 120 << 100 << QPoint(700, 700) << QColor(0, 0, 255, 60);
    }

    void painted() {
        QFETCH(int, gauge);
        QFETCH(int, opacity);
        QFETCH(QPoint, at);
        QFETCH(QColor, colour);
        QVERIFY(start("gaugeSize=" + std::to_string(gauge) +
                      "\nopacity=" + std::to_string(opacity) + "\n"));
        const QColor got = pixelAt(at);
        // Alpha may differ by one and each colour channel by two, for rounding in blending and
        // scaling.
        QVERIFY2(qAbs(got.alpha() - colour.alpha()) <= 1,
                 qPrintable(QString("alpha %1, expected %2").arg(got.alpha()).arg(colour.alpha())));
        if (colour.alpha() > 0) {
            QVERIFY2(qAbs(got.red() - colour.red()) <= 2 &&
                         qAbs(got.green() - colour.green()) <= 2 &&
                         qAbs(got.blue() - colour.blue()) <= 2,
                     qPrintable(got.name()));
        }
        // The window takes the mouse exactly where something is painted.
        const auto input = windows_->of(WindowRequest::Input, form());
        QVERIFY(!input.empty());
        // The latest input region must hold the point exactly when something is painted there, so
        // clicks on clear parts pass through.
        QCOMPARE(covers(input.back().region, at), colour.alpha() > 0);
    }

    void clicksPassWhereNothingIsPainted() {
        QVERIFY(start("gaugeSize=100\n"));
        // Counts the input-region requests for the host window; each new shape adds one.
        auto inputCount = [&] { return windows_->of(WindowRequest::Input, form()).size(); };
        const size_t shaped = inputCount();
        // Nothing about what is painted changes: the shape is not made again.
        picture().setZoomDirection("up");
        picture().setLocked(true);
        picture().requestRepaint();
        QCOMPARE(inputCount(), shaped);
        // Hidden: nothing painted, nothing takes the mouse.
        picture().setPictureHidden(true);
        QCOMPARE(inputCount(), shaped + 1);
        QVERIFY(windows_->of(WindowRequest::Input, form()).back().region.isEmpty());
        picture().setPictureHidden(false);
        QVERIFY(covers(windows_->of(WindowRequest::Input, form()).back().region, kRed));
        // A new size, a new shape.
        const size_t beforeZoom = inputCount();
        picture().setZoom(0.5);
        QCOMPARE(inputCount(), beforeZoom + 1);
        // At zoom 0.5 the red point is clear, as in painted, so the new shape leaves it out.
        QVERIFY(!covers(windows_->of(WindowRequest::Input, form()).back().region, kRed));
        // A changed opacity other than to or from nothing keeps the shape.
        picture().setOpacity(0.7);
        QCOMPARE(inputCount(), beforeZoom + 1);
    }

    void withoutCompositorThePictureIsShapedAndSolid() {
        QVERIFY(start("gaugeSize=100\nopacity=100\n"));
        // Announces that translucency is gone; the window answers by limiting its shown region to
        // the picture.
        windows_->setTranslucent(false);
        const auto shown = windows_->of(WindowRequest::Shown, form());
        QVERIFY(!shown.empty());
        const QRegion visible = shown.back().region;
        QVERIFY(covers(visible, kRed));
        QVERIFY(covers(visible, kGreen)); // alpha 200: kept, drawn solid
        QVERIFY(!covers(visible, kBlue)); // alpha 60: left out
        QVERIFY(!covers(visible, kClearInBox));
        QVERIFY(!covers(visible, kOutside));
        // Without translucency the mouse is taken over the same region that is shown.
        QCOMPARE(windows_->of(WindowRequest::Input, form()).back().region, visible);
        // Green kept in the shape is drawn with full alpha, 255, and blue outside it is not drawn.
        QCOMPARE(pixelAt(kGreen), QColor(0, 255, 0, 255));
        QCOMPARE(pixelAt(kBlue).alpha(), 0);
        // Hidden: not even the shape shows.
        picture().setPictureHidden(true);
        QVERIFY(windows_->of(WindowRequest::Shown, form()).back().region.isEmpty());
        picture().setPictureHidden(false);

        // The compositor is back: the whole window again, with its translucency.
        const size_t clears = windows_->of(WindowRequest::ClearShown, form()).size();
        windows_->setTranslucent(true);
        // With translucency back the shown region is cleared once, and the input region again
        // follows the alpha, covering the blue part.
        QCOMPARE(windows_->of(WindowRequest::ClearShown, form()).size(), clears + 1);
        const auto input = windows_->of(WindowRequest::Input, form());
        QVERIFY(covers(input.back().region, kBlue));
        // Green is drawn at its own alpha, 200, once more.
        QVERIFY(qAbs(pixelAt(kGreen).alpha() - 200) <= 1);
    }

    void newPictureNewShape() {
        QVERIFY(start("gaugeSize=100\n"));
        QCOMPARE(pixelAt(kClearInBox).alpha(), 0);
        QTemporaryDir dir;
        QImage solid(570, 570, QImage::Format_ARGB32);
        solid.fill(QColor(200, 100, 0));
        const QString path = dir.path() + "/solid.png";
        QVERIFY(solid.save(path));
        // Loading under the same name replaces the picture, then a repaint is requested so the
        // widget draws it; the wholly opaque picture also covers the once-clear point.
        app().pictures().load("velmar", path.toStdString());
        picture().requestRepaint();
        QCOMPARE(pixelAt(kClearInBox), QColor(200, 100, 0));
        QVERIFY(covers(windows_->of(WindowRequest::Input, form()).back().region, kClearInBox));
        // A picture that cannot be read changes nothing.
        bool failed = false;
        try {
            // Loading a missing file throws q::AppError and keeps the picture already loaded.
            app().pictures().load("velmar", (dir.path() + "/missing.png").toStdString());
        } catch (const q::AppError&) {
            failed = true;
        }
        QVERIFY(failed);
        picture().requestRepaint();
        QCOMPARE(pixelAt(kClearInBox), QColor(200, 100, 0));
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot as a test, with
// init and cleanup around each.
QTEST_MAIN(WidgetTest)
#include "test_widget.moc"
