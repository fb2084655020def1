// The start-up driver as a user meets it: first start, later starts, and the
// "unhide" command line, against the real settings file.
#include "platform/Session.h"
#include "core/IniText.h"
#include "startup/lifecycle.h"
#include "startup/modMain.h"
#include "tests/support/recording.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>

namespace {
// The settings-file section the driver reads and writes, spelled as in the file's
// "[Software\Quorvane]" header.
const std::string kSection = "Software\\Quorvane";

void tearDown() {
    // Forms are unloaded first, then DeferredDelete events are sent so that objects queued with
    // deleteLater are destroyed before the next test starts.
    unloadAllForms(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class tst_driver : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The pictures the driver registers, beside this test's executable
        // (its program folder); their content does not matter here.
        const QString images =
            QString::fromStdString(platform::programFolder()) + "/Resources/images";
        // mkpath creates any missing parent folders and succeeds if the folder already exists.
        QDir().mkpath(images);
        QImage picture(64, 64, QImage::Format_ARGB32);
        picture.fill(Qt::darkYellow);
        QVERIFY(picture.save(images + "/about.png"));
        QVERIFY(picture.save(images + "/Quorvane.png"));
    }

    void init() {
        // Each test gets fresh recording doubles and a fresh temporary config, so exits and
        // message boxes recorded in one test never show up in another.
        doubles_ = testing::installDoubles();
        config_ = std::make_unique<testing::TempConfig>();
        // As a reload does: the driver must not enter a message loop here.
        setLoopRunning(true);
    }

    void cleanup() {
        // Forms are torn down while the temporary config still exists; the config is removed only
        // afterwards.
        tearDown();
        config_.reset();
    }

    void firstStartCreatesFolderAndFile() {
        const QString folder = QString::fromStdString(config_->root() + "/Quorvane");
        // Checked first, so the test shows that main_routine itself creates the folder.
        QVERIFY(!QFileInfo::exists(folder));

        main_routine("");

        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(QFileInfo(QString::fromStdString(config_->settingsFile())).isFile());
        QCOMPARE(q::fGetINISetting(kSection, "firstTimeRun", config_->settingsFile()),
                 std::string("false"));
        QCOMPARE(g.firstTimeRun, std::string("false"));
        // Every key with a default holds it; those without stay empty.
        QCOMPARE(g.gaugeSize, std::string("25"));
        QCOMPARE(g.prefsFont, std::string("times new roman"));
        QCOMPARE(g.windowLevel, std::string("1"));
        QVERIFY(g.dblClickCommand.empty());
        QVERIFY(g.landscapeHoffset.empty());
        QVERIFY(doubles_.process->exits.empty());
    }

    void existingFileKeepsItsBytesAndOnlyGainsTheFlag() {
        const std::string before = "; my notes\r\n[Software\\Quorvane]\r\nopacity=70\r\n";
        config_->writeSettings(before);

        main_routine("");

        const std::string after = config_->readSettings();
        // rfind from position 0 tests that the file still starts with the old bytes, comment and
        // CRLFs included; the flag may only be added after them.
        QVERIFY2(after.rfind(before, 0) == 0, after.c_str()); // what was there stays
        QCOMPARE(q::fGetINISetting(kSection, "firstTimeRun", config_->settingsFile()),
                 std::string("false"));
        QCOMPARE(g.opacity, std::string("70"));
    }

    void firstTimeRunFlagIsComparedExactly() {
        // The capital "True" and the LF line ends must both survive: the file is expected back
        // byte for byte, and the global holds the value as read.
        config_->writeSettings("[Software\\Quorvane]\nfirstTimeRun=True\n");

        main_routine("");

        QCOMPARE(config_->readSettings(), std::string("[Software\\Quorvane]\nfirstTimeRun=True\n"));
        QCOMPARE(g.firstTimeRun, std::string("True"));
    }

    void commandLine_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("isRequest");
        // Only the exact lowercase word "unhide", standing alone, counts as the request.
        QTest::newRow("unhide") << "unhide" << true;
        QTest::newRow("capital letter") << "Unhide" << false;
        QTest::newRow("further words") << "unhide now" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("other") << "--verbose" << false;
    }

    void commandLine() {
        QFETCH(QString, commandLine);
        QFETCH(bool, isRequest);

        main_routine(commandLine.toStdString());

        const std::string file = config_->settingsFile();
        QCOMPARE(q::fGetINISetting(kSection, "unhide", file), std::string(isRequest ? "true" : ""));
        if (isRequest) {
            // Saved its position on the way out, and asked to end there and then.
            QVERIFY(!q::fGetINISetting(kSection, "maximiseFormX", file).empty());
            QVERIFY(!q::fGetINISetting(kSection, "maximiseFormY", file).empty());
            // Exactly one exit was requested, with code 0.
            QCOMPARE(doubles_.process->exits, std::vector<int>{0});
            QVERIFY2(!g.timerWindow, "no timers start in the unhide mode");
        } else {
            QVERIFY(doubles_.process->exits.empty());
            // Without the request, the normal start creates the timer window.
            QVERIFY(g.timerWindow);
        }
        // The first recorded message box text becomes the failure message; the empty check avoids
        // calling front() on an empty list.
        QVERIFY2(doubles_.messageBox->shown.empty(),
                 doubles_.messageBox->shown.empty()
                     ? ""
                     : doubles_.messageBox->shown.front().text.c_str());
    }

    // Under Wayland the widget could not place itself: it goes through XWayland
    // when an X server is at hand, unless the user chose a platform.
    void displayConnection_data() {
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("x11");
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("expected");
        // Wayland with an X server at hand switches the platform to xcb.
        QTest::newRow("wayland with xwayland")
            << QByteArray("wayland-0") << QByteArray(":0") << QByteArray() << QByteArray("xcb");
        QTest::newRow("user's choice stands") << QByteArray("wayland-0") << QByteArray(":0")
                                              << QByteArray("wayland") << QByteArray("wayland");
        // An empty expected value means QT_QPA_PLATFORM is left unset.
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
        // The three variables are restored before QCOMPARE, which returns from the slot on failure
        // and would otherwise leave them changed for the tests that follow.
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

private:
    // Records the process exits and message boxes the driver asks for; it is replaced in each
    // init.
    testing::Doubles doubles_;
    // Held by pointer so that init can make a fresh one and cleanup can remove it at a chosen
    // moment.
    std::unique_ptr<testing::TempConfig> config_;
};

// QTEST_MAIN creates a QApplication, which the driver's widgets need.
QTEST_MAIN(tst_driver)
#include "tst_driver.moc"
