// The catalogue of keys against a real settings.ini: every key is read, in
// any letter case; empty values get their defaults and nothing else is
// checked. And where the settings file lives and how it comes to exist.
#include "core/Errors.h"
#include "core/IniText.h"
#include "core/SettingsCatalogue.h"
#include "platform/FileAccess.h"
#include "platform/SettingsLocation.h"
#include "settings/SettingsStore.h"
#include "tests/support/recording.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string kSection = "Software\\Quorvane";

using S = q::SettingsValues;
struct Expected {
    const char* key;
    std::string S::*member;
    const char* defaultValue; // nullptr: stays empty
};

// Written out here, apart from the program's own table, in reading order.
const Expected kKeys[] = {
    {"startup", &S::startup, "1"},
    {"gaugeFunctions", &S::gaugeFunctions, "1"},
    {"velmarSelection", &S::velmarSelection, "0"},
    {"enableTooltips", &S::enableTooltips, "1"},
    {"enableBalloonTooltips", &S::enableBalloonTooltips, "1"},
    {"showTaskbar", &S::showTaskbar, "0"},
    {"gaugeSize", &S::gaugeSize, "25"},
    {"scrollWheelDirection", &S::scrollWheelDirection, "1"},
    {"aspectHidden", &S::aspectHidden, "0"},
    {"widgetPosition", &S::widgetPosition, "0"},
    {"widgetLandscape", &S::widgetLandscape, "0"},
    {"widgetPortrait", &S::widgetPortrait, "0"},
    {"landscapeHoffset", &S::landscapeHoffset, nullptr},
    {"landscapeYoffset", &S::landscapeYoffset, nullptr},
    {"portraitHoffset", &S::portraitHoffset, nullptr},
    {"portraitYoffset", &S::portraitYoffset, nullptr},
    {"vLocationPercPrefValue", &S::vLocationPercPrefValue, nullptr},
    {"hLocationPercPrefValue", &S::hLocationPercPrefValue, nullptr},
    {"prefsFont", &S::prefsFont, "times new roman"},
    {"prefsFontSize", &S::prefsFontSize, "8"},
    {"prefsFontItalics", &S::prefsFontItalics, "false"},
    {"prefsFontColour", &S::prefsFontColour, "0"},
    {"enableSounds", &S::enableSounds, "1"},
    {"debug", &S::debug, "0"},
    {"dblClickCommand", &S::dblClickCommand, nullptr},
    {"openFile", &S::openFile, nullptr},
    {"defaultEditor", &S::defaultEditor, nullptr},
    {"maximiseFormX", &S::maximiseFormX, nullptr},
    {"maximiseFormY", &S::maximiseFormY, nullptr},
    {"lastSelectedTab", &S::lastSelectedTab, "general"},
    {"skinTheme", &S::skinTheme, "dark"},
    {"windowLevel", &S::windowLevel, "1"},
    {"preventDragging", &S::preventDragging, "0"},
    {"opacity", &S::opacity, "100"},
    {"widgetHidden", &S::widgetHidden, "0"},
    {"hidingTime", &S::hidingTime, "0"},
    {"ignoreMouse", &S::ignoreMouse, "0"},
    {"firstTimeRun", &S::firstTimeRun, "true"},
};
constexpr int kKeyCount = int(sizeof kKeys / sizeof kKeys[0]);

std::string upper(std::string s) {
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Settings as read from the settings file, the way start-up finds and reads it.
q::SettingsValues read() {
    SettingsStore store;
    store.locate();
    store.readAll();
    return store.values();
}

// Settings as start-up has them: read from the file, then given their defaults.
q::SettingsValues started() {
    SettingsStore store;
    store.locate();
    store.readAll();
    store.applyDefaults();
    return store.values();
}

struct FileState {
    std::string bytes;
    ino_t inode = 0;
    struct timespec mtime {};
};

// UTF-16 with its byte-order mark, through Qt's own strings.
std::string utf16(const std::string& utf8, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const QChar c : QString::fromStdString(utf8)) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

FileState stateOf(const std::string& path) {
    FileState f;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        f.inode = st.st_ino;
        f.mtime = st.st_mtim;
    }
    QFile in(QString::fromStdString(path));
    if (in.open(QIODevice::ReadOnly)) {
        const QByteArray b = in.readAll();
        f.bytes.assign(b.constData(), size_t(b.size()));
    }
    return f;
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void init() { doubles_ = testing::installDoubles(); }

    void catalogueInReadingOrder();

    void everyKey_data();
    void everyKey();

    void widgetHiddenStartsVisible_data();
    void widgetHiddenStartsVisible();

    void outOfDomainKept_data();
    void outOfDomainKept();

    void missingFileReadsNothing();

    void wholeReadParsesOnce_data();
    void wholeReadParsesOnce();

    void utf16FileKeepsItsByteOrder_data();
    void utf16FileKeepsItsByteOrder();

    void settingsFileLocation_data();
    void settingsFileLocation();
    void homeFromPasswordDatabase_data();
    void homeFromPasswordDatabase();
    void existingFileUntouched();
    void uncreatableFolderRaises();

private:
    testing::Doubles doubles_;
};

void TestCatalogue::catalogueInReadingOrder() {
    const auto& rows = q::catalogue();
    QCOMPARE(int(rows.size()), kKeyCount);
    for (int i = 0; i < kKeyCount; ++i) {
        QCOMPARE(std::string(rows[size_t(i)].key), std::string(kKeys[i].key));
        QVERIFY(rows[size_t(i)].value == kKeys[i].member);
    }
}

void TestCatalogue::everyKey_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < kKeyCount; ++i)
        QTest::newRow(kKeys[i].key) << i;
}

void TestCatalogue::everyKey() {
    QFETCH(int, index);
    const Expected& e = kKeys[index];
    const bool isWidgetHidden = std::string(e.key) == "widgetHidden";
    testing::TempConfig config;

    // An empty file: the default, or empty text where there is none.
    config.writeSettings("");
    QCOMPARE(started().*e.member, std::string(e.defaultValue ? e.defaultValue : ""));

    // Typed in capitals by hand, among other keys: read all the same.
    config.writeSettings("[" + kSection + "]\r\nother=1\r\n" + upper(e.key) + " = Hand Typed\r\n");
    QCOMPARE(read().*e.member, std::string(isWidgetHidden ? "0" : "Hand Typed"));
    QCOMPARE(q::findCatalogueRow(upper(e.key))->value, e.member);
    QCOMPARE(std::string(q::keyName(e.member)), std::string(e.key));

    // Defaults fill only an empty value.
    q::SettingsValues memory;
    memory.*e.member = "zz";
    q::applyDefaults(memory);
    QCOMPARE(memory.*e.member, std::string("zz"));
    memory.*e.member = "";
    q::applyDefaults(memory);
    QCOMPARE(memory.*e.member, std::string(e.defaultValue ? e.defaultValue : ""));
    memory.*e.member = " ";
    q::applyDefaults(memory);
    QCOMPARE(memory.*e.member, std::string(" "));
}

void TestCatalogue::widgetHiddenStartsVisible_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("hidden") << "widgetHidden=1";
    QTest::newRow("visible") << "widgetHidden=0";
    QTest::newRow("empty") << "widgetHidden=";
    QTest::newRow("odd value") << "WIDGETHIDDEN=yes";
    QTest::newRow("absent") << "";
}

void TestCatalogue::widgetHiddenStartsVisible() {
    QFETCH(QString, line);
    testing::TempConfig config;
    config.writeSettings("[" + kSection + "]\n" + line.toStdString() + "\n");
    SettingsStore store;
    store.setInMemory(&S::widgetHidden, "1"); // left from before a reload
    store.locate();
    store.readAll();
    QCOMPARE(store.values().widgetHidden, std::string("0"));
}

void TestCatalogue::outOfDomainKept_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("letters for opacity") << "opacity"
                                         << "abc";
    QTest::newRow("hidingTime above 5") << "hidingTime"
                                        << "9";
    QTest::newRow("negative size") << "gaugeSize"
                                   << "-5";
    QTest::newRow("unknown window level") << "windowLevel"
                                          << "7";
    QTest::newRow("italics in capitals") << "prefsFontItalics"
                                         << "TRUE";
    QTest::newRow("unknown tab") << "lastSelectedTab"
                                 << "nowhere";
    QTest::newRow("blank position") << "maximiseFormX"
                                    << "  ";
}

void TestCatalogue::outOfDomainKept() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    testing::TempConfig config;
    config.writeSettings("[" + kSection + "]\n" + key.toStdString() + "=\"" + value.toStdString() +
                         "\"\n");
    const q::SettingsValues s = started();
    const q::CatalogueRow* row = q::findCatalogueRow(key.toStdString());
    QVERIFY(row);
    // Quotes keep blanks that trimming would take; such a value is not empty.
    QCOMPARE(s.*row->value, value.toStdString());
}

// The file taken away after it was found (the user deleting it): the values
// in memory stay as they were.
void TestCatalogue::missingFileReadsNothing() {
    testing::TempConfig config;
    SettingsStore store;
    store.setInMemory(&S::opacity, "42");
    store.setInMemory(&S::widgetHidden, "1");
    store.locate();
    QVERIFY(QFile::remove(QString::fromStdString(config.settingsFile())));
    store.readAll();
    QCOMPARE(store.values().opacity, std::string("42"));
    QCOMPARE(store.values().gaugeSize, std::string());
    QCOMPARE(store.values().widgetHidden, std::string("1"));
}

// A whole read of the settings parses the file once, however many keys the
// catalogue has and however large the file is.
void TestCatalogue::wholeReadParsesOnce_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("normal file") << "normal";
    QTest::newRow("5 MiB of blank lines") << "blank";
    QTest::newRow("5 MiB of another section's keys") << "other";
    QTest::newRow("UTF-16 LE file") << "le";
    QTest::newRow("UTF-16 BE file") << "be";
}

void TestCatalogue::wholeReadParsesOnce() {
    QFETCH(QString, kind);
    const size_t fiveMiB = 5u << 20;
    std::string text = "[" + kSection + "]\r\nopacity=55\r\n";
    if (kind == "blank")
        text += std::string(fiveMiB, '\n');
    if (kind == "other") {
        std::string other = "[Other]\n";
        for (int i = 0; other.size() < fiveMiB; ++i)
            other += "someKey" + std::to_string(i) + "=" + std::to_string(i * 37) + "\n";
        text = other + text;
    }
    text += "prefsFont=Ærø Sans\r\ngaugeSize=30\r\n";
    if (kind == "le" || kind == "be")
        text = utf16(text, kind == "be");
    testing::TempConfig config;
    config.writeSettings(text);

    SettingsStore store;
    store.locate();
    const unsigned long before = q::ini::parseCount();
    store.readAll();
    QCOMPARE(q::ini::parseCount() - before, 1ul);
    QCOMPARE(store.values().opacity, std::string("55"));
    QCOMPARE(store.values().prefsFont, std::string("Ærø Sans"));
    QCOMPARE(store.values().gaugeSize, std::string("30"));
    QCOMPARE(store.values().debug, std::string());
}

// A UTF-16 settings file is read, and written back as UTF-16 in the byte
// order it came in: never a mix of encodings.
void TestCatalogue::utf16FileKeepsItsByteOrder_data() {
    QTest::addColumn<bool>("bigEndian");
    QTest::newRow("UTF-16 LE") << false;
    QTest::newRow("UTF-16 BE") << true;
}

void TestCatalogue::utf16FileKeepsItsByteOrder() {
    QFETCH(bool, bigEndian);
    testing::TempConfig config;
    const std::string head = "\xEF\xBB\xBF; Notepad\r\n[" + kSection + "]\r\n";
    config.writeSettings(utf16(head + "prefsFont=Ærø Sans\r\nopacity=80\r\n", bigEndian));
    SettingsStore store;
    store.locate();
    store.readAll();
    QCOMPARE(store.values().prefsFont, std::string("Ærø Sans"));
    QCOMPARE(store.values().opacity, std::string("80"));

    store.set(&S::opacity, "55");
    store.set(&S::prefsFont, "Noto Sans 😀");
    store.set(&S::firstTimeRun, "false");
    QCOMPARE(
        config.readSettings(),
        utf16(head + "prefsFont=Noto Sans 😀\r\nopacity=55\r\nfirstTimeRun=false\r\n", bigEndian));
    QCOMPARE(store.readFromFile(&S::prefsFont), std::string("Noto Sans 😀"));
}

// Where the file is: $XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config; the folder and an empty file are created when missing.
void TestCatalogue::settingsFileLocation_data() {
    QTest::addColumn<QString>("xdg"); // relative to the test root; "-" unset
    QTest::addColumn<QString>("expectedBase");
    QTest::addColumn<bool>("relativeXdg");
    QTest::newRow("XDG_CONFIG_HOME") << "cfg"
                                     << "cfg" << false;
    QTest::newRow("XDG_CONFIG_HOME with trailing slash") << "cfg/"
                                                         << "cfg" << false;
    QTest::newRow("XDG_CONFIG_HOME unset") << "-"
                                           << ".config" << false;
    QTest::newRow("XDG_CONFIG_HOME empty") << ""
                                           << ".config" << false;
    QTest::newRow("XDG_CONFIG_HOME relative") << "cfg"
                                              << ".config" << true;
}

void TestCatalogue::settingsFileLocation() {
    QFETCH(QString, xdg);
    QFETCH(QString, expectedBase);
    QFETCH(bool, relativeXdg);
    testing::TempConfig config; // HOME is its root
    const std::string home = config.root();
    if (xdg == "-")
        ::unsetenv("XDG_CONFIG_HOME");
    else if (xdg.isEmpty() || relativeXdg)
        ::setenv("XDG_CONFIG_HOME", xdg.toStdString().c_str(), 1);
    else
        ::setenv("XDG_CONFIG_HOME", (home + "/" + xdg.toStdString()).c_str(), 1);
    if (expectedBase == "cfg")
        QVERIFY(QDir().mkpath(QString::fromStdString(home + "/cfg")));

    SettingsStore store;
    store.locate();
    const std::string base = home + "/" + expectedBase.toStdString();
    QCOMPARE(store.folder(), base + "/Quorvane");
    QCOMPARE(store.file(), base + "/Quorvane/settings.ini");
    QVERIFY(platform::folderExists(store.folder()));
    QVERIFY(platform::fileExists(store.file()));
    QCOMPARE(stateOf(store.file()).bytes, std::string());
    // A first write then works there.
    store.set(&S::firstTimeRun, "false");
    QCOMPARE(stateOf(store.file()).bytes, "[" + kSection + "]\nfirstTimeRun=false\n");
    QCOMPARE(store.readFromFile(&S::firstTimeRun), std::string("false"));
}

// Without HOME and XDG_CONFIG_HOME (a service, env -i) the settings go to the
// account's home as the password database has it, never to the root of the
// file system. Only the folder is asked for: finding the file would create
// it in the real home of whoever runs the test.
void TestCatalogue::homeFromPasswordDatabase_data() {
    QTest::addColumn<QString>("home"); // "-": unset
    QTest::newRow("HOME and XDG_CONFIG_HOME unset") << "-";
    QTest::newRow("HOME empty") << "";
    QTest::newRow("HOME relative") << "relative/home";
}

void TestCatalogue::homeFromPasswordDatabase() {
    QFETCH(QString, home);
    testing::TempConfig config;
    QProcess getent;
    getent.start("getent", {"passwd", QString::number(::getuid())});
    QVERIFY(getent.waitForFinished(10000));
    const QStringList account = QString::fromLocal8Bit(getent.readAllStandardOutput()).split(':');
    QVERIFY2(account.size() >= 7 && account[5].startsWith('/'), "no home in the password database");
    ::unsetenv("XDG_CONFIG_HOME");
    if (home == "-")
        ::unsetenv("HOME");
    else
        ::setenv("HOME", home.toStdString().c_str(), 1);
    const QString expected = (account[5] == "/" ? QString() : account[5]) + "/.config";
    QCOMPARE(QString::fromStdString(platform::configFolder()), expected);
}

void TestCatalogue::existingFileUntouched() {
    testing::TempConfig config;
    const std::string text = "\xEF\xBB\xBF; mine\r\n[" + kSection + "]\r\nopacity = 80\r\n\r\n";
    config.writeSettings(text);
    const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, config.settingsFile().c_str(), old, 0), 0);
    const FileState before = stateOf(config.settingsFile());

    SettingsStore store;
    store.locate();
    QCOMPARE(store.file(), config.settingsFile());
    const FileState after = stateOf(store.file());
    QCOMPARE(after.bytes, text);
    QCOMPARE(after.inode, before.inode);
    QCOMPARE(after.mtime.tv_sec, before.mtime.tv_sec);
    QCOMPARE(after.mtime.tv_nsec, before.mtime.tv_nsec);
}

// A base folder that cannot exist raises the error start-up reports.
void TestCatalogue::uncreatableFolderRaises() {
    testing::TempConfig config;
    const std::string blocker = config.root() + "/blocker";
    QFile f(QString::fromStdString(blocker));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    ::setenv("XDG_CONFIG_HOME", (blocker + "/cfg").c_str(), 1);
    SettingsStore store;
    bool raised = false;
    try {
        store.locate();
    } catch (const q::AppError& e) {
        raised = true;
        QCOMPARE(e.number, 75);
        // The report names the place that could not be made.
        QVERIFY2(std::string(e.what()).find(blocker + "/cfg") != std::string::npos, e.what());
    }
    QVERIFY(raised);
    // Reading then finds nothing: every setting gets its default.
    store.readAll();
    store.applyDefaults();
    QCOMPARE(store.values().opacity, std::string("100"));
    QCOMPARE(store.values().gaugeSize, std::string("25"));
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
