// The command line of the real program, as a user in a terminal meets it:
// each row starts the built program with its arguments, with or without a
// display, and reads what it printed first, its exit status, and what it
// left in the settings file. --help, --version and an unknown option are
// answered before the display is looked for, so they work without one;
// exactly "unhide" leaves the request and ends; any other command line
// starts a widget, which keeps running.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A row's exit status for a start that goes on running: the widget.
constexpr int kKeepsRunning = -1;

QString firstLine(const QByteArray& text) {
    return QString::fromUtf8(text.left(text.indexOf('\n')));
}

// What the program wrote on standard error, less the offscreen platform's
// own notices ("This plugin does not support ..."), which a user on a
// real display never sees.
QByteArray withoutOffscreenNotices(const QByteArray& text) {
    QByteArray kept;
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty() && !line.startsWith("This plugin does not support"))
            kept += line + '\n';
    return kept;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

    QString settingsText(const QTemporaryDir& config) {
        QFile file(config.filePath(QStringLiteral("Quorvane/settings.ini")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("display"); // offscreen, or none at all
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<QString>("standardOutput"); // the first line
        QTest::addColumn<QString>("standardError");  // the first line
        QTest::addColumn<bool>("unhideRequested");

        const QString usage = QStringLiteral("Usage: quorvane [unhide]");
        const QString version = QStringLiteral("quorvane " QUORVANE_PROJECT_VERSION);
        const bool none = false;
        const bool screen = true;
        QTest::newRow("--help, no display")
            << QStringList{"--help"} << none << 0 << usage << QString() << false;
        QTest::newRow("-h") << QStringList{"-h"} << none << 0 << usage << QString() << false;
        QTest::newRow("--version, no display")
            << QStringList{"--version"} << none << 0 << version << QString() << false;
        QTest::newRow("--version after the command")
            << QStringList{"unhide", "--version"} << screen << 0 << version << QString() << false;
        QTest::newRow("unknown option, no display")
            << QStringList{"-x"} << none << 2 << QString()
            << QStringLiteral("quorvane: unknown option '-x'") << false;
        QTest::newRow("unknown long option")
            << QStringList{"--helpme"} << screen << 2 << QString()
            << QStringLiteral("quorvane: unknown option '--helpme'") << false;
        QTest::newRow("an option's look-alike after --")
            << QStringList{"--", "-x"} << screen << kKeepsRunning << QString() << QString()
            << false;
        QTest::newRow("unhide") << QStringList{"unhide"} << screen << 0 << QString() << QString()
                                << true;
        QTest::newRow("unhide, no display")
            << QStringList{"unhide"} << none << 1 << QString()
            << QStringLiteral("quorvane: cannot open the X display \"\" (DISPLAY is not set)")
            << false;
        QTest::newRow("Unhide") << QStringList{"Unhide"} << screen << kKeepsRunning << QString()
                                << QString() << false;
        QTest::newRow("unhide now") << QStringList{"unhide", "now"} << screen << kKeepsRunning
                                    << QString() << QString() << false;
        QTest::newRow("no arguments")
            << QStringList{} << screen << kKeepsRunning << QString() << QString() << false;
    }

    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, display);
        QFETCH(int, exitStatus);
        QFETCH(QString, standardOutput);
        QFETCH(QString, standardError);
        QFETCH(bool, unhideRequested);

        QTemporaryDir config;
        QTemporaryDir runtime; // private (0700), as a session's is
        QVERIFY(config.isValid() && runtime.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("qt.multimedia*=false"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (display)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        else
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));

        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUORVANE_PROGRAM), arguments);
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));

        if (exitStatus == kKeepsRunning) {
            // A widget's start is done once the first start has written its
            // mark; the widget then runs on until it is closed.
            QTRY_VERIFY_WITH_TIMEOUT(settingsText(config).contains("firstTimeRun=false"), 20000);
            QCOMPARE(program.state(), QProcess::Running);
            program.terminate();
            QVERIFY(program.waitForFinished(10000));
            QCOMPARE(firstLine(program.readAllStandardOutput()), standardOutput);
        } else {
            QVERIFY2(program.waitForFinished(20000), "the program did not end by itself");
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            const QByteArray out = program.readAllStandardOutput();
            const QByteArray err = withoutOffscreenNotices(program.readAllStandardError());
            QCOMPARE(program.exitCode(), exitStatus);
            QCOMPARE(firstLine(out), standardOutput);
            QCOMPARE(firstLine(err), standardError);
            // An answered option is all the program does: no settings made.
            if (!standardOutput.isEmpty() || exitStatus == 2)
                QVERIFY(!QDir(config.filePath(QStringLiteral("Quorvane"))).exists());
        }
        QCOMPARE(settingsText(config).contains(QLatin1String("unhide=true")), unhideRequested);
    }

    // The help says where this user's settings file is.
    void helpNamesTheSettingsFile() {
        QTemporaryDir config;
        QVERIFY(config.isValid());
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUORVANE_PROGRAM), {QStringLiteral("--help")});
        QVERIFY(program.waitForFinished(20000));
        const QString help = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(help.contains("Settings file: " + config.path() + "/Quorvane/settings.ini\n"),
                 qPrintable(help));
        QVERIFY2(help.contains("  unhide "), qPrintable(help));
        QVERIFY2(help.contains("--version"), qPrintable(help));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
