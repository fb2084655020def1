// The settings file under stress: real processes racing and dying, and
// places where nothing can be written. Whatever happens, the file a user
// finds afterwards is whole, and a failed write changes nothing.
#include "settings/IniFile.h"
#include "tests/support/recording.h"

#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <map>
#include <memory>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string kSection = "Software\\Quorvane";

std::string readFile(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return std::string(b.constData(), size_t(b.size()));
}

void writeFile(const std::string& path, const std::string& text) {
    QFile f(QString::fromStdString(path));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(text.data(), qint64(text.size())), qint64(text.size()));
}

bool run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Everything in a folder (recursively): names, kinds, bytes, link targets.
// Lock files are left out: taking the lock may create one.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> out;
    QDirIterator it(QString::fromStdString(folder),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const std::string path = it.next().toStdString();
        if (QString::fromStdString(path).endsWith(".lock"))
            continue;
        struct stat st {};
        ::lstat(path.c_str(), &st);
        std::string what = std::to_string(st.st_mode) + ":";
        if (S_ISLNK(st.st_mode))
            what += QFile::symLinkTarget(QString::fromStdString(path)).toStdString();
        else if (S_ISREG(st.st_mode))
            what += readFile(path);
        out[path] = what;
    }
    return out;
}

// Undoes what a row did to make a place unwritable, however the row ends.
struct Restore {
    std::vector<std::string> immutable;
    std::vector<std::string> readOnly;
    bool sizeLimit = false;
    struct rlimit oldLimit {};
    ~Restore() {
        if (sizeLimit) {
            ::setrlimit(RLIMIT_FSIZE, &oldLimit);
            ::signal(SIGXFSZ, SIG_DFL);
        }
        for (const auto& p : immutable)
            run("chattr", {"-i", QString::fromStdString(p)});
        for (const auto& p : readOnly)
            ::chmod(p.c_str(), 0755);
    }
};

// The temporary files of writes beside a file, as its folder lists them.
QStringList tempFiles(const std::string& folder, const QString& name) {
    return QDir(QString::fromStdString(folder))
        .entryList({"." + name + ".????????.tmp"}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

// A process holding the settings file's lock as a writer does, until it ends.
struct LockHolder {
    QProcess process;
    explicit LockHolder(const std::string& file) {
        process.start(INI_WRITER, {"hold", QString::fromStdString(file)});
    }
    bool holding() {
        return process.waitForReadyRead(10000) && process.readAllStandardOutput() == "held\n";
    }
    ~LockHolder() {
        process.kill();
        process.waitForFinished(10000);
    }
};

struct FileId {
    ino_t inode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    int mode = 0;
    nlink_t links = 0;
};

FileId idOf(const std::string& path) {
    struct stat st {};
    FileId id;
    if (::stat(path.c_str(), &st) == 0)
        id = {st.st_ino, st.st_uid, st.st_gid, int(st.st_mode & 07777), st.st_nlink};
    return id;
}

bool canCreateIn(const std::string& folder) {
    const std::string probe = folder + "/probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

} // namespace

class TestIniFaults : public QObject {
    Q_OBJECT

private slots:
    void init() { doubles_ = testing::installDoubles(); }

    void twoProcessesKeepEveryKey();
    void killedWriterLeavesAWholeFile();
    void readerNeverSeesHalfAFile();

    void unwritablePlaces_data();
    void unwritablePlaces();

    void modeKept_data();
    void modeKept();

    void symlinkWrittenThrough_data();
    void symlinkWrittenThrough();

    void lockHeldElsewhere();
    void oddThingsBesideTheFile_data();
    void oddThingsBesideTheFile();
    void staleTemporaryFileRemoved();
    void ownerAndGroupKept_data();
    void ownerAndGroupKept();
    void hardLinkKept_data();
    void hardLinkKept();

private:
    testing::Doubles doubles_;
};

void TestIniFaults::twoProcessesKeepEveryKey() {
    testing::TempConfig config;
    config.writeSettings("");
    const QString file = QString::fromStdString(config.settingsFile());
    const QString section = QString::fromStdString(kSection);
    QProcess a, b;
    a.start(INI_WRITER, {"keys", file, section, "a", "500"});
    b.start(INI_WRITER, {"keys", file, section, "b", "500"});
    QVERIFY(a.waitForFinished(180000));
    QVERIFY(b.waitForFinished(180000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);

    const std::string content = config.readSettings();
    int lines = 0;
    for (char c : content)
        lines += c == '\n';
    QCOMPARE(lines, 1001); // the header and every key once
    for (const char* prefix : {"a", "b"})
        for (int i = 0; i < 500; ++i)
            QCOMPARE(IniFile::read(config.settingsFile(), kSection, prefix + std::to_string(i)),
                     "v" + std::to_string(i));
}

// A large settings file whose one changing line is counter=N: each version
// is known in full, so a cut or mixed file shows.
struct CountedFile {
    std::string head = "[" + kSection + "]\n";
    std::string tail;
    CountedFile() {
        for (int i = 0; i < 20; ++i) {
            head += "key" + std::to_string(i) + "=" + std::string(1500, char('a' + i)) + "\n";
            tail += "after" + std::to_string(i) + "=" + std::string(1500, char('A' + i)) + "\n";
        }
        tail += "end=1\n";
    }
    std::string version(long long n) const {
        return head + "counter=" + std::to_string(n) + "\n" + tail;
    }
    // The count of a content that is one whole version, else -1.
    long long countOf(const std::string& content) const {
        const std::string mark = "counter=";
        if (content.compare(0, head.size(), head) != 0)
            return -1;
        const size_t start = head.size() + mark.size();
        const size_t end = content.find('\n', start);
        if (end == std::string::npos)
            return -1;
        bool ok = false;
        const long long n =
            QString::fromStdString(content.substr(start, end - start)).toLongLong(&ok);
        return ok && content == version(n) ? n : -1;
    }
};

// A writer counting a key up in a tight loop is killed at random moments.
// After each kill the file must be exactly one complete version: the base
// text with some count in it, never a cut or mixed one.
void TestIniFaults::killedWriterLeavesAWholeFile() {
    testing::TempConfig config;
    const CountedFile counted;
    auto version = [&](long long n) { return counted.version(n); };
    config.writeSettings(version(0));

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMs(0, 25);
    long long last = 0;
    for (int round = 0; round < 50; ++round) {
        QProcess writer;
        writer.start(INI_WRITER, {"loop", QString::fromStdString(config.settingsFile()),
                                  QString::fromStdString(kSection), "counter"});
        QVERIFY(writer.waitForReadyRead(10000));
        QThread::msleep(static_cast<unsigned long>(delayMs(random)));
        writer.kill();
        QVERIFY(writer.waitForFinished(10000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        const std::string content = config.readSettings();
        const std::string counter = IniFile::read(config.settingsFile(), kSection, "counter");
        bool ok = false;
        const long long n = QString::fromStdString(counter).toLongLong(&ok);
        QVERIFY2(ok, ("round " + std::to_string(round) + ": no count in the file").c_str());
        QVERIFY(n >= last);
        QVERIFY2(content == version(n),
                 ("round " + std::to_string(round) + ": the file is no complete version").c_str());
        last = n;
    }
    QVERIFY2(last > 0, "the writer never got to write");
    // The next writer clears whatever temporary file a killed one left.
    IniFile::write(config.settingsFile(), kSection, "end", "2");
    QCOMPARE(IniFile::read(config.settingsFile(), kSection, "end"), std::string("2"));
    QCOMPARE(tempFiles(config.root() + "/Quorvane", "settings.ini"), QStringList());
}

void TestIniFaults::unwritablePlaces_data() {
    QTest::addColumn<QString>("place");
    QTest::newRow("settings path is a folder") << "folder";
    QTest::newRow("settings path is a pipe") << "pipe";
    QTest::newRow("immutable file") << "immutable";
    QTest::newRow("read-only folder") << "readonly";
    QTest::newRow("missing parent folder") << "noparent";
    QTest::newRow("dangling symlink") << "dangling";
    QTest::newRow("write error on the disk") << "writeerror";
    QTest::newRow("read-only file (0444)") << "readonlyfile";
    QTest::newRow("write error on the disk, hard-linked file") << "writeerrorlinked";
}

void TestIniFaults::unwritablePlaces() {
    QFETCH(QString, place);
    testing::TempConfig config;
    const std::string folder = config.root() + "/Quorvane";
    const std::string file = config.settingsFile();
    const std::string old = "[" + kSection + "]\nopacity=80\n";
    std::string expectedRead; // what a read gives before and after
    Restore restore;
    QVERIFY(QDir().mkpath(QString::fromStdString(folder)));

    if (place == "folder") {
        QVERIFY(QDir().mkpath(QString::fromStdString(file)));
        writeFile(file + "/inside", "x");
    } else if (place == "pipe") {
        QCOMPARE(::mkfifo(file.c_str(), 0600), 0);
    } else if (place == "immutable") {
        writeFile(file, old);
        if (!run("chattr", {"+i", QString::fromStdString(file)}))
            QSKIP("the file system or the user cannot mark files immutable (chattr +i)");
        restore.immutable.push_back(file);
        expectedRead = "80";
    } else if (place == "readonly") {
        writeFile(file, old);
        QCOMPARE(::chmod(folder.c_str(), 0555), 0);
        restore.readOnly.push_back(folder);
        if (canCreateIn(folder)) {
            // Permissions do not stop this user (root); an immutable folder does.
            if (!run("chattr", {"+i", QString::fromStdString(folder)}))
                QSKIP("this user writes into read-only folders and cannot mark one immutable");
            restore.immutable.push_back(folder);
        }
        QVERIFY(!canCreateIn(folder));
        expectedRead = "80";
    } else if (place == "noparent") {
        QVERIFY(QDir(QString::fromStdString(folder)).removeRecursively());
    } else if (place == "readonlyfile") {
        // Whoever may write the folder (root included) leaves such a file alone.
        writeFile(file, old);
        QCOMPARE(::chmod(file.c_str(), 0444), 0);
        expectedRead = "80";
    } else if (place == "dangling") {
        QCOMPARE(::symlink((config.root() + "/gone/settings.ini").c_str(), file.c_str()), 0);
    }

    if (place == "writeerror" || place == "writeerrorlinked") {
        // The file grows past what the disk takes: the write of the new
        // version fails half way (EFBIG, as ENOSPC would). A hard-linked
        // file, written in place, must not be left cut either.
        writeFile(file, old + "padding=" + std::string(3000, 'p') + "\n");
        if (place == "writeerrorlinked")
            QCOMPARE(::link(file.c_str(), (config.root() + "/linked.ini").c_str()), 0);
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &restore.oldLimit), 0);
        ::signal(SIGXFSZ, SIG_IGN);
        restore.sizeLimit = true;
        struct rlimit small = restore.oldLimit;
        small.rlim_cur = 2048;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        expectedRead = "80";
    }

    const auto before = snapshot(config.root());
    IniFile::write(file, kSection, "opacity", "55");
    IniFile::write(file, kSection, "gaugeSize", "30");
    IniFile::write(file, kSection, "opacity", std::nullopt);
    QCOMPARE(IniFile::read(file, kSection, "opacity"), expectedRead);
    QCOMPARE(IniFile::read(file, kSection, "gaugeSize"), std::string());
    QVERIFY(snapshot(config.root()) == before);
    QVERIFY2(doubles_.messageBox->shown.empty(), "a failed write reports nothing");
}

void TestIniFaults::modeKept_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("0640") << 0640;
    QTest::newRow("0600") << 0600;
    QTest::newRow("0644") << 0644;
    QTest::newRow("0660") << 0660;
}

void TestIniFaults::modeKept() {
    QFETCH(int, mode);
    testing::TempConfig config;
    config.writeSettings("[" + kSection + "]\nopacity=80\n");
    QCOMPARE(::chmod(config.settingsFile().c_str(), mode_t(mode)), 0);
    IniFile::write(config.settingsFile(), kSection, "opacity", "55");
    IniFile::write(config.settingsFile(), kSection, "gaugeSize", "30");
    QCOMPARE(IniFile::read(config.settingsFile(), kSection, "opacity"), std::string("55"));
    struct stat st {};
    QCOMPARE(::stat(config.settingsFile().c_str(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), mode);
}

void TestIniFaults::symlinkWrittenThrough_data() {
    QTest::addColumn<bool>("relative");
    QTest::addColumn<bool>("chain");
    QTest::newRow("absolute link") << false << false;
    QTest::newRow("relative link") << true << false;
    QTest::newRow("link to a link") << false << true;
}

void TestIniFaults::symlinkWrittenThrough() {
    QFETCH(bool, relative);
    QFETCH(bool, chain);
    testing::TempConfig config;
    const std::string folder = config.root() + "/Quorvane";
    const std::string store = config.root() + "/dotfiles";
    QVERIFY(QDir().mkpath(QString::fromStdString(folder)));
    QVERIFY(QDir().mkpath(QString::fromStdString(store)));
    const std::string real = store + "/quorvane.ini";
    writeFile(real, "[" + kSection + "]\r\nopacity=80\r\n");
    QCOMPARE(::chmod(real.c_str(), 0640), 0);
    std::string linkTarget = relative ? "../dotfiles/quorvane.ini" : real;
    if (chain) {
        QCOMPARE(::symlink(real.c_str(), (store + "/middle.ini").c_str()), 0);
        linkTarget = store + "/middle.ini";
    }
    QCOMPARE(::symlink(linkTarget.c_str(), config.settingsFile().c_str()), 0);

    IniFile::write(config.settingsFile(), kSection, "opacity", "55");
    IniFile::write(config.settingsFile(), kSection, "gaugeSize", "30");

    QVERIFY(QFileInfo(QString::fromStdString(config.settingsFile())).isSymLink());
    char link[4096] = {};
    QVERIFY(::readlink(config.settingsFile().c_str(), link, sizeof link - 1) > 0);
    QCOMPARE(std::string(link), linkTarget);
    if (chain)
        QVERIFY(QFileInfo(QString::fromStdString(store + "/middle.ini")).isSymLink());
    QCOMPARE(readFile(real), "[" + kSection + "]\r\nopacity=55\r\ngaugeSize=30\r\n");
    QCOMPARE(IniFile::read(config.settingsFile(), kSection, "gaugeSize"), std::string("30"));
    struct stat st {};
    QCOMPARE(::stat(real.c_str(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), 0640);
    // Locked and replaced beside the real file; nothing left in either folder.
    QVERIFY(QFile::exists(QString::fromStdString(real + ".lock")));
    QCOMPARE(QDir(QString::fromStdString(folder))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"settings.ini"});
    QCOMPARE(QDir(QString::fromStdString(store))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             chain ? QStringList({"middle.ini", "quorvane.ini", "quorvane.ini.lock"})
                   : QStringList({"quorvane.ini", "quorvane.ini.lock"}));
}

// The widget reads the file while another process writes it: every read
// finds one whole version, and the versions only ever move forward.
void TestIniFaults::readerNeverSeesHalfAFile() {
    testing::TempConfig config;
    const CountedFile counted;
    config.writeSettings(counted.version(0));
    QProcess writer;
    writer.start(INI_WRITER, {"loop", QString::fromStdString(config.settingsFile()),
                              QString::fromStdString(kSection), "counter"});
    QVERIFY(writer.waitForReadyRead(10000));
    long long last = 0;
    int reads = 0;
    // Read until the writer has replaced the file a good number of times.
    while (last < 200 && reads < 200000) {
        const long long n = counted.countOf(config.readSettings());
        ++reads;
        QVERIFY2(n >= 0, ("read " + std::to_string(reads) + " found no whole version").c_str());
        QVERIFY(n >= last);
        QCOMPARE(IniFile::read(config.settingsFile(), kSection, "end"), std::string("1"));
        last = n;
    }
    writer.kill();
    QVERIFY(writer.waitForFinished(10000));
    QVERIFY2(last >= 200, "the writer made too little progress to show anything");
}

// Another process holds the lock and keeps it (stopped, hung, or a user's
// flock): writes wait for it a bounded time, then go ahead without it, and
// the file is whole and holds every one of them.
void TestIniFaults::lockHeldElsewhere() {
    testing::TempConfig config;
    const std::string head = "[" + kSection + "]\nopacity=80\n";
    config.writeSettings(head);
    LockHolder holder(config.settingsFile());
    QVERIFY(holder.holding());

    QProcess writer;
    writer.start(INI_WRITER, {"keys", QString::fromStdString(config.settingsFile()),
                              QString::fromStdString(kSection), "k", "10"});
    // Waiting on the lock without end, or a second per write, would not end here.
    QVERIFY2(writer.waitForFinished(5000), "ten writes did not end while the lock was held");
    QCOMPARE(writer.exitCode(), 0);
    std::string expected = head;
    for (int i = 0; i < 10; ++i)
        expected += "k" + std::to_string(i) + "=v" + std::to_string(i) + "\n";
    QCOMPARE(config.readSettings(), expected);
    QCOMPARE(holder.process.state(), QProcess::Running);
    QCOMPARE(tempFiles(config.root() + "/Quorvane", "settings.ini"), QStringList());
}

// Things left or put beside the settings file where the lock and the
// temporary files go: writes still happen, and what was there stays.
void TestIniFaults::oddThingsBesideTheFile_data() {
    QTest::addColumn<QString>("thing");
    QTest::newRow("lock is a folder") << "lockfolder";
    QTest::newRow("lock is a symlink to a file") << "locklink";
    QTest::newRow("lock is a dangling symlink") << "lockdangling";
    QTest::newRow("lock is a pipe") << "lockpipe";
    QTest::newRow("old temporary name is a folder") << "tmpfolder";
    QTest::newRow("temporary name is a folder") << "newtmpfolder";
}

void TestIniFaults::oddThingsBesideTheFile() {
    QFETCH(QString, thing);
    testing::TempConfig config;
    const std::string folder = config.root() + "/Quorvane";
    const std::string file = config.settingsFile();
    const std::string lock = file + ".lock";
    config.writeSettings("[" + kSection + "]\nopacity=80\n");
    const std::string elsewhere = config.root() + "/elsewhere";

    if (thing == "lockfolder") {
        QVERIFY(QDir().mkpath(QString::fromStdString(lock)));
    } else if (thing == "locklink") {
        writeFile(elsewhere, "mine\n");
        QCOMPARE(::symlink(elsewhere.c_str(), lock.c_str()), 0);
    } else if (thing == "lockdangling") {
        QCOMPARE(::symlink(elsewhere.c_str(), lock.c_str()), 0);
    } else if (thing == "lockpipe") {
        QCOMPARE(::mkfifo(lock.c_str(), 0600), 0);
    } else if (thing == "tmpfolder") {
        QVERIFY(QDir().mkpath(QString::fromStdString(folder + "/.settings.ini.tmp")));
    } else if (thing == "newtmpfolder") {
        QVERIFY(QDir().mkpath(QString::fromStdString(folder + "/.settings.ini.0123abcd.tmp")));
    }
    const auto before = snapshot(config.root());

    IniFile::write(file, kSection, "opacity", "55");
    IniFile::write(file, kSection, "gaugeSize", "30");

    QCOMPARE(config.readSettings(), "[" + kSection + "]\nopacity=55\ngaugeSize=30\n");
    // Everything else is as it was: no file created through the link, the
    // folders still there.
    auto after = snapshot(config.root());
    after.erase(file);
    auto expected = before;
    expected.erase(file);
    QVERIFY(after == expected);
    QVERIFY(thing != "lockdangling" || !QFile::exists(QString::fromStdString(elsewhere)));
    QVERIFY(doubles_.messageBox->shown.empty());
}

// A temporary file its writer no longer holds (the writer died) goes at the
// next write.
void TestIniFaults::staleTemporaryFileRemoved() {
    testing::TempConfig config;
    config.writeSettings("[" + kSection + "]\nopacity=80\n");
    const std::string folder = config.root() + "/Quorvane";
    writeFile(folder + "/.settings.ini.89abcdef.tmp", "[" + kSection + "]\nop");
    QCOMPARE(tempFiles(folder, "settings.ini").size(), 1);
    IniFile::write(config.settingsFile(), kSection, "opacity", "55");
    QCOMPARE(tempFiles(folder, "settings.ini"), QStringList());
    QCOMPARE(config.readSettings(), "[" + kSection + "]\nopacity=55\n");
}

// Owner, group and mode of the file stay whoever writes it; a user who may
// not write the file leaves it as it is. Needs root to make files of
// several users; the other user writes through ini_writer.
void TestIniFaults::ownerAndGroupKept_data() {
    QTest::addColumn<int>("fileUid");
    QTest::addColumn<int>("fileGid");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("writerUid");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("sameInode");
    const int user = 65534; // nobody, nogroup
    QTest::newRow("root writes a user's file") << user << user << 0640 << 0 << true << false;
    QTest::newRow("root writes its own file") << 0 << 0 << 0600 << 0 << true << false;
    QTest::newRow("user cannot write root's file") << 0 << 0 << 0644 << user << false << true;
    QTest::newRow("user writes root's group-writable file in place")
        << 0 << user << 0664 << user << true << true;
    QTest::newRow("user writes root's file anyone may write in place")
        << 0 << 0 << 0666 << user << true << true;
}

void TestIniFaults::ownerAndGroupKept() {
    QFETCH(int, fileUid);
    QFETCH(int, fileGid);
    QFETCH(int, mode);
    QFETCH(int, writerUid);
    QFETCH(bool, written);
    QFETCH(bool, sameInode);
    if (::geteuid() != 0)
        QSKIP("making files of other users needs root");
    testing::TempConfig config;
    const std::string folder = config.root() + "/Quorvane";
    const std::string file = config.settingsFile();
    const std::string old = "[" + kSection + "]\nopacity=80\n";
    config.writeSettings(old);
    // The settings folder is the user's, as in a home folder.
    QCOMPARE(::chmod(config.root().c_str(), 0755), 0);
    QCOMPARE(::chown(folder.c_str(), 65534, 65534), 0);
    QCOMPARE(::chown(file.c_str(), uid_t(fileUid), gid_t(fileGid)), 0);
    QCOMPARE(::chmod(file.c_str(), mode_t(mode)), 0);
    const FileId before = idOf(file);

    // One write: a second one could get the first file's freed inode back.
    QStringList args = {"keys", QString::fromStdString(file), QString::fromStdString(kSection), "k",
                        "1"};
    if (writerUid != 0)
        args = QStringList{"as", QString::number(writerUid), QString::number(writerUid)} + args;
    QProcess writer;
    writer.start(INI_WRITER, args);
    QVERIFY(writer.waitForFinished(10000));
    QCOMPARE(writer.exitCode(), 0);

    QCOMPARE(config.readSettings(), written ? old + "k0=v0\n" : old);
    const FileId after = idOf(file);
    QCOMPARE(after.owner, uid_t(fileUid));
    QCOMPARE(after.group, gid_t(fileGid));
    QCOMPARE(after.mode, mode);
    QCOMPARE(after.inode == before.inode, sameInode);
    QCOMPARE(tempFiles(folder, "settings.ini"), QStringList());
}

// A settings file with a second hard link (a dotfiles folder) stays one
// file under both names: written in place under the lock, and not at all
// while another process holds the lock (two writers in place would mix).
void TestIniFaults::hardLinkKept_data() {
    QTest::addColumn<bool>("lockHeld");
    QTest::newRow("lock free") << false;
    QTest::newRow("lock held elsewhere") << true;
}

void TestIniFaults::hardLinkKept() {
    QFETCH(bool, lockHeld);
    testing::TempConfig config;
    const std::string file = config.settingsFile();
    const std::string old = "[" + kSection + "]\r\nopacity=80\r\n";
    config.writeSettings(old);
    QCOMPARE(::chmod(file.c_str(), 0640), 0);
    const std::string other = config.root() + "/dotfiles-settings.ini";
    QCOMPARE(::link(file.c_str(), other.c_str()), 0);
    const FileId before = idOf(file);
    std::unique_ptr<LockHolder> holder;
    if (lockHeld) {
        holder = std::make_unique<LockHolder>(file);
        QVERIFY(holder->holding());
    }

    QProcess writer;
    writer.start(INI_WRITER, {"keys", QString::fromStdString(file),
                              QString::fromStdString(kSection), "k", "2"});
    QVERIFY2(writer.waitForFinished(5000), "the writes did not end");
    QCOMPARE(writer.exitCode(), 0);

    const std::string expected = lockHeld ? old : old + "k0=v0\r\nk1=v1\r\n";
    QCOMPARE(config.readSettings(), expected);
    QCOMPARE(readFile(other), expected);
    const FileId after = idOf(file);
    QCOMPARE(after.inode, before.inode);
    QCOMPARE(after.links, nlink_t(2));
    QCOMPARE(after.mode, 0640);
    QCOMPARE(tempFiles(config.root() + "/Quorvane", "settings.ini"), QStringList());
}

QTEST_GUILESS_MAIN(TestIniFaults)
#include "tst_inifile_faults.moc"
