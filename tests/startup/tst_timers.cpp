// The background timers, hiding and reveal, and the unhide watcher: the
// hiding-time rules on their own, then the real widget started as a reload
// starts it, its timers' handlers called tick by tick, against the real
// settings file.
#include "placement/screen.h"
#include "core/IniText.h"
#include "settings/watcher.h"
#include "startup/frmTimer.h"
#include "core/HidingTime.h"
#include "startup/lifecycle.h"
#include "startup/modMain.h"
#include "tests/support/recording.h"
#include "widget/cwVelmar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// Lets std::string travel through QTest data columns and QFETCH; without this registration the
// addColumn<std::string> calls below would not compile.
Q_DECLARE_METATYPE(std::string)

namespace {
// The section name that the ini helpers look up, the same one start writes as the file's bracketed
// header.
const std::string kSection = "Software\\Quorvane";
} // namespace

class tst_timers : public QObject {
    Q_OBJECT

    testing::Doubles doubles_;
    // A fresh temporary settings location for each test, made in init and dropped in cleanup only
    // after the forms are unloaded.
    std::unique_ptr<testing::TempConfig> config_;

    // Starts the widget as a reload does, from a settings file that is not a
    // first start's (no preferences window), opacity 80.
    void start(const std::string& lines) {
        // firstTimeRun=false keeps the preferences window from opening, and opacity=80 is what
        // makes verifyShown expect 0.8.
        config_->writeSettings("[Software\\Quorvane]\nfirstTimeRun=false\nopacity=80\n" + lines);
        main_routine("");
        QVERIFY(g.imageWidget);
        QVERIFY(g.timerWindow);
        // Boxes shown during start-up are cleared, so the checks on boxes() count only what the
        // test itself provokes.
        doubles_.messageBox->shown.clear();
    }

    std::string fileValue(const std::string& key) const {
        // Reads the key from the file on disk, not from g, so a test can tell what was written
        // from what is only held in memory; a key not in the file reads as an empty string.
        return q::fGetINISetting(kSection, key, config_->settingsFile());
    }

    // The texts of every message box shown since start, joined into the failure message when a
    // test expects none.
    QStringList boxes() const {
        QStringList texts;
        for (const auto& box : doubles_.messageBox->shown)
            texts << QString::fromStdString(box.text);
        return texts;
    }

    QTimer& reveal() { return theTimers().revealWidgetTimer; }

    // The widget as the user sees it while a hide runs.
    void verifyHidden() {
        QVERIFY(g.imageWidget->Hidden());
        // A hidden widget is also fully transparent, not just flagged.
        QCOMPARE(g.imageWidget->opacity(), 0.0);
    }
    void verifyShown() {
        QVERIFY(!g.imageWidget->Hidden());
        // 0.8 comes from opacity=80 in the file written by start.
        QCOMPARE(g.imageWidget->opacity(), 0.8);
    }

    // Calls the handler directly, n times, instead of waiting five seconds of real time per tick.
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            revealWidgetTimer_Timer();
    }

private slots:
    void init() {
        doubles_ = testing::installDoubles();
        config_ = std::make_unique<testing::TempConfig>();
        setLoopRunning(true);
    }

    void cleanup() {
        // Unloading queues the forms for deferred deletion; delivering those events destroys them
        // now, before the next test starts its own widget.
        unloadAllForms(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config_.reset();
    }

    void hideMinutesTable_data() {
        QTest::addColumn<std::string>("hidingTime");
        QTest::addColumn<bool>("isChoice");
        QTest::addColumn<int>("minutes");
        using s = std::string;
        // Hiding-time choices map to minutes: 0→1, 1→5, 2→10, 3→20, 4→30, 5→60.
        QTest::newRow("0") << s("0") << true << 1;
        QTest::newRow("1") << s("1") << true << 5;
        QTest::newRow("2") << s("2") << true << 10;
        QTest::newRow("3") << s("3") << true << 20;
        QTest::newRow("4") << s("4") << true << 30;
        QTest::newRow("5") << s("5") << true << 60;
        // Only the exact single-character texts "0" to "5" are choices: the rows below show that
        // no trimming, leading zeros, decimals or signs are accepted.
        QTest::newRow("6 is no choice") << s("6") << false << 0;
        QTest::newRow("9 is no choice") << s("9") << false << 0;
        QTest::newRow("empty") << s("") << false << 0;
        QTest::newRow("leading blank") << s(" 1") << false << 0;
        QTest::newRow("leading zero") << s("01") << false << 0;
        QTest::newRow("decimal") << s("1.0") << false << 0;
        QTest::newRow("minus") << s("-1") << false << 0;
    }
    void hideMinutesTable() {
        QFETCH(std::string, hidingTime);
        QFETCH(bool, isChoice);
        QFETCH(int, minutes);
        const auto result = q::hideMinutesFor(hidingTime);
        QCOMPARE(result.has_value(), isChoice);
        if (isChoice)
            QCOMPARE(int(*result), minutes);
    }

    void revealTick_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("hideMinutes");
        QTest::addColumn<int>("newCount");
        QTest::addColumn<bool>("reveal");
        // The reveal timer ticks every 5 s, so a minute is 12 ticks; the tick whose new count
        // reaches hideMinutes×12 reveals, e.g. count 11 at 1 minute becomes 12 and reveals.
        QTest::newRow("first tick of a minute") << 0 << 1 << 1 << false;
        QTest::newRow("11th tick of a minute") << 10 << 1 << 11 << false;
        QTest::newRow("12th tick ends a minute") << 11 << 1 << 12 << true;
        QTest::newRow("719th of an hour") << 718 << 60 << 719 << false;
        QTest::newRow("720th ends an hour") << 719 << 60 << 720 << true;
        // With 0 minutes the target is 0 ticks, so the very first tick already reveals.
        QTest::newRow("0 minutes: first tick reveals") << 0 << 0 << 1 << true;
        // 5 minutes is 60 ticks; a count of 301 is already past that, so it reveals instead of
        // waiting.
        QTest::newRow("count left over beyond a shorter hide") << 300 << 5 << 301 << true;
        // At the int16_t maximum the count stays 32767 rather than wrapping negative, and it still
        // reveals.
        QTest::newRow("counter never wraps") << 32767 << 60 << 32767 << true;
    }
    void revealTick() {
        QFETCH(int, count);
        QFETCH(int, hideMinutes);
        QFETCH(int, newCount);
        QFETCH(bool, reveal);
        const q::RevealTick tick =
            q::nextRevealTick(static_cast<int16_t>(count), static_cast<int16_t>(hideMinutes));
        QCOMPARE(int(tick.count), newCount);
        QCOMPARE(tick.reveal, reveal);
    }

    // ---- the timers of the running widget --------------------------------

    void timersAreCreatedStopped() {
        // Constructed on its own, without starting the widget: 6 s settings poll, 2.5 s rotation
        // check, 5 s reveal, all repeating and none running yet.
        frmTimer timers;
        QCOMPARE(timers.settingsTimer.interval(), 6000);
        QCOMPARE(timers.rotationTimer.interval(), 2500);
        QCOMPARE(timers.revealWidgetTimer.interval(), 5000);
        for (const QTimer* timer :
             {&timers.settingsTimer, &timers.rotationTimer, &timers.revealWidgetTimer}) {
            QVERIFY(!timer->isActive());
            QVERIFY(!timer->isSingleShot());
        }
    }

    void startUpRunsPollAndWatcherButNoReveal() {
        start("");
        QVERIFY(theTimers().rotationTimer.isActive());
        QVERIFY(theTimers().settingsTimer.isActive());
        QVERIFY(!reveal().isActive());
    }

    void configureTimersCreatesTheTimerWindow() {
        start("");
        unloadAllForms(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!g.timerWindow);

        // Recreates the timer window that the unload destroyed and starts the same two timers as a
        // start does.
        configureTimers();

        QVERIFY(g.timerWindow);
        QVERIFY(theTimers().rotationTimer.isActive());
        QVERIFY(theTimers().settingsTimer.isActive());
        QVERIFY(!reveal().isActive());
    }

    // Each timer's tick reaches its handler: the timeout as the event loop
    // would deliver it.
    void timeoutsRunTheirHandlers() {
        // The source lambda captures screen by reference, so changing screen later changes what
        // the rotation handler sees.
        ScreenSize screen{1920, 1080};
        setScreenSizeSource([&screen] { return screen; });
        start("hidingTime=0\n");
        startHide();
        QVERIFY(QMetaObject::invokeMethod(&reveal(), "timeout"));
        QCOMPARE(g.revealTickCount, int16_t(1));

        // Taller than it is wide, so the rotation handler records portrait.
        screen = {1080, 1920};
        QVERIFY(QMetaObject::invokeMethod(&theTimers().rotationTimer, "timeout"));
        QCOMPARE(g.screenOrientation, std::string("portrait"));
        // Resets the size source so later tests do not see this lambda, which refers to a local
        // variable.
        setScreenSizeSource({});

        // Writes the request behind the running widget's back, as another process would.
        q::sPutINISetting(kSection, "unhide", std::string("true"), config_->settingsFile());
        QVERIFY(QMetaObject::invokeMethod(&theTimers().settingsTimer, "timeout"));
        QVERIFY(!g.imageWidget->Hidden());
        QCOMPARE(fileValue("unhide"), std::string());
    }

    // The hiding time as a start reads it from the file.
    void hidingTimeAtStart_data() {
        QTest::addColumn<std::string>("hidingTime");
        QTest::addColumn<int>("minutes");
        using s = std::string;
        // A start turns the hiding time in the file into minutes once; an unknown value leaves
        // hideMinutes at 0.
        QTest::newRow("0: 1 minute") << s("0") << 1;
        QTest::newRow("1: 5 minutes") << s("1") << 5;
        QTest::newRow("2: 10 minutes") << s("2") << 10;
        QTest::newRow("3: 20 minutes") << s("3") << 20;
        QTest::newRow("4: 30 minutes") << s("4") << 30;
        QTest::newRow("5: 60 minutes") << s("5") << 60;
        QTest::newRow("9: stays 0") << s("9") << 0;
        QTest::newRow("text: stays 0") << s("five") << 0;
    }
    void hidingTimeAtStart() {
        QFETCH(std::string, hidingTime);
        QFETCH(int, minutes);
        start("hidingTime=" + hidingTime + "\n");
        QCOMPARE(int(g.hideMinutes), minutes);
    }

    void unknownHidingTimeKeepsTheLastLength() {
        start("hidingTime=3\n");
        QCOMPARE(int(g.hideMinutes), 20);
        // "7" is no choice, so setHidingTime keeps the 20 minutes already set instead of resetting
        // them.
        g.hidingTime = "7";
        setHidingTime();
        QCOMPARE(int(g.hideMinutes), 20);
        g.hidingTime = "1";
        setHidingTime();
        QCOMPARE(int(g.hideMinutes), 5);
    }

    // A hide from start to end: hidden at once and in the file, shown again
    // on its last tick, not one earlier.
    void hideLastsItsTicks_data() {
        QTest::addColumn<std::string>("hidingTime");
        QTest::addColumn<int>("lastTick");
        // 1 minute is 12 ticks of 5 s, 20 minutes 240, 60 minutes 720; "9" leaves 0 minutes, so
        // the first tick reveals.
        QTest::newRow("1 minute: 12 ticks") << std::string("0") << 12;
        QTest::newRow("20 minutes: 240 ticks") << std::string("3") << 240;
        QTest::newRow("60 minutes: 720 ticks") << std::string("5") << 720;
        QTest::newRow("no choice: the first tick") << std::string("9") << 1;
    }
    void hideLastsItsTicks() {
        QFETCH(std::string, hidingTime);
        QFETCH(int, lastTick);
        start("hidingTime=" + hidingTime + "\n");
        QCOMPARE(fileValue("widgetHidden"), std::string());

        // The hide is written to the file at once, not when it ends.
        startHide();

        verifyHidden();
        QVERIFY(reveal().isActive());
        QCOMPARE(g.widgetHidden, std::string("1"));
        QCOMPARE(fileValue("widgetHidden"), std::string("1"));

        ticks(lastTick - 1);
        verifyHidden();
        QVERIFY(reveal().isActive());
        QCOMPARE(int(g.revealTickCount), lastTick - 1);
        QCOMPARE(fileValue("widgetHidden"), std::string("1"));

        // The last tick shows the widget, stops the reveal timer, resets the count to 0 and writes
        // widgetHidden=0.
        revealWidgetTimer_Timer();
        verifyShown();
        QVERIFY(!reveal().isActive());
        QCOMPARE(int(g.revealTickCount), 0);
        QCOMPARE(g.widgetHidden, std::string("0"));
        QCOMPARE(fileValue("widgetHidden"), std::string("0"));
        QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(" | ")));
    }

    // Stopping a hide some other way (the preferences checkbox does this)
    // keeps the count: the next hide is that much shorter.
    void stoppedCountResumes() {
        start("hidingTime=0\n");
        startHide();
        // Six ticks counted, then the widget is shown and the timer stopped without going through
        // the reveal, so the count of 6 is kept.
        ticks(6);
        g.imageWidget->setHidden(false);
        reveal().stop();
        QCOMPARE(int(g.revealTickCount), 6);

        // 6 kept plus 5 ticks stays hidden; the sixth new tick reaches 12 and reveals.
        startHide();
        ticks(5);
        verifyHidden();
        revealWidgetTimer_Timer();
        verifyShown();
        QVERIFY(!reveal().isActive());

        // Counted from zero again after a reveal.
        startHide();
        // After a real reveal the count is 0, so a full 11 ticks pass hidden and the 12th reveals.
        ticks(11);
        verifyHidden();
        revealWidgetTimer_Timer();
        verifyShown();
    }

    void hideDuringAHideChangesNothingAboutTheCount() {
        start("hidingTime=0\n");
        startHide();
        ticks(6);

        // A second hide neither resets nor restarts the count: 6 + 5 ticks stay hidden and the
        // next one, the 12th, reveals.
        startHide();

        QCOMPARE(int(g.revealTickCount), 6);
        QVERIFY(reveal().isActive());
        verifyHidden();
        ticks(5);
        verifyHidden();
        revealWidgetTimer_Timer();
        verifyShown();
    }

    // A start always begins shown, whatever the file says.
    void startBeginsShownWithTheRevealStopped() {
        // widgetHidden=1 in the file is ignored: a start always shows the widget and resets the
        // memory copy to "0".
        start("hidingTime=0\nwidgetHidden=1\n");
        QVERIFY(!g.imageWidget->Hidden());
        QCOMPARE(g.widgetHidden, std::string("0"));
        QCOMPARE(int(g.revealTickCount), 0);
        QVERIFY(!reveal().isActive());
    }

    // A reload during a hide cancels it: the new widget is shown, nothing
    // counts towards a reveal, and the file keeps what the hide wrote.
    void reloadCancelsAHide() {
        start("hidingTime=0\n");
        startHide();
        ticks(5);

        // The reload replaces the widget; the deferred deletes are delivered so the old one is
        // really gone before the checks.
        reloadWidget();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(g.imageWidget);
        verifyShown();
        QVERIFY(!reveal().isActive());
        QCOMPARE(int(g.revealTickCount), 0);
        QCOMPARE(g.widgetHidden, std::string("0"));
        // The file still says 1, because cancelling a hide by reload writes nothing.
        QCOMPARE(fileValue("widgetHidden"), std::string("1"));
    }

    // ---- the unhide watcher ------------------------------------------------

    void watcherDuringAHide_data() {
        // Only the exact lower-case text "true" is a request; other spellings that might mean true
        // are left alone.
        QTest::addColumn<std::string>("unhide");
        QTest::addColumn<bool>("request");
        QTest::newRow("true") << std::string("true") << true;
        QTest::newRow("True is no request") << std::string("True") << false;
        QTest::newRow("TRUE is no request") << std::string("TRUE") << false;
        QTest::newRow("1 is no request") << std::string("1") << false;
        QTest::newRow("empty is no request") << std::string("") << false;
    }
    void watcherDuringAHide() {
        QFETCH(std::string, unhide);
        QFETCH(bool, request);
        start("hidingTime=0\n");
        startHide();
        ticks(3);
        q::sPutINISetting(kSection, "unhide", unhide, config_->settingsFile());
        const std::string before = config_->readSettings();

        // One settings poll, called directly.
        settingsTimer_Timer();

        QCOMPARE(g.unhide, unhide);
        QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(" | ")));
        // The timed hide goes on either way.
        QVERIFY(reveal().isActive());
        // A request shows the widget but does not end the timed hide: the timer keeps running, the
        // count stays 3, and widgetHidden stays 1 in memory and in the file.
        QCOMPARE(int(g.revealTickCount), 3);
        QCOMPARE(g.widgetHidden, std::string("1"));
        QCOMPARE(fileValue("widgetHidden"), std::string("1"));
        if (request) {
            verifyShown();
            // Only that one line is gone.
            std::string expected = before;
            const std::string line = "unhide=" + unhide + "\n";
            // Only the request's own line is taken out; every other byte of the file stays as it
            // was.
            expected.erase(expected.find(line), line.size());
            QCOMPARE(config_->readSettings(), expected);
        } else {
            verifyHidden();
            QCOMPARE(config_->readSettings(), before);
        }

        // The hide ends as planned, writing widgetHidden then.
        ticks(9);
        verifyShown();
        QVERIFY(!reveal().isActive());
        QCOMPARE(fileValue("widgetHidden"), std::string("0"));
    }

    // A request left while no widget ran is honoured and removed by the next.
    void watcherHonoursAnOldRequest() {
        // The request was already in the file before this widget started, so the first poll finds
        // it.
        start("unhide=true\nhidingTime=2\n");
        settingsTimer_Timer();
        verifyShown();
        QCOMPARE(fileValue("unhide"), std::string());
        // Removing the request leaves the other keys in the file untouched.
        QCOMPARE(fileValue("hidingTime"), std::string("2"));
    }

    // A file that cannot be read is no request, and nothing is reported: the
    // watcher asks every six seconds.
    void watcherWithoutAReadableFileSeesNoRequest_data() {
        QTest::addColumn<bool>("folderInItsPlace");
        QTest::newRow("missing") << false;
        QTest::newRow("a folder in its place") << true;
    }
    void watcherWithoutAReadableFileSeesNoRequest() {
        QFETCH(bool, folderInItsPlace);
        start("hidingTime=0\n");
        startHide();
        const QString file = QString::fromStdString(config_->settingsFile());
        // Either the file is gone, or a folder with its name stands where it was; neither can be
        // read as settings.
        QVERIFY(QFile::remove(file));
        if (folderInItsPlace)
            QVERIFY(QDir().mkdir(file));

        settingsTimer_Timer();

        QCOMPARE(g.unhide, std::string());
        verifyHidden();
        // The poll neither recreates the file nor removes the folder in its place.
        QCOMPARE(QFileInfo(file).isDir(), folderInItsPlace);
        QCOMPARE(QFileInfo::exists(file), folderInItsPlace);
        QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(" | ")));
    }

    // An error inside a tick is reported and the handler goes on: without an
    // image widget the reveal still stops the timer and writes the file.
    void revealTickGoesOnAfterAnError() {
        start("hidingTime=0\n");
        startHide();
        // Eleven ticks, so the next one is the revealing 12th.
        ticks(11);
        cwVelmar* const widget = g.imageWidget;
        g.imageWidget = nullptr; // as if the widget were gone

        revealWidgetTimer_Timer();
        // The widget is put back before the checks so that cleanup can unload it normally.
        g.imageWidget = widget;

        // The error is reported in one box naming the handler and the form; the rest of the
        // handler still runs after it.
        QCOMPARE(boxes(), QStringList{"Error 91 (Object variable or With block variable not set) "
                                      "in procedure revealWidgetTimer_Timer of Form frmTimer"});
        QVERIFY(!reveal().isActive());
        QCOMPARE(int(g.revealTickCount), 0);
        QCOMPARE(fileValue("widgetHidden"), std::string("0"));
    }
};

QTEST_MAIN(tst_timers)
#include "tst_timers.moc"
