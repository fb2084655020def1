// The background timers, hiding and reveal, and the unhide watcher: the
// hiding-time rules on their own, then the real widget started by the
// Application, its timers' ticks called one by one, against the real
// settings file.
#include "core/HidingTime.h"
#include "menu/ContextMenu.h"
#include "settings/IniFile.h"
#include "tests/support/session.h"
#include "widget/PictureWidget.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

Q_DECLARE_METATYPE(std::string)

namespace {
const std::string kSection = "Software\\Quorvane";
} // namespace

class tst_timers : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::Session> s;

    // Starts the widget from a settings file that is not a first start's (no
    // preferences window), opacity 80.
    Application& start(const std::string& lines) {
        Application& app = s->start("opacity=80\n" + lines);
        s->doubles.messageBox->shown.clear();
        return app;
    }

    Application& app() { return s->app(); }

    std::string fileValue(const std::string& key) const {
        return IniFile::read(s->config.settingsFile(), kSection, key);
    }

    void putInFile(const std::string& key, const std::string& value) {
        IniFile::write(s->config.settingsFile(), kSection, key, value);
    }

    QStringList boxes() const {
        QStringList texts;
        for (const auto& box : s->doubles.messageBox->shown)
            texts << QString::fromStdString(box.text);
        return texts;
    }

    QTimer& reveal() { return app().hideTimer().timer(); }
    int tickCount() { return app().hideTimer().tickCount(); }

    // The widget as the user sees it while a hide runs.
    void verifyHidden() {
        QVERIFY(s->picture().isPictureHidden());
        QCOMPARE(s->picture().opacity(), 0.0);
    }
    void verifyShown() {
        QVERIFY(!s->picture().isPictureHidden());
        QCOMPARE(s->picture().opacity(), 0.8);
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            app().hideTimer().tick();
    }

private slots:
    void init() { s = std::make_unique<testing::Session>(); }
    void cleanup() { s.reset(); }

    void hideMinutesTable_data() {
        QTest::addColumn<std::string>("hidingTime");
        QTest::addColumn<bool>("isChoice");
        QTest::addColumn<int>("minutes");
        using s = std::string;
        QTest::newRow("0") << s("0") << true << 1;
        QTest::newRow("1") << s("1") << true << 5;
        QTest::newRow("2") << s("2") << true << 10;
        QTest::newRow("3") << s("3") << true << 20;
        QTest::newRow("4") << s("4") << true << 30;
        QTest::newRow("5") << s("5") << true << 60;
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
        QTest::newRow("first tick of a minute") << 0 << 1 << 1 << false;
        QTest::newRow("11th tick of a minute") << 10 << 1 << 11 << false;
        QTest::newRow("12th tick ends a minute") << 11 << 1 << 12 << true;
        QTest::newRow("719th of an hour") << 718 << 60 << 719 << false;
        QTest::newRow("720th ends an hour") << 719 << 60 << 720 << true;
        QTest::newRow("0 minutes: first tick reveals") << 0 << 0 << 1 << true;
        QTest::newRow("count left over beyond a shorter hide") << 300 << 5 << 301 << true;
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
        Application application({});
        QTimer& watcher = application.unhideWatcher().timer();
        QTimer& poll = application.placement().pollTimer();
        QTimer& hide = application.hideTimer().timer();
        QCOMPARE(watcher.interval(), 6000);
        QCOMPARE(poll.interval(), 2500);
        QCOMPARE(hide.interval(), 5000);
        for (const QTimer* timer : {&watcher, &poll, &hide}) {
            QVERIFY(!timer->isActive());
            QVERIFY(!timer->isSingleShot());
        }
    }

    void startUpRunsPollAndWatcherButNoReveal() {
        start("");
        QVERIFY(app().placement().pollTimer().isActive());
        QVERIFY(app().unhideWatcher().timer().isActive());
        QVERIFY(!reveal().isActive());
    }

    // Nothing ticks once the widget is closed, not even a hide under way.
    void quitStopsEveryTimer() {
        start("hidingTime=0\n");
        app().hideTimer().start();
        QVERIFY(reveal().isActive());

        app().quit();

        QCOMPARE(s->doubles.process->exits, std::vector<int>{0});
        QVERIFY(!app().placement().pollTimer().isActive());
        QVERIFY(!app().unhideWatcher().timer().isActive());
        QVERIFY(!reveal().isActive());
    }

    // Each timer's tick reaches its handler: the timeout as the event loop
    // would deliver it.
    void timeoutsRunTheirHandlers() {
        start("hidingTime=0\n");
        ScreenSize screen{1920, 1080};
        app().placement().setSizeSource(
            [&screen]() -> std::optional<ScreenSize> { return screen; });
        app().placement().measure();
        app().placement().placeForOrientation();
        QCOMPARE(app().placement().orientation(), std::string("landscape"));

        app().hideTimer().start();
        QVERIFY(QMetaObject::invokeMethod(&reveal(), "timeout"));
        QCOMPARE(tickCount(), 1);

        screen = {1080, 1920};
        QVERIFY(QMetaObject::invokeMethod(&app().placement().pollTimer(), "timeout"));
        QCOMPARE(app().placement().orientation(), std::string("portrait"));

        putInFile("unhide", "true");
        QVERIFY(QMetaObject::invokeMethod(&app().unhideWatcher().timer(), "timeout"));
        QVERIFY(!s->picture().isPictureHidden());
        QCOMPARE(fileValue("unhide"), std::string());
    }

    // The hiding time as a start reads it from the file.
    void hidingTimeAtStart_data() {
        QTest::addColumn<std::string>("hidingTime");
        QTest::addColumn<int>("minutes");
        using s = std::string;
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
        QCOMPARE(int(app().hideTimer().minutes()), minutes);
    }

    // Applying the settings again with a hiding time that is no choice keeps
    // the length, and the menu item says so.
    void unknownHidingTimeKeepsTheLastLength() {
        start("hidingTime=3\n");
        QAction* hideItem = s->menu().item("mnuHideWidget");
        QCOMPARE(int(app().hideTimer().minutes()), 20);

        app().store().setInMemory(&q::SettingsValues::hidingTime, "7");
        app().applySettings();
        QCOMPARE(int(app().hideTimer().minutes()), 20);
        QCOMPARE(hideItem->text(), QString("Hide Widget for 20 min."));

        app().store().setInMemory(&q::SettingsValues::hidingTime, "1");
        app().applySettings();
        QCOMPARE(int(app().hideTimer().minutes()), 5);
        QCOMPARE(hideItem->text(), QString("Hide Widget for 5 min."));
    }

    // A hide from start to end: hidden at once and in the file, shown again
    // on its last tick, not one earlier.
    void hideLastsItsTicks_data() {
        QTest::addColumn<std::string>("hidingTime");
        QTest::addColumn<int>("lastTick");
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

        app().hideTimer().start();

        verifyHidden();
        QVERIFY(reveal().isActive());
        QCOMPARE(app().store().values().widgetHidden, std::string("1"));
        QCOMPARE(fileValue("widgetHidden"), std::string("1"));

        ticks(lastTick - 1);
        verifyHidden();
        QVERIFY(reveal().isActive());
        QCOMPARE(tickCount(), lastTick - 1);
        QCOMPARE(fileValue("widgetHidden"), std::string("1"));

        app().hideTimer().tick();
        verifyShown();
        QVERIFY(!reveal().isActive());
        QCOMPARE(tickCount(), 0);
        QCOMPARE(app().store().values().widgetHidden, std::string("0"));
        QCOMPARE(fileValue("widgetHidden"), std::string("0"));
        QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(" | ")));
    }

    // Stopping a hide some other way (the preferences checkbox does this)
    // keeps the count: the next hide is that much shorter.
    void stoppedCountResumes() {
        start("hidingTime=0\n");
        app().hideTimer().start();
        ticks(6);
        s->picture().setPictureHidden(false);
        reveal().stop();
        QCOMPARE(tickCount(), 6);

        app().hideTimer().start();
        ticks(5);
        verifyHidden();
        app().hideTimer().tick();
        verifyShown();
        QVERIFY(!reveal().isActive());

        // Counted from zero again after a reveal.
        app().hideTimer().start();
        ticks(11);
        verifyHidden();
        app().hideTimer().tick();
        verifyShown();
    }

    void hideDuringAHideChangesNothingAboutTheCount() {
        start("hidingTime=0\n");
        app().hideTimer().start();
        ticks(6);

        app().hideTimer().start();

        QCOMPARE(tickCount(), 6);
        QVERIFY(reveal().isActive());
        verifyHidden();
        ticks(5);
        verifyHidden();
        app().hideTimer().tick();
        verifyShown();
    }

    // A start always begins shown, whatever the file says.
    void startBeginsShownWithTheRevealStopped() {
        start("hidingTime=0\nwidgetHidden=1\n");
        verifyShown();
        QCOMPARE(app().store().values().widgetHidden, std::string("0"));
        QCOMPARE(tickCount(), 0);
        QVERIFY(!reveal().isActive());
    }

    // A reload during a hide cancels it: the new widget is shown, nothing
    // counts towards a reveal, and the file keeps what the hide wrote.
    void reloadCancelsAHide() {
        start("hidingTime=0\n");
        app().hideTimer().start();
        ticks(5);

        app().reload();
        testing::flushDeletes();

        verifyShown();
        QVERIFY(!reveal().isActive());
        QCOMPARE(tickCount(), 0);
        QCOMPARE(app().store().values().widgetHidden, std::string("0"));
        QCOMPARE(fileValue("widgetHidden"), std::string("1"));
    }

    // ---- the unhide watcher ------------------------------------------------

    void watcherDuringAHide_data() {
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
        app().hideTimer().start();
        ticks(3);
        putInFile("unhide", unhide);
        const std::string before = s->config.readSettings();

        app().unhideWatcher().check();

        QCOMPARE(app().store().values().unhide, unhide);
        QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(" | ")));
        // The timed hide goes on either way.
        QVERIFY(reveal().isActive());
        QCOMPARE(tickCount(), 3);
        QCOMPARE(app().store().values().widgetHidden, std::string("1"));
        QCOMPARE(fileValue("widgetHidden"), std::string("1"));
        if (request) {
            verifyShown();
            // Only that one line is gone.
            std::string expected = before;
            const std::string line = "unhide=" + unhide + "\n";
            expected.erase(expected.find(line), line.size());
            QCOMPARE(s->config.readSettings(), expected);
        } else {
            verifyHidden();
            QCOMPARE(s->config.readSettings(), before);
        }

        // The hide ends as planned, writing widgetHidden then.
        ticks(9);
        verifyShown();
        QVERIFY(!reveal().isActive());
        QCOMPARE(fileValue("widgetHidden"), std::string("0"));
    }

    // A request left while no widget ran is honoured and removed by the next.
    void watcherHonoursAnOldRequest() {
        start("unhide=true\nhidingTime=2\n");
        app().unhideWatcher().check();
        verifyShown();
        QCOMPARE(fileValue("unhide"), std::string());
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
        app().hideTimer().start();
        const QString file = QString::fromStdString(s->config.settingsFile());
        QVERIFY(QFile::remove(file));
        if (folderInItsPlace)
            QVERIFY(QDir().mkdir(file));

        app().unhideWatcher().check();

        QCOMPARE(app().store().values().unhide, std::string());
        verifyHidden();
        QCOMPARE(QFileInfo(file).isDir(), folderInItsPlace);
        QCOMPARE(QFileInfo::exists(file), folderInItsPlace);
        QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(" | ")));
    }

    // An error inside the reveal tick is reported and the tick goes on: an
    // opacity too large to read (set while the hide ran) cannot be applied
    // to the picture shown again, yet the reveal still stops the timer and
    // writes the file.
    void revealTickGoesOnAfterAnError() {
        start("hidingTime=0\n");
        app().hideTimer().start();
        ticks(11);
        app().store().setInMemory(&q::SettingsValues::opacity, "1e309");

        app().hideTimer().tick();

        QCOMPARE(boxes(),
                 QStringList{"Error 6 (Overflow) in procedure Hidden of Class Module cwVelmar"});
        QVERIFY(!s->picture().isPictureHidden());
        QVERIFY(!reveal().isActive());
        QCOMPARE(tickCount(), 0);
        QCOMPARE(fileValue("widgetHidden"), std::string("0"));
    }
};

QTEST_MAIN(tst_timers)
#include "tst_timers.moc"
