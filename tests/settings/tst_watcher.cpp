// The unhide poll on a real settings file: a file nobody changed is not read
// again, however large; a file changed in any of the ways a second process,
// an editor or a copy changes it is read, and its request announced once.
#include "settings/SettingsStore.h"
#include "settings/UnhideWatcher.h"
#include "tests/support/recording.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string kHeader = "[Software\\Quorvane]\n";
const std::string kKeys = "firstTimeRun=false\ngaugeSize=25\nmaximiseFormX=40\nmaximiseFormY=40\n";

// Timestamps advance in clock ticks of a few milliseconds: a change made
// right after a look could otherwise carry the very same time.
void letTheClockTick() {
    QTest::qWait(30);
}

bool hasRequest(const std::string& text) {
    return text.find("unhide=") != std::string::npos;
}

} // namespace

class tst_watcher : public QObject {
    Q_OBJECT

    testing::Doubles doubles_;
    std::unique_ptr<testing::TempConfig> config_;
    std::unique_ptr<SettingsStore> store_;

    // A store that knows its file, as the running widget's does.
    void startWith(const std::string& text) {
        config_ = std::make_unique<testing::TempConfig>();
        config_->writeSettings(text);
        store_ = std::make_unique<SettingsStore>();
        store_->locate();
    }

private slots:
    void init() { doubles_ = testing::installDoubles(); }
    void cleanup() {
        store_.reset();
        config_.reset();
        QVERIFY(doubles_.messageBox->shown.empty());
    }

    void unchangedFileIsNotReadAgain_data() {
        QTest::addColumn<int>("blankBytes");
        QTest::newRow("normal file") << 0;
        // The size that once cost seconds at each look.
        QTest::newRow("5 MiB of blank lines") << 5 * 1024 * 1024;
    }

    void unchangedFileIsNotReadAgain() {
        QFETCH(int, blankBytes);
        startWith(kHeader + std::string(size_t(blankBytes), '\n') + kKeys + "unhide=nope\n");
        UnhideWatcher watcher(*store_);
        QSignalSpy requests(&watcher, &UnhideWatcher::unhideRequested);
        watcher.check();
        QCOMPARE(watcher.fileReads(), 1);
        QCOMPARE(store_->values().unhide, std::string("nope"));
        letTheClockTick();
        for (int i = 0; i < 5; ++i)
            watcher.check();
        QCOMPARE(watcher.fileReads(), 1);
        QCOMPARE(requests.count(), 0);
    }

    void missingFileStaysUnread() {
        startWith(kHeader + kKeys);
        UnhideWatcher watcher(*store_);
        QVERIFY(std::remove(config_->settingsFile().c_str()) == 0);
        watcher.check();
        watcher.check();
        watcher.check();
        QCOMPARE(watcher.fileReads(), 1);
    }

    // How a request reaches the file between two looks.
    void changedFileIsRead_data() {
        QTest::addColumn<QString>("how");
        // A second process ("quorvane unhide"): a new file renamed over the old.
        QTest::newRow("replaced by a second process") << "store";
        // An editor that writes in place: same file, same size.
        QTest::newRow("rewritten in place, same size") << "inPlace";
        // A copy that keeps the old modification time (cp -p, rsync -t).
        QTest::newRow("same size, modification time kept") << "keepTime";
        QTest::newRow("created after it was missing") << "create";
    }

    void changedFileIsRead() {
        QFETCH(QString, how);
        startWith(kHeader + kKeys + "unhide=nope\n");
        const std::string path = config_->settingsFile();
        UnhideWatcher watcher(*store_);
        QSignalSpy requests(&watcher, &UnhideWatcher::unhideRequested);
        if (how == "create")
            QVERIFY(std::remove(path.c_str()) == 0);
        watcher.check();
        QCOMPARE(watcher.fileReads(), 1);
        letTheClockTick();

        if (how == "store") {
            SettingsStore second;
            second.locate();
            second.set(&q::SettingsValues::unhide, "true");
        } else if (how == "keepTime") {
            struct stat before {};
            QVERIFY(::stat(path.c_str(), &before) == 0);
            config_->writeSettings(kHeader + kKeys + "unhide=true\n");
            const struct timespec times[2] = {before.st_atim, before.st_mtim};
            QVERIFY(::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0);
            struct stat after {};
            QVERIFY(::stat(path.c_str(), &after) == 0);
            QCOMPARE(after.st_size, before.st_size);
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        } else {
            config_->writeSettings(kHeader + kKeys + "unhide=true\n");
        }

        watcher.check();
        QCOMPARE(watcher.fileReads(), 2);
        QCOMPARE(requests.count(), 1);
        QVERIFY2(!hasRequest(config_->readSettings()), "the request was left in the file");
        QVERIFY(config_->readSettings().find("gaugeSize=25") != std::string::npos);

        // Taking the request out was a change: one more read finds it gone,
        // and then the file rests.
        watcher.check();
        watcher.check();
        QCOMPARE(watcher.fileReads(), 3);
        QCOMPARE(requests.count(), 1);
    }
};

QTEST_MAIN(tst_watcher)
#include "tst_watcher.moc"
