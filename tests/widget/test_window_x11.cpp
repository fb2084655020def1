// The X11 window services against a real X server: a private Xvfb with
// openbox as the window manager, and picom started and stopped as the
// compositing manager. What is checked is what the server and the window
// manager hold afterwards: the window's _NET_WM_STATE and its shapes.
#include "platform/WindowService.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Passed to posix_spawnp so each child gets the current environment, including the DISPLAY that
// start() sets before it launches openbox.
extern char** environ;

namespace {

// Starts a program found on PATH and returns its pid, or 0 if it cannot be started, so 0 doubles
// as "not running" for stop(). The argv pointers come from args, which must outlive the call.
pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    return pid;
}

// Sends SIGTERM and reaps the child, then zeroes pid so a second call, or the destructor after an
// earlier stop, does nothing.
void stop(pid_t& pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    pid = 0;
}

// A private X server and window manager for the length of the test run.
struct XSession {
    pid_t xvfb = 0;
    pid_t wm = 0;
    std::string display;

    // Order matters: Xvfb must report its display before DISPLAY is set, and openbox must start
    // after that so it inherits it. On a failure after a spawn, the destructor still stops what
    // was started.
    bool start() {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        // The server writes the display number it chose to the pipe.
        xvfb = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                      "-nolisten", "tcp"});
        ::close(fds[1]);
        // The write end is already closed in this process, so the read below sees end-of-file if
        // Xvfb exits without writing.
        if (!xvfb) {
            ::close(fds[0]);
            return false;
        }
        char buf[32] = {};
        // The buffer is zeroed and one byte is kept back, so atoi always sees a terminated string;
        // a reply of "1\n" becomes display ":1".
        const ssize_t n = ::read(fds[0], buf, sizeof buf - 1);
        ::close(fds[0]);
        if (n <= 0)
            return false;
        display = ":" + std::to_string(std::atoi(buf));
        ::setenv("DISPLAY", display.c_str(), 1);
        // Started with --sm-disable, and inherits the DISPLAY set just above through environ.
        wm = spawn({"openbox", "--sm-disable"});
        return wm != 0 && windowManagerReady();
    }

    // Windows shown before the window manager runs are not managed the same
    // way; on a loaded machine openbox can take seconds to come up.
    bool windowManagerReady() const {
        // Opens its own connection because QApplication does not exist yet when start() runs.
        xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
        bool ready = false;
        if (!xcb_connection_has_error(c)) {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
            const char name[] = "_NET_SUPPORTING_WM_CHECK";
            auto* a =
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
            // If interning fails, the atom is XCB_NONE.
            const xcb_atom_t check = a ? a->atom : XCB_NONE;
            free(a);
            // Polls at most 400 times, 50 ms apart, so it gives up after about 20 seconds.
            for (int i = 0; i < 400 && !ready; ++i) {
                auto* reply = xcb_get_property_reply(
                    c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
                ready = reply && xcb_get_property_value_length(reply) > 0;
                free(reply);
                if (!ready)
                    ::usleep(50000);
            }
        }
        // Called on every path, including a connection that reported an error, since xcb needs it
        // to free the connection.
        xcb_disconnect(c);
        return ready;
    }

    // Stops the window manager before the server it is connected to.
    ~XSession() {
        stop(wm);
        stop(xvfb);
    }
};

// Stays null when the X session could not be started; initTestCase then skips every test.
XSession* session = nullptr;

// Uses Qt's own X connection, so these queries go to the same server and display as the widgets
// under test.
xcb_connection_t* connection() {
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// One round trip per call; returns XCB_NONE if the server gives no reply.
xcb_atom_t atom(const char* name) {
    auto* reply = xcb_intern_atom_reply(
        connection(), xcb_intern_atom(connection(), 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : XCB_NONE;
    free(reply);
    return a;
}

std::string atomName(xcb_atom_t a) {
    auto* reply =
        xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), a), nullptr);
    std::string name;
    if (reply)
        name.assign(xcb_get_atom_name_name(reply), size_t(xcb_get_atom_name_name_length(reply)));
    free(reply);
    return name;
}

// Needs a native window; newWindow() calls winId() so windowHandle() is never null here.
xcb_window_t xid(QWidget& w) {
    return xcb_window_t(w.windowHandle()->winId());
}

// The window's states as the window manager keeps them.
std::set<std::string> states(QWidget& w) {
    std::set<std::string> out;
    // Reads up to 64 32-bit units from offset 0, room for far more states than the window manager
    // sets.
    auto* reply = xcb_get_property_reply(
        connection(),
        xcb_get_property(connection(), 0, xid(w), atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
        nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The value length is in bytes, so dividing by 4 gives the number of atoms.
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
            out.insert(atomName(data[i]));
    }
    free(reply);
    return out;
}

// Adds the server's rectangles into a QRegion, so comparisons do not depend on how the server
// splits the shape. No reply gives an empty region.
QRegion shape(QWidget& w, xcb_shape_kind_t kind) {
    QRegion region;
    auto* reply = xcb_shape_get_rectangles_reply(
        connection(), xcb_shape_get_rectangles(connection(), xid(w), kind), nullptr);
    if (reply) {
        const xcb_rectangle_t* r = xcb_shape_get_rectangles_rectangles(reply);
        for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
            region += QRect(r[i].x, r[i].y, r[i].width, r[i].height);
    }
    free(reply);
    return region;
}

bool hasState(QWidget& w, const char* name) {
    return states(w).count(name) > 0;
}

} // namespace

class WindowX11Test : public QObject {
    Q_OBJECT

    std::shared_ptr<platform::WindowService> service_;
    std::unique_ptr<QWidget> window_;

    // Replaces any earlier window. winId() creates the native X window before show, so the service
    // can act on it before the first mapping and xid() works.
    QWidget& newWindow() {
        window_ = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window_->setAttribute(Qt::WA_TranslucentBackground);
        window_->setWindowTitle("x11 service test");
        window_->resize(400, 300);
        window_->move(100, 100);
        window_->winId();
        return *window_;
    }

private slots:
    void initTestCase() {
        if (!session)
            QSKIP("no Xvfb and openbox here");
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        // The window manager is up once it announces itself on the root window.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
        // The lambda is called on each retry until it holds or 10 seconds pass; a length of 4
        // bytes means one window id is set.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                auto* r = xcb_get_property_reply(connection(),
                                                 xcb_get_property(connection(), 0, root,
                                                                  atom("_NET_SUPPORTING_WM_CHECK"),
                                                                  XCB_ATOM_WINDOW, 0, 1),
                                                 nullptr);
                const bool up = r && xcb_get_property_value_length(r) == 4;
                free(r);
                return up;
            }(),
            10000);
        // Openbox announces itself before it takes requests, and a window
        // asking to be mapped in between is left unmapped (seen about one
        // start in ten). A probe window, asked again until it is shown, tells
        // that openbox has started.
        QWidget probe(nullptr, Qt::Window);
        probe.resize(40, 40);
        bool exposed = false;
        // At most five tries of 2 seconds each; a failed probe is hidden before it is shown again.
        for (int attempt = 0; attempt < 5 && !exposed; ++attempt) {
            probe.show();
            exposed = QTest::qWaitForWindowExposed(&probe, 2000);
            if (!exposed)
                probe.hide();
        }
        QVERIFY2(exposed, "openbox maps no window");
        // Made only after the window manager takes requests.
        service_ = platform::makeWindowService();
    }

    // Destroys each test's window, so no test sees one left over from another.
    void cleanup() { window_.reset(); }

    void levelBeforeTheFirstShow_data() {
        QTest::addColumn<platform::StackLevel>("level");
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("absent");
        // Each row names the state expected and its opposite, which must not be set at the same
        // time.
        QTest::newRow("below") << platform::StackLevel::Below << "_NET_WM_STATE_BELOW"
                               << "_NET_WM_STATE_ABOVE";
        QTest::newRow("above") << platform::StackLevel::Above << "_NET_WM_STATE_ABOVE"
                               << "_NET_WM_STATE_BELOW";
    }

    void levelBeforeTheFirstShow() {
        QFETCH(platform::StackLevel, level);
        QFETCH(QString, present);
        QFETCH(QString, absent);
        QWidget& w = newWindow();
        service_->setStackLevel(w, level);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, 20000));
        // QTRY because the window manager updates _NET_WM_STATE asynchronously after mapping.
        QTRY_VERIFY(hasState(w, qPrintable(present)));
        QVERIFY(!hasState(w, qPrintable(absent)));
    }

    void levelChangesLive() {
        QWidget& w = newWindow();
        service_->setStackLevel(w, platform::StackLevel::Below);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, 20000));
        QTRY_VERIFY(hasState(w, "_NET_WM_STATE_BELOW"));
        // Saved so the end of the test can show that level changes did not recreate the native
        // window.
        const xcb_window_t before = xid(w);
        service_->setStackLevel(w, platform::StackLevel::Above);
        QTRY_VERIFY(hasState(w, "_NET_WM_STATE_ABOVE"));
        QVERIFY(!hasState(w, "_NET_WM_STATE_BELOW"));
        service_->setStackLevel(w, platform::StackLevel::Normal);
        QTRY_VERIFY(!hasState(w, "_NET_WM_STATE_ABOVE"));
        QVERIFY(!hasState(w, "_NET_WM_STATE_BELOW"));
        // The same X window, shown all along.
        QCOMPARE(xid(w), before);
        QVERIFY(w.isVisible());
    }

    void taskbarEntry() {
        QWidget& w = newWindow();
        // Hiding the entry is expected to set both SKIP_TASKBAR and SKIP_PAGER, and showing it to
        // clear both.
        service_->setTaskbarEntry(w, false);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, 20000));
        QTRY_VERIFY(hasState(w, "_NET_WM_STATE_SKIP_TASKBAR"));
        QVERIFY(hasState(w, "_NET_WM_STATE_SKIP_PAGER"));
        service_->setTaskbarEntry(w, true);
        QTRY_VERIFY(!hasState(w, "_NET_WM_STATE_SKIP_TASKBAR"));
        QVERIFY(!hasState(w, "_NET_WM_STATE_SKIP_PAGER"));
    }

    void statesAndShapeComeBackAfterHiding() {
        QWidget& w = newWindow();
        service_->setStackLevel(w, platform::StackLevel::Above);
        service_->setTaskbarEntry(w, false);
        // Two disjoint rectangles, so a shape that merges them into one bounding box fails the
        // comparison.
        const QRegion painted = QRegion(20, 30, 100, 50) + QRegion(200, 100, 40, 40);
        service_->setInputRegion(w, painted);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, 20000));
        QTRY_VERIFY(hasState(w, "_NET_WM_STATE_ABOVE"));
        w.hide();
        // Hiding withdraws the window, and the window manager drops its states, so the second show
        // must bring them back.
        QTRY_VERIFY(!hasState(w, "_NET_WM_STATE_ABOVE")); // the window manager forgets
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, 20000));
        QTRY_VERIFY(hasState(w, "_NET_WM_STATE_ABOVE"));
        QVERIFY(hasState(w, "_NET_WM_STATE_SKIP_TASKBAR"));
        // The input shape set before the first show must still be there after the window is hidden
        // and shown again.
        QCOMPARE(shape(w, XCB_SHAPE_SK_INPUT), painted);
    }

    void inputShape() {
        QWidget& w = newWindow();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, 20000));
        const QRegion painted = QRegion(10, 10, 50, 60) + QRegion(70, 10, 5, 5);
        service_->setInputRegion(w, painted);
        // Compared with the region's union, not rectangle by rectangle.
        QCOMPARE(shape(w, XCB_SHAPE_SK_INPUT), painted);
        // Nothing painted: nothing takes the mouse.
        service_->setInputRegion(w, QRegion());
        // An empty region must give an empty input shape, not a shape covering the whole window.
        QCOMPARE(shape(w, XCB_SHAPE_SK_INPUT), QRegion());
        // The picture shape leaves the drawing alone.
        QCOMPARE(shape(w, XCB_SHAPE_SK_BOUNDING), QRegion(0, 0, 400, 300));
    }

    void shownShape() {
        QWidget& w = newWindow();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, 20000));
        const QRegion solid(30, 40, 120, 80);
        service_->setShownRegion(w, solid);
        QCOMPARE(shape(w, XCB_SHAPE_SK_BOUNDING), solid);
        service_->clearShownRegion(w);
        // Clearing goes back to the full 400 by 300 rectangle set by newWindow().
        QCOMPARE(shape(w, XCB_SHAPE_SK_BOUNDING), QRegion(0, 0, 400, 300));
    }

    void compositorFollowed() {
        // Assumes no compositor is running before picom is started below.
        QVERIFY(!service_->translucencyAvailable()); // none started yet
        QSignalSpy changed(service_.get(), &platform::WindowService::translucencyChanged);
        pid_t compositor = spawn({"picom", "--backend", "xrender"});
        if (!compositor)
            QSKIP("picom cannot be started");
        const bool started = changed.wait(10000);
        // Stopped before any check, so a failing check does not leave picom running.
        stop(compositor);
        QVERIFY(started);
        // The first emission carries true, for picom taking over compositing.
        QCOMPARE(changed.takeFirst().at(0).toBool(), true);
        // The false emission may already be queued by the time picom is reaped; it is waited for
        // only if the spy has nothing left.
        QVERIFY(changed.count() > 0 || changed.wait(10000));
        QCOMPARE(changed.takeLast().at(0).toBool(), false);
        QVERIFY(!service_->translucencyAvailable());
    }
};

int main(int argc, char** argv) {
    // Declared before app, so the X server and openbox outlive Qt's connection to them.
    XSession x;
    if (x.start()) {
        session = &x;
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    QApplication app(argc, argv);
    WindowX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_x11.moc"
