// The start-up sequence of the Application as a user meets it: first start,
// later starts, the "unhide" command line and a settings folder that cannot
// be made, against the real settings file; and how the program chooses its
// display connection before any of that.
#include "platform/Session.h"
#include "prefs/PreferencesWindow.h"
#include "settings/IniFile.h"
#include "tests/support/session.h"
#include "widget/AboutOverlay.h"
#include "widget/HostWindow.h"
#include "widget/PictureWidget.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWheelEvent>
#include <QtMath>

namespace {
const std::string kSection = "Software\\Quorvane";
} // namespace

class tst_startup : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::Session> s;

    std::string fileValue(const std::string& key) const {
        return IniFile::read(s->config.settingsFile(), kSection, key);
    }

    QStringList boxes() const {
        QStringList texts;
        for (const auto& box : s->doubles.messageBox->shown)
            texts << QString::fromStdString(box.text);
        return texts;
    }

private slots:
    void init() { s = std::make_unique<testing::Session>(); }
    void cleanup() { s.reset(); }

    // No settings yet: the folder and the file are made; the preferences
    // open in their shade and on their first page (both noted), and the
    // first start is recorded.
    void firstStartCreatesFolderAndFile() {
        const QString folder = QString::fromStdString(s->config.root() + "/Quorvane");
        QVERIFY(!QFileInfo::exists(folder));

        Application& app = s->startOnFile();

        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(QFileInfo(QString::fromStdString(s->config.settingsFile())).isFile());
        QCOMPARE(s->config.readSettings(),
                 std::string("[Software\\Quorvane]\nskinTheme=dark\nlastSelectedTab=general\n"
                             "firstTimeRun=false\n"));
        const q::SettingsValues& values = app.store().values();
        QCOMPARE(values.firstTimeRun, std::string("false"));
        // Every key with a default holds it in memory; those without stay empty.
        QCOMPARE(values.gaugeSize, std::string("25"));
        QCOMPARE(values.prefsFont, std::string("times new roman"));
        QCOMPARE(values.windowLevel, std::string("1"));
        QVERIFY(values.dblClickCommand.empty());
        QVERIFY(values.landscapeHoffset.empty());
        QCOMPARE(s->picture().zoom(), 0.25);
        QVERIFY(s->host().isVisible());
        QVERIFY(s->doubles.process->exits.empty());
        QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(" | ")));
    }

    void existingFileKeepsItsBytesAndOnlyGainsTheFlag() {
        const std::string before = "; my notes\r\n[Software\\Quorvane]\r\nopacity=70\r\n";
        s->config.writeSettings(before);

        Application& app = s->startOnFile();

        QCOMPARE(s->config.readSettings(),
                 before + "skinTheme=dark\r\nlastSelectedTab=general\r\nfirstTimeRun=false\r\n");
        QCOMPARE(app.store().values().opacity, std::string("70"));
        QCOMPARE(s->picture().opacity(), 0.7);
    }

    void firstTimeRunFlagIsComparedExactly() {
        s->config.writeSettings("[Software\\Quorvane]\nfirstTimeRun=True\n");

        Application& app = s->startOnFile();

        QCOMPARE(s->config.readSettings(),
                 std::string("[Software\\Quorvane]\nfirstTimeRun=True\nskinTheme=dark\n"
                             "lastSelectedTab=general\n"));
        QCOMPARE(app.store().values().firstTimeRun, std::string("True"));
    }

    // Only the exact word asks a running widget to show itself; that start
    // ends there and then (start() says so, and the caller leaves without
    // entering the event loop), with no timer running and no window left.
    void commandLine_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("isRequest");
        QTest::newRow("unhide") << "unhide" << true;
        QTest::newRow("capital letter") << "Unhide" << false;
        QTest::newRow("further words") << "unhide now" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("other") << "--verbose" << false;
    }

    void commandLine() {
        QFETCH(QString, commandLine);
        QFETCH(bool, isRequest);
        s->config.writeSettings("[Software\\Quorvane]\nfirstTimeRun=false\n");

        Application app(commandLine.toStdString());
        const bool running = app.start();

        QCOMPARE(running, !isRequest);
        QCOMPARE(fileValue("unhide"), std::string(isRequest ? "true" : ""));
        QCOMPARE(app.placement().pollTimer().isActive(), !isRequest);
        QCOMPARE(app.unhideWatcher().timer().isActive(), !isRequest);
        QVERIFY(!app.hideTimer().timer().isActive());
        QCOMPARE(app.hostWindow() != nullptr, !isRequest);
        // The request needs no picture: none was decoded. A widget decodes
        // its own picture to draw it, and the about picture when it is shown.
        QCOMPARE(app.pictures().isDecoded("velmar"), !isRequest);
        QVERIFY(!app.pictures().isDecoded("about"));
        if (isRequest) {
            // Saved its position on the way out, and asked to end.
            QVERIFY(!fileValue("maximiseFormX").empty());
            QVERIFY(!fileValue("maximiseFormY").empty());
            QCOMPARE(s->doubles.process->exits, std::vector<int>{0});
        } else {
            QVERIFY(app.hostWindow()->isVisible());
            QVERIFY(s->doubles.process->exits.empty());
        }
        QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(" | ")));
    }

    // The program's own start shows the widget first: the preferences
    // window's hidden load waits for the picture's first frame (asking for
    // the window before then finishes the start first). The tab it notes
    // still reaches the file after the first start is recorded; a first
    // start opens the preferences at once. A reload loads at once.
    void pictureFirst_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("askEarly");
        QTest::addColumn<bool>("waits");
        QTest::newRow("later start, first frame")
            << QByteArray("firstTimeRun=false\n") << false << true;
        QTest::newRow("later start, asked for before")
            << QByteArray("firstTimeRun=false\n") << true << true;
        QTest::newRow("first start") << QByteArray("opacity=90\n") << false << false;
    }

    void pictureFirst() {
        QFETCH(QByteArray, before);
        QFETCH(bool, askEarly);
        QFETCH(bool, waits);
        const std::string start = "[Software\\Quorvane]\n" + before.toStdString();
        s->config.writeSettings(start);

        Application app("");
        QVERIFY(app.start(true));
        QVERIFY(app.hostWindow()->isVisible());
        QCOMPARE(app.isStartFinished(), !waits);
        if (waits) {
            // Nothing of the hidden load has reached the file yet.
            QCOMPARE(s->config.readSettings(), start);
            if (askEarly) {
                QVERIFY(app.preferences().isLoaded());
            } else {
                QVERIFY(QTest::qWaitForWindowExposed(app.hostWindow()));
                QTRY_VERIFY(app.isStartFinished());
            }
        }
        QVERIFY(app.isStartFinished());
        QVERIFY(app.preferences().isLoaded());
        const std::string file = s->config.readSettings();
        const size_t recorded = file.find("firstTimeRun=false\n");
        const size_t tab = file.find("lastSelectedTab=general\n");
        QVERIFY2(recorded != std::string::npos && tab != std::string::npos, file.c_str());
        // The first start shows the preferences before it is recorded.
        QVERIFY2(waits ? recorded < tab : tab < recorded, file.c_str());
        QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(" | ")));

        // A reload inside the running program is ready when it returns.
        app.reload();
        QVERIFY(app.isStartFinished());
        QVERIFY(app.preferences().isLoaded());
    }

    // What the widget holds of its pictures: the product picture decoded no
    // larger than it is ever drawn here (the largest zoom) and let go while
    // it is hidden; the about picture only while the overlay is up.
    void picturesHeldOnlyWhileShown() {
        QImage large(1140, 1140, QImage::Format_ARGB32);
        large.fill(QColor(180, 140, 60));
        QVERIFY(
            large.save(QString::fromStdString(s->program.file("Resources/images/Quorvane.png"))));
        Application& app = s->start("gaugeSize=25\nhidingTime=1\n");
        PictureLibrary& pictures = app.pictures();
        const int largest = qCeil(570 * 1.2 * s->picture().devicePixelRatioF());
        QCOMPARE(pictures.fileSize("velmar"), QSize(1140, 1140));
        QVERIFY(!pictures.isDecoded("about"));
        const QPoint inside(80, 80);
        auto shown = [&] {
            const QImage shot = s->host().grab().toImage();
            return shot.pixelColor(inside * shot.devicePixelRatio()) == QColor(180, 140, 60);
        };
        QVERIFY(shown());
        // Once nothing resizes it, only the picture as drawn is held.
        QTRY_VERIFY(!pictures.isDecoded("velmar"));
        QVERIFY(shown());

        // A wheel notch decodes it again, at the largest size it can be
        // drawn at, and lets it go again once the wheel rests.
        QWheelEvent notch(QPointF(inside), s->picture().mapToGlobal(QPointF(inside)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(&s->picture(), &notch);
        QVERIFY(s->picture().zoom() != 0.25);
        QVERIFY(shown());
        QCOMPARE(pictures.decodedSize("velmar"), QSize(largest, largest));
        QTRY_VERIFY(!pictures.isDecoded("velmar"));
        QVERIFY(shown());

        // A timed hide: nothing drawn, nothing held; shown again at the end.
        app.hideTimer().start();
        QVERIFY(s->picture().isPictureHidden());
        QVERIFY(!pictures.isDecoded("velmar"));
        QVERIFY(!shown());
        for (int tick = 0; tick < 100 && s->picture().isPictureHidden(); ++tick)
            app.hideTimer().tick();
        QVERIFY(!s->picture().isPictureHidden());
        QVERIFY(shown());
        QCOMPARE(pictures.decodedSize("velmar"), QSize(largest, largest));
        QTRY_VERIFY(!pictures.isDecoded("velmar"));

        // The about overlay holds its picture while it is up.
        app.about()->showCentred(QRect());
        app.about()->grab();
        QCOMPARE(pictures.decodedSize("about"), QSize(350, 675));
        app.about()->hide();
        QVERIFY(!pictures.isDecoded("about"));
        QVERIFY(boxes().isEmpty());
    }

    // What an unhide start leaves in the file, in the order it is written:
    // the request first, then the position of the window it tore down; the
    // first start is not recorded, as this process never showed the widget.
    void unhideStartWritesTheRequestThenThePosition_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("later start")
            << QByteArray("[Software\\Quorvane]\nfirstTimeRun=false\n")
            << QByteArray("[Software\\Quorvane]\nfirstTimeRun=false\nunhide=true\n"
                          "maximiseFormX= 0\nmaximiseFormY= 0\n");
        QTest::newRow("first start") << QByteArray()
                                     << QByteArray("[Software\\Quorvane]\nunhide=true\n"
                                                   "maximiseFormX= 0\nmaximiseFormY= 0\n");
        QTest::newRow("old request, saved position")
            << QByteArray("[Software\\Quorvane]\r\nmaximiseFormX=20\r\nunhide=true\r\n"
                          "maximiseFormY=10\r\nfirstTimeRun=false\r\n")
            << QByteArray("[Software\\Quorvane]\r\nmaximiseFormX= 20\r\nunhide=true\r\n"
                          "maximiseFormY= 10\r\nfirstTimeRun=false\r\n");
    }

    void unhideStartWritesTheRequestThenThePosition() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        if (!before.isEmpty())
            s->config.writeSettings(before.toStdString());

        s->startOnFile("unhide");

        QCOMPARE(QByteArray::fromStdString(s->config.readSettings()), after);
        QCOMPARE(s->doubles.process->exits, std::vector<int>{0});
    }

    // A settings folder that cannot be made (a plain file holds its name) is
    // reported, and the widget still comes up on the defaults, with nothing
    // written anywhere.
    void settingsFolderThatCannotBeMadeIsReported() {
        const QString blocker = QString::fromStdString(s->config.root() + "/Quorvane");
        {
            QFile f(blocker);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a folder");
        }

        Application& app = s->startOnFile();

        QCOMPARE(boxes(), QStringList{"Error 75 (Path/File access error: cannot create " + blocker +
                                      "/settings.ini) in procedure "
                                      "getToolSettingsFile of Module modMain"});
        QVERIFY(s->host().isVisible());
        QCOMPARE(s->picture().zoom(), 0.25);
        QCOMPARE(app.store().values().firstTimeRun, std::string("false"));
        QVERIFY(app.unhideWatcher().timer().isActive());
        QVERIFY(s->doubles.process->exits.empty());
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("not a folder"));
    }

    // Under Wayland the widget could not place itself: it goes through XWayland
    // when an X server is at hand, unless the user chose a platform.
    void displayConnection_data() {
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("x11");
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("wayland with xwayland")
            << QByteArray("wayland-0") << QByteArray(":0") << QByteArray() << QByteArray("xcb");
        QTest::newRow("user's choice stands") << QByteArray("wayland-0") << QByteArray(":0")
                                              << QByteArray("wayland") << QByteArray("wayland");
        QTest::newRow("no x server")
            << QByteArray("wayland-0") << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("plain x11")
            << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray();
    }

    void displayConnection() {
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, x11);
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, expected);
        const QByteArray saved[] = {qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"),
                                    qgetenv("QT_QPA_PLATFORM")};
        const char* names[] = {"WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM"};
        const QByteArray values[] = {wayland, x11, chosen};
        for (int i = 0; i < 3; ++i)
            values[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], values[i]);

        platform::prepareDisplayConnection();
        const QByteArray platformNow = qgetenv("QT_QPA_PLATFORM");

        for (int i = 0; i < 3; ++i)
            saved[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
        QCOMPARE(platformNow, expected);
    }
};

QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
