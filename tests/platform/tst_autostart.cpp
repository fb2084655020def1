// The real autostart service: the desktop file the session reads at login,
// written into a private configuration folder. Its Exec line must give back
// the program's path exactly, however odd the path, when read by the Desktop
// Entry rules; unticked, the entry stays and is hidden; a place that cannot
// be written reports the path/file access error and leaves what was there.
#include "core/Errors.h"
#include "platform/Services.h"
#include "tests/support/recording.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string kName = "QuorvaneWidget";

// The entry's keys and values, as a desktop session reads them.
std::map<QString, QString> readEntry(const QString& path, QString* group = nullptr) {
    // An ordered map, so reading a missing key through operator[] gives an empty string. The tests
    // use count() wherever the key's absence is itself the point.
    std::map<QString, QString> keys;
    QFile f(path);
    // An absent or unreadable file gives an empty map, so every later comparison fails instead of
    // the test crashing.
    if (!f.open(QIODevice::ReadOnly))
        return keys;
    // SkipEmptyParts drops blank lines, including the empty piece after a final newline.
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    // The first non-blank line is taken as the group header. The caller then compares it exactly
    // with "[Desktop Entry]".
    if (group && !lines.isEmpty())
        *group = lines.first();
    for (const QString& line : lines) {
        // The line is split at its first '=', so a value that holds '=' stays whole. eq > 0 skips
        // the header and any line that starts with '='. A repeated key keeps its last value.
        const int eq = line.indexOf('=');
        if (eq > 0)
            keys[line.left(eq)] = line.mid(eq + 1);
    }
    return keys;
}

// The program an Exec value names, decoded as the Desktop Entry rules say:
// first the string escapes of the file, then the quoting of the argument,
// then the doubled percent signs. Empty when the value breaks a rule.
QString execProgram(const QString& value) {
    // First pass: undo the file's string escapes into text. Only \\, \s, \n, \t and \r are
    // accepted.
    QString text;
    for (int i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            text += value[i];
            continue;
        }
        // A backslash as the last character breaks the rule.
        if (++i == value.size())
            return {};
        const QChar c = value[i];
        if (c == '\\')
            text += '\\';
        else if (c == 's')
            text += ' ';
        else if (c == 'n')
            text += '\n';
        else if (c == 't')
            text += '\t';
        else if (c == 'r')
            text += '\r';
        else
            return {};
    }
    // Second pass: the whole value must be one double-quoted argument. A bare path, or one quoted
    // only in part, gives empty.
    if (text.size() < 2 || !text.startsWith('"') || !text.endsWith('"'))
        return {};
    QString argument;
    // Walk the characters between the outer quotes. For example, the written \\$ became \$ in the
    // first pass and becomes $ here.
    for (int i = 1; i < text.size() - 1; ++i) {
        QChar c = text[i];
        if (c == '\\') {
            c = text[++i];
            if (i == text.size() - 1 || !QStringLiteral("\"`$\\").contains(c))
                return {};
        } else if (c == '"' || c == '`' || c == '$') {
            // These three characters must be escaped inside the quotes.
            return {};
        } else if (c == '%') {
            // A percent sign must be doubled: d%%e gives d%e. A lone % is rejected, including one
            // just before the closing quote.
            if (text[++i] != '%')
                return {};
        }
        argument += c;
    }
    return argument;
}

// NewOnly fails when the folder refuses new files, and also when a file named probe already exists
// there. On success the probe is removed again, so the folder is left as it was.
bool canCreateIn(const QString& folder) {
    QFile probe(folder + "/probe");
    if (!probe.open(QIODevice::NewOnly))
        return false;
    probe.remove();
    return true;
}

bool run(const QString& program, const QStringList& args, QString* output = nullptr) {
    QProcess p;
    // stderr is merged into the output, so a validator's warnings reach the caller.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // Success needs three things: a finish within 10 seconds, a normal exit, and exit code 0. A
    // program that cannot start also gives false.
    const bool ok =
        p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return ok;
}

// Everything under a folder: names and bytes.
std::map<QString, QByteArray> snapshot(const QString& folder) {
    // Entries are keyed by full path, so two snapshots are equal only when the same entries exist
    // with the same bytes.
    std::map<QString, QByteArray> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // Anything QFile cannot open for reading, a folder among them, is recorded as the marker
        // "<folder>" instead of its bytes.
        out[path] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<folder>");
    }
    return out;
}

} // namespace

class tst_autostart : public QObject {
    Q_OBJECT

    QString entryPath(const testing::TempConfig& config) const {
        // Where the entry is expected: the autostart folder below the temporary configuration
        // root.
        return QString::fromStdString(config.root()) + "/autostart/QuorvaneWidget.desktop";
    }

private slots:
    // Runs once before all tests, so every autostart() call below reaches the real writer.
    void initTestCase() { platform::installRealServices(); }

    // (No raw strings here: moc does not read them.)
    void startsTheProgram_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec"); // the line as written, where it is pinned down
        QTest::newRow("plain") << "/opt/quorvane/quorvane"
                               << "\"/opt/quorvane/quorvane\"";
        QTest::newRow("blank and dollar") << "/home/ann/My Apps/$HOME/quorvane"
                                          << "\"/home/ann/My Apps/\\\\$HOME/quorvane\"";
        QTest::newRow("quote backtick backslash percent")
            << "/tmp/a\"b`c\\d%e/quorvane"
            << "\"/tmp/a\\\\\"b\\\\`c\\\\\\\\d%%e/quorvane\"";
        QTest::newRow("non-ASCII") << "/home/zoë/bin/quorvane"
                                   << "\"/home/zoë/bin/quorvane\"";
    }

    void startsTheProgram() {
        // Ticked: the caller passes the path in the Run value's double quotes.
        QFETCH(QString, program);
        QFETCH(QString, exec);
        testing::TempConfig config;
        platform::autostart().set(kName, ('"' + program + '"').toStdString());
        QString group;
        auto keys = readEntry(entryPath(config), &group);
        QCOMPARE(group, QStringLiteral("[Desktop Entry]"));
        QCOMPARE(keys["Type"], QStringLiteral("Application"));
        QCOMPARE(keys["Name"], QStringLiteral("Quorvane"));
        QCOMPARE(keys["Icon"], QStringLiteral("quorvane"));
        QCOMPARE(keys["X-GNOME-Autostart-enabled"], QStringLiteral("true"));
        // A ticked entry has no Hidden key at all, rather than Hidden=false.
        QVERIFY(!keys.count("Hidden"));
        // The exact bytes pin the writer's escaping. The decoded round trip checks that a reader
        // following the rules gets the program back.
        QCOMPARE(keys["Exec"], exec);
        QCOMPARE(execProgram(keys["Exec"]), program);
    }

    void uncheckedKeepsTheEntryHidden() {
        testing::TempConfig config;
        platform::autostart().set(kName, "\"/opt/quorvane/quorvane\"");
        // An empty command is the unticked case.
        platform::autostart().set(kName, "");
        auto keys = readEntry(entryPath(config));
        QCOMPARE(keys["Hidden"], QStringLiteral("true"));
        QCOMPARE(keys["X-GNOME-Autostart-enabled"], QStringLiteral("false"));
        QCOMPARE(keys["Type"], QStringLiteral("Application"));
        // Still a complete entry: it names this program.
        QCOMPARE(execProgram(keys["Exec"]), QCoreApplication::applicationFilePath());

        platform::autostart().set(kName, "\"/opt/quorvane/quorvane\"");
        keys = readEntry(entryPath(config));
        // Ticking again drops Hidden. Listing hidden files too shows that exactly one file is
        // left, with no temporary or backup copy beside it.
        QVERIFY(!keys.count("Hidden"));
        QCOMPARE(keys["X-GNOME-Autostart-enabled"], QStringLiteral("true"));
        QCOMPARE(QDir(QString::fromStdString(config.root()) + "/autostart")
                     .entryList(QDir::Files | QDir::Hidden),
                 QStringList{"QuorvaneWidget.desktop"});
    }

    void configurationFolder_data() {
        QTest::addColumn<QString>("xdg"); // "-" unset; a leading "@" is below the root
        QTest::addColumn<QString>("folder");
        // Only an absolute XDG_CONFIG_HOME is honoured. When it is unset, empty or relative, the
        // entry is expected under .config below the same root.
        QTest::newRow("XDG_CONFIG_HOME") << "@/xdg"
                                         << "@/xdg/autostart";
        QTest::newRow("unset") << "-"
                               << "@/.config/autostart";
        QTest::newRow("empty") << ""
                               << "@/.config/autostart";
        QTest::newRow("relative") << "xdg"
                                  << "@/.config/autostart";
    }

    void configurationFolder() {
        QFETCH(QString, xdg);
        QFETCH(QString, folder);
        testing::TempConfig config;
        const QString root = QString::fromStdString(config.root());
        if (xdg == "-")
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", QString(xdg).replace('@', root).toUtf8());
        platform::autostart().set(kName, "\"/opt/quorvane/quorvane\"");
        // replace() changes folder in place, turning the '@' into the root before the check.
        QVERIFY(QFile::exists(folder.replace('@', root) + "/QuorvaneWidget.desktop"));
    }

    void desktopToolsAcceptTheEntry_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("ticked") << "\"/home/ann/My Apps/$HOME/quorvane\"";
        QTest::newRow("odd characters") << "\"/tmp/a\"b`c\\d%e/quorvane\"";
        QTest::newRow("unticked") << "";
    }

    void desktopToolsAcceptTheEntry() {
        QFETCH(QString, command);
        const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
        // The test is skipped, not failed, where the validator is not installed.
        if (validator.isEmpty())
            QSKIP("desktop-file-validate (desktop-file-utils) is not installed");
        testing::TempConfig config;
        // The empty row checks that the hidden, unticked entry also validates.
        platform::autostart().set(kName, command.toStdString());
        QString output;
        // Passing requires exit code 0 as well as an empty output.
        const bool valid = run(validator, {entryPath(config)}, &output);
        QVERIFY2(valid, qPrintable(output));
        // Clean means no warnings either.
        QVERIFY2(output.trimmed().isEmpty(), qPrintable(output));
    }

    void unwritablePlaceReportsAndKeepsTheOldEntry_data() {
        QTest::addColumn<QString>("place");
        QTest::newRow("autostart is a file") << "file";
        QTest::newRow("entry is a folder") << "folder";
        QTest::newRow("read-only folder") << "readonly";
    }

    void unwritablePlaceReportsAndKeepsTheOldEntry() {
        QFETCH(QString, place);
        testing::TempConfig config;
        const QString folder = QString::fromStdString(config.root()) + "/autostart";
        const QString entry = folder + "/QuorvaneWidget.desktop";
        // Records whether chattr +i succeeded, so it is undone before the folder is made writable
        // again.
        bool immutable = false;
        // Making autostart a plain file blocks creating the folder. Making the entry's path a
        // folder blocks writing the file. In these two rows no old entry exists, so the check is
        // that nothing else changes.
        if (place == "file") {
            QFile f(folder);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a folder");
        } else if (place == "folder") {
            QVERIFY(QDir().mkpath(entry));
        } else {
            // The read-only row first writes a real entry, then removes write permission from its
            // folder.
            platform::autostart().set(kName, "\"/opt/quorvane/quorvane\"");
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
            // A user that ignores permissions can still create files after chmod 0555; the probe
            // tells which case this is.
            if (canCreateIn(folder)) {
                // Permissions do not stop this user (root); an immutable
                // folder does.
                immutable = run("chattr", {"+i", folder});
                if (!immutable) {
                    ::chmod(QFile::encodeName(folder).constData(), 0755);
                    QSKIP("this user writes into read-only folders and cannot mark one immutable");
                }
            }
            // By this point the folder must refuse new files in every row, or the check below
            // proves nothing.
            QVERIFY(!canCreateIn(folder));
        }
        // The snapshot covers the whole root, so a stray file anywhere beneath it is caught.
        const auto before = snapshot(QString::fromStdString(config.root()));

        bool reported = false;
        try {
            platform::autostart().set(kName, "");
        } catch (const q::AppError& e) {
            reported = true;
            // Both the error number and the message prefix are pinned.
            QCOMPARE(e.number, 75);
            QVERIFY2(QString(e.what()).startsWith("Path/File access error: "), e.what());
        }
        // The after-snapshot is taken while the restrictions still hold. The restrictions are then
        // lifted before any QVERIFY, which could return early and leave the folder immutable or
        // read-only.
        const auto after = snapshot(QString::fromStdString(config.root()));
        if (immutable)
            run("chattr", {"-i", folder});
        ::chmod(QFile::encodeName(folder).constData(), 0755);

        QVERIFY(reported);
        QVERIFY(after == before); // no partial or temporary file, the old entry intact
    }
};

QTEST_MAIN(tst_autostart)
#include "tst_autostart.moc"
