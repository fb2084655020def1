// The preferences window over a running widget on a 1920x1080 screen at
// 96 DPI (15 twips per pixel): its fixed layout page by page, tab switching,
// where it opens and how it remembers its place, loading, Save, Close and
// Help, each as the user sees it and as the settings file shows it.
#include "app/Application.h"
#include "core/Errors.h"
#include "core/SettingsCatalogue.h"
#include "prefs/PreferencePage.h"
#include "prefs/PreferencesWindow.h"
#include "prefs/TabButton.h"
#include "settings/SettingsStore.h"
#include "tests/support/session.h"
#include "widget/HostWindow.h"
#include "widget/PictureWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// At 96 DPI a pixel is 1440 / 96 = 15 twips. Every layout and position expectation below is
// written in twips and converted with this factor.
constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest pixel instead of truncating, so expectations match however the window
// converts twips. For example, 1150 / 15 = 76.67 gives 77, and 4722 / 15 = 314.8 gives 315.
int pixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

// Only the end of the load error text is fixed. The test checks with endsWith, so the error number
// and description before this tail may differ between the bad values.
const char* const kErrorTail = ") in procedure adjustPrefsControls of Form velmarPrefs on line 0";
// The exact text the help test expects when the help file is absent.
const char* const kHelpMissing = "%Err-I-ErrorNumber 11 - The help file - velmar Help.html - is "
                                 "missing from the help folder.";

// The keys of the settings file in the order they stand in it.
QStringList keysInFile(const std::string& file) {
    // An unreadable or absent file yields an empty list, so the order comparison fails with both
    // lists shown instead of aborting.
    QFile f(QString::fromStdString(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList keys;
    // Section headers are skipped because they start with '['. A line whose '=' is at position 0
    // has no key and is skipped too. For example, "opacity = 20" yields "opacity".
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0 && !line.startsWith('['))
            keys << line.left(equals).trimmed();
    }
    return keys;
}

// An autostart folder that cannot be written.
class FailingAutostart : public platform::AutostartService {
public:
    // Throws error 75 for every name and command. This lets the Save test see how the window
    // reacts when the autostart step fails.
    void set(const std::string&, const std::string&) override {
        throw q::AppError(75, "Path/File access error");
    }
};

} // namespace

// init builds a fresh Session before every test and cleanup drops it afterwards, so no window,
// settings file or recorded call carries from one test to the next.
class tst_prefs_window : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::Session> s;

    PreferencesWindow& window() { return s->app().preferences(); }
    SettingsStore& store() { return s->app().store(); }
    // Looks a control up by object name among the window's children. qFatal ends the whole run on
    // a missing name instead of letting a null pointer reach a check.
    template <class T = QWidget> T* control(const char* name) {
        T* found = window().findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // Clicks the centre of the named button, so it goes through the button's clicked signal rather
    // than calling its handler directly.
    void click(const char* button) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    // A press on the tab's icon and the release over it.
    void clickTab(int index) {
        // The release point is the icon's centre in the tab's coordinates. The release lands over
        // the icon, as a real click on the picture would.
        TabButton* tab = window().tabButton(index);
        QTest::mousePress(tab->icon(), Qt::LeftButton);
        QTest::mouseRelease(tab, Qt::LeftButton, {}, tab->icon()->geometry().center());
    }
    // The most recent message box the session recorded, or null when none has been shown yet.
    const testing::ShownBox* lastBox() {
        const auto& shown = s->doubles.messageBox->shown;
        return shown.empty() ? nullptr : &shown.back();
    }

private slots:
    void init() { s = std::make_unique<testing::Session>(); }
    void cleanup() { s.reset(); }

    // Starting hidden still loads the window and starts its 10 s position timer. Cancel then
    // unloads it, which resets Save to disabled and stops the timer.
    void loadsHiddenAtStartAndEnablesSaveWithNothingChanged() {
        s->start("lastSelectedTab=general\n");
        QVERIFY(window().isLoaded());
        QVERIFY(!window().isVisible());
        QVERIFY(window().positionTimer().isActive());
        QCOMPARE(window().positionTimer().interval(), 10000);

        window().showWindow();
        QVERIFY(window().isShowing());
        QCOMPARE(window().windowTitle(), QStringLiteral("Quorvane Preferences"));
        // Loading set every control through its change handler.
        QVERIFY(control<QPushButton>("btnSave")->isEnabled());

        click("btnCancel");
        QVERIFY(!window().isShowing());
        QVERIFY(!window().isLoaded());
        QVERIFY(!control<QPushButton>("btnSave")->isEnabled());
        QVERIFY(!window().positionTimer().isActive());
    }

    // Each row holds a stored value that the matching control cannot take.
    void valueNoControlTakesStopsTheLoad_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("list position outside the list") << "scrollWheelDirection=7";
        QTest::newRow("check-box number 3") << "startup=3";
    }
    // hidingTime=2 comes after the bad line, so a combo index of -1 shows the load stopped before
    // the Window page was filled.
    void valueNoControlTakesStopsTheLoad() {
        QFETCH(QString, line);
        s->start(line.toStdString() + "\nhidingTime=2\n");
        const testing::ShownBox* box = lastBox();
        QVERIFY(box);
        QVERIFY2(QString::fromStdString(box->text).endsWith(QLatin1String(kErrorTail)),
                 box->text.c_str());
        QVERIFY(window().isLoaded());
        // Opened, the Window page, loaded after the failing one, shows its
        // design state, and the failure is not reported a second time.
        const size_t boxes = s->doubles.messageBox->shown.size();
        window().showWindow();
        QCOMPARE(control<QComboBox>("cmbHidingTime")->currentIndex(), -1);
        QCOMPARE(s->doubles.messageBox->shown.size(), boxes);
    }

    void tabSwitchLaysOutThePage_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("rowTop");
        QTest::addColumn<int>("pageHeight");
        // Each pair is {row top, page height} in twips; every row top is its page height plus
        // 1300. For General, the page is 3422 / 15 = 228 px high, the button row sits at 315 px
        // and the window is (3422 + 1860) / 15 = 352 px high.
        const int rows[][2] = {{4722, 3422}, {6152, 4852}, {4915, 3615}, {3265, 1965},
                               {8740, 7440}, {7963, 6663}, {7600, 6300}, {9880, 8580}};
        // One row per tab, named by its settings key, so a failure names the page.
        for (int i = 0; i < PreferencesWindow::kTabCount; ++i)
            QTest::newRow(qPrintable(PreferencesWindow::tabKey(i)))
                << i << rows[i][0] << rows[i][1];
    }
    void tabSwitchLaysOutThePage() {
        QFETCH(int, index);
        QFETCH(int, rowTop);
        QFETCH(int, pageHeight);
        s->start("lastSelectedTab=general\n");
        window().showWindow();
        // Removing the key first proves that the tab click itself writes lastSelectedTab.
        store().removeFromFile(&q::SettingsValues::lastSelectedTab);

        TabButton* tab = window().tabButton(index);
        // While pressed, the pressed picture replaces the plain one. Release restores the plain
        // one before selection is checked.
        QTest::mousePress(tab->icon(), Qt::LeftButton);
        QVERIFY(tab->icon()->isHidden());
        QVERIFY(tab->pressedIcon()->isVisible());
        QTest::mouseRelease(tab, Qt::LeftButton, {}, tab->icon()->geometry().center());
        QVERIFY(tab->icon()->isVisible());
        QVERIFY(tab->pressedIcon()->isHidden());

        const QString key = PreferencesWindow::tabKey(index);
        QCOMPARE(QString::fromStdString(s->inFile("lastSelectedTab")), key);
        // Exactly one page is visible and exactly one tab is selected, and only the selected tab
        // draws a box frame.
        for (int i = 0; i < PreferencesWindow::kTabCount; ++i) {
            QCOMPARE(window().page(i)->isVisible(), i == index);
            QCOMPARE(window().tabButton(i)->isSelected(), i == index);
            QCOMPARE(window().tabButton(i)->frameShape(),
                     i == index ? QFrame::Box : QFrame::NoFrame);
        }
        // Every page starts at the same 1150 twips (77 px) below the window top, whichever tab is
        // chosen.
        QCOMPARE(window().page(index)->y(), pixels(1150));
        QCOMPARE(window().page(index)->height(), pixels(pageHeight));
        for (const char* name : {"btnHelp", "btnSave", "btnCancel", "chkEnableResizing"})
            QCOMPARE(control(name)->y(), pixels(rowTop));
        // The note may take two lines, centred on the row.
        QVERIFY(qAbs(control("lblAsterix")->geometry().center().y() -
                     control("btnSave")->geometry().center().y()) <= 1);
        QCOMPARE(window().height(), pixels(pageHeight + 1860));
        // The About page swaps the note for the corner-resize box in the same row.
        const bool about = key == QLatin1String("about");
        QCOMPARE(control("lblAsterix")->isVisible(), !about);
        QCOMPARE(control("chkEnableResizing")->isVisible(), about);
        // The row does not reach past the page's right edge nor touch the window's.
        QCOMPARE(control("btnCancel")->geometry().right(),
                 window().page(index)->geometry().right());
        // Strictly less than width - 1, so at least one pixel of window shows right of the page.
        QVERIFY(window().page(index)->geometry().right() < window().width() - 1);
    }

    // Nothing clipped at the default type: the tab captions, the note of the
    // bottom row and the corner-resize box fit their places.
    void captionsFitTheirPlaces() {
        // About is chosen so the corner-resize box is the visible control in the bottom row.
        s->start("lastSelectedTab=about\n");
        window().showWindow();
        for (int i = 0; i < PreferencesWindow::kTabCount; ++i) {
            const QLabel* caption = window().tabButton(i)->caption();
            // The caption's text advance at its own font must not exceed the label width, or the
            // label would clip it.
            QVERIFY2(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->width(),
                     qPrintable(caption->text()));
        }
        const auto* note = control<QLabel>("lblAsterix");
        // The note's height for its current width must fit its given height, so a wrap onto two
        // lines is not cut off.
        QVERIFY(note->heightForWidth(note->width()) <= note->height());
        // The note must sit strictly between Help and Save, overlapping neither.
        QVERIFY(note->geometry().right() < control("btnSave")->x());
        QVERIFY(note->x() > control("btnHelp")->geometry().right());
        const QWidget* resize = control("chkEnableResizing");
        QVERIFY(resize->sizeHint().width() <= resize->width());
    }

    // Each tab shows its own picture and its pressed picture, once the
    // window is shown; a missing file leaves that picture empty.
    void tabPicturesComeFromTheirFiles() {
        // The words the files' names begin with, in strip order.
        const char* const words[] = {"general",  "config",      "font",    "sounds",
                                     "position", "development", "windows", "about"};
        // Each tab gets a 60 x 60 plain picture and a black pressed picture. Index 3 (sounds) gets
        // no pressed file, to check the missing-file case.
        for (int i = 0; i < PreferencesWindow::kTabCount; ++i) {
            const std::string stem = "Resources/images/" + std::string(words[i]) + "-icon-dark-600";
            QImage picture(60, 60, QImage::Format_RGB32);
            // Green stays at 100 for every tab while red varies with the index, so one green check
            // covers every picture.
            picture.fill(QColor(10 * i, 100, 200));
            QVERIFY(picture.save(QString::fromStdString(s->program.file(stem + ".jpg"))));
            picture.fill(Qt::black);
            if (i != 3)
                QVERIFY(
                    picture.save(QString::fromStdString(s->program.file(stem + "-clicked.jpg"))));
        }
        // The session starts only after the files exist, so the window finds them when it first
        // shows.
        s->start("lastSelectedTab=general\n");
        // Loaded hidden, the window holds no picture: they are decoded when
        // it is first shown.
        for (int i = 0; i < PreferencesWindow::kTabCount; ++i)
            QVERIFY(window().tabButton(i)->icon()->pixmap().isNull());
        window().showWindow();
        for (int i = 0; i < PreferencesWindow::kTabCount; ++i) {
            const TabButton* tab = window().tabButton(i);
            const QImage icon = tab->icon()->pixmap().toImage();
            QVERIFY(!icon.isNull());
            // JPEG compression shifts channels slightly, so green is allowed to be off by up to 4.
            QVERIFY(qAbs(icon.pixelColor(30, 30).green() - 100) <= 4); // JPEG
            // Only the tab whose pressed file was never written has an empty pressed picture.
            QCOMPARE(tab->pressedIcon()->pixmap().isNull(), i == 3);
        }
    }

    // After Cancel unloads the window, showing it again re-selects the remembered tab and writes
    // its key back. The row then sits at the Sounds row top, 3265 twips.
    void reopeningWritesTheLastTabAgain() {
        s->start("lastSelectedTab=sounds\n");
        window().showWindow();
        click("btnCancel");
        store().removeFromFile(&q::SettingsValues::lastSelectedTab);
        window().showWindow();
        QCOMPARE(s->inFile("lastSelectedTab"), std::string("sounds"));
        QVERIFY(control("fraSounds")->isVisible());
        QCOMPARE(control("btnSave")->y(), pixels(3265));
    }

    // Keys match case-sensitively, so "General" selects no tab. The General page shows by default,
    // and the stored value is left as it was.
    void unknownLastTabLeavesGeneralUnwritten() {
        s->start("lastSelectedTab=General\n");
        window().showWindow();
        QVERIFY(control("fraGeneral")->isVisible());
        QVERIFY(window().tabButton(0)->isSelected());
        for (int i = 1; i < PreferencesWindow::kTabCount; ++i) {
            QVERIFY(!window().page(i)->isVisible());
            QVERIFY(!window().tabButton(i)->isSelected());
        }
        QCOMPARE(s->inFile("lastSelectedTab"), std::string("General"));
        QCOMPARE(control("btnSave")->y(), pixels(4722));
    }

    // 3000 and 1500 twips open the window at 200, 100 px. A second showWindow on a showing window
    // keeps the moved position, the same page object and Save's disabled state.
    void openingTwiceDoesNothingTheSecondTime() {
        s->start("lastSelectedTab=config\nformXPos=3000\nformYPos=1500\n");
        window().showWindow();
        QCOMPARE(window().pos(), QPoint(200, 100));
        PreferencePage* page = window().page(1);
        window().move(400, 300);
        control<QPushButton>("btnSave")->setEnabled(false);
        window().showWindow();
        QCOMPARE(window().pos(), QPoint(400, 300));
        QCOMPARE(window().page(1), page);
        QVERIFY(!control<QPushButton>("btnSave")->isEnabled());
    }

    // Each row gives the stored position lines, the host widget's left edge in pixels, and the
    // placement rule expected.
    void opensWhereTheSettingsSay_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("hostLeft");
        QTest::addColumn<QString>("rule");
        QTest::newRow("no position: centred") << "" << 100 << "centre";
        QTest::newRow("left 0, widget far right: beside it") << "formXPos=0\nformYPos=600\n"
                                                             << 1700 << "beside";
        QTest::newRow("left 0, room beside the widget: left edge") << "formXPos=0\nformYPos=600\n"
                                                                   << 20 << "edge";
        QTest::newRow("negative: clamped") << "formXPos=-500\nformYPos=-90\n" << 1700 << "clamped";
        // A non-numeric x reads as 0. With the host at 20 px, the window stays at the left edge.
        QTest::newRow("not a number: 0") << "formXPos=abc\nformYPos=600\n" << 20 << "edge";
    }
    void opensWhereTheSettingsSay() {
        QFETCH(QString, lines);
        QFETCH(int, hostLeft);
        QFETCH(QString, rule);
        s->start(lines.toStdString());
        s->host().move(hostLeft, 100);
        window().showWindow();
        const QRect frame = window().frameGeometry();
        if (rule == "centre") {
            // Centred on the 1920 x 1080 screen, within 1 px to allow for odd-size rounding.
            QVERIFY(qAbs(window().x() - (1920 - frame.width()) / 2) <= 1);
            QVERIFY(qAbs(window().y() - (1080 - frame.height()) / 2) <= 1);
            return;
        }
        if (rule == "clamped") {
            QCOMPARE(window().pos(), QPoint(0, 0));
            return;
        }
        // Except for the centred and clamped rules, y is the stored 600 twips, which is 40 px.
        QCOMPARE(window().y(), pixels(600));
        if (rule == "edge") {
            QCOMPARE(window().x(), 0);
        } else {
            // Computed in twips: the host's left minus the frame width minus a 200-twip gap. With
            // the host at 1700 px, left = 25500 - 15 * frame width - 200, then rounded to pixels.
            const int left =
                s->host().x() * kTwipsPerPixel - (frame.width() * kTwipsPerPixel + 200);
            QCOMPARE(window().x(), pixels(left));
            QVERIFY(window().x() + frame.width() < s->host().x());
        }
    }

    // A timer tick stores the window's position in twips: 300, 200 px gives 4500, 3000. Cancel
    // stores it again, so 310, 211 px gives 4650, 3165.
    void positionIsStoredWhileLoadedAndAtUnload() {
        s->start("lastSelectedTab=general\n");
        window().showWindow();
        window().move(300, 200);
        // The tick is called directly rather than waiting out the 10 s interval.
        window().positionTimerTick();
        QCOMPARE(s->inFile("formXPos"), std::string("4500"));
        QCOMPARE(s->inFile("formYPos"), std::string("3000"));
        window().move(310, 211);
        click("btnCancel");
        QCOMPARE(s->inFile("formXPos"), std::string("4650"));
        QCOMPARE(s->inFile("formYPos"), std::string("3165"));
        QVERIFY(!window().positionTimer().isActive());
    }

    void saveWritesTheKeysInOrderFromMemory() {
        s->start("lastSelectedTab=window\nopacity=100\n");
        window().showWindow();
        // Keys no control sets go out as memory holds them.
        store().setInMemory(&q::SettingsValues::maximiseFormX, "123");
        store().setInMemory(&q::SettingsValues::maximiseFormY, "456");
        store().setInMemory(&q::SettingsValues::velmarSelection, "2");
        // Home takes the slider to its minimum, which later reads back as opacity 20.
        QTest::keyClick(control<QSlider>("sliOpacity"), Qt::Key_Home);
        // Deleted since the start, folder and all.
        QVERIFY(QDir(QString::fromStdString(s->config.root() + "/Quorvane")).removeRecursively());

        click("btnSave");

        const QStringList expected{"enableTooltips",
                                   "enableBalloonTooltips",
                                   "showTaskbar",
                                   "gaugeSize",
                                   "scrollWheelDirection",
                                   "gaugeFunctions",
                                   "velmarSelection",
                                   "aspectHidden",
                                   "widgetPosition",
                                   "widgetLandscape",
                                   "widgetPortrait",
                                   "landscapeHoffset",
                                   "landscapeYoffset",
                                   "portraitHoffset",
                                   "portraitYoffset",
                                   "prefsFont",
                                   "prefsFontSize",
                                   "prefsFontItalics",
                                   "prefsFontColour",
                                   "windowLevel",
                                   "preventDragging",
                                   "opacity",
                                   "widgetHidden",
                                   "hidingTime",
                                   "ignoreMouse",
                                   "startup",
                                   "enableSounds",
                                   "lastSelectedTab",
                                   "debug",
                                   "dblClickCommand",
                                   "openFile",
                                   "defaultEditor",
                                   "maximiseFormX",
                                   "maximiseFormY"};
        // The comparison is by list order, so the file must hold exactly these keys in this
        // sequence.
        QCOMPARE(keysInFile(s->config.settingsFile()), expected);
        // Each key's file value must equal the in-memory field its catalogue row points to through
        // a member pointer.
        for (const QString& key : expected) {
            const q::CatalogueRow* row = q::findCatalogueRow(key.toStdString());
            QVERIFY(row);
            QCOMPARE(s->inFile(key.toStdString()), store().values().*row->value);
        }
        QCOMPARE(s->inFile("opacity"), std::string("20"));
        QCOMPARE(s->inFile("maximiseFormY"), std::string("456"));
        QCOMPARE(s->inFile("lastSelectedTab"), std::string("window"));
        // Save disables itself but leaves the window open on the same page.
        QVERIFY(!control<QPushButton>("btnSave")->isEnabled());
        QVERIFY(window().isShowing());
        QVERIFY(control("fraWindow")->isVisible());
    }

    void saveSetsTheAutostartEntry() {
        // startup=1 makes Save register the widget by name, with the quoted path to the program as
        // its command.
        s->start("lastSelectedTab=general\nstartup=1\n");
        window().showWindow();
        click("btnSave");
        const auto& entries = s->doubles.autostart->entries;
        QCOMPARE(entries.size(), size_t(1));
        QCOMPARE(entries.back().first, std::string("QuorvaneWidget"));
        QCOMPARE(entries.back().second, "\"" + s->program.path() + "/quorvane\"");

        // On the box itself: the caption ends well before the control does.
        QCheckBox* startup = control<QCheckBox>("chkGenStartup");
        // Clicking 8 px from the left hits the box, not the empty area past the caption, and
        // clears it. The next Save then registers an empty command and writes startup=0.
        QTest::mouseClick(startup, Qt::LeftButton, {}, QPoint(8, startup->height() / 2));
        click("btnSave");
        QCOMPARE(entries.size(), size_t(2));
        QCOMPARE(entries.back(), std::make_pair(std::string("QuorvaneWidget"), std::string()));
        QCOMPARE(s->inFile("startup"), std::string("0"));
    }

    void saveStopsWhenTheAutostartEntryCannotBeWritten() {
        s->start("lastSelectedTab=window\nopacity=100\n");
        window().showWindow();
        // The failing service is installed only after the window is shown, so only Save meets it.
        platform::services().autostart = std::make_shared<FailingAutostart>();
        QTest::keyClick(control<QSlider>("sliOpacity"), Qt::Key_Home);
        const size_t boxes = s->doubles.messageBox->shown.size();
        click("btnSave");
        QCOMPARE(s->doubles.messageBox->shown.size(), boxes + 1);
        QCOMPARE(lastBox()->text, std::string("Error 75 (Path/File access error) in procedure "
                                              "btnSave_Click of Form velmarPrefs"));
        // The file still holds 100 and Save stays enabled, so the failed Save did not write the
        // changed opacity.
        QCOMPARE(s->inFile("opacity"), std::string("100"));
        QVERIFY(control<QPushButton>("btnSave")->isEnabled());
    }

    // The slider applies opacity at once to the picture (0.2) and to memory ("20"). Cancel does
    // not write the file, yet reopening shows 20 because the controls load from memory.
    void closeKeepsWhatTheImmediateControlsDid() {
        s->start("lastSelectedTab=window\nopacity=100\n");
        window().showWindow();
        QTest::keyClick(control<QSlider>("sliOpacity"), Qt::Key_Home);
        click("btnCancel");
        QCOMPARE(s->picture().opacity(), 0.2);
        QCOMPARE(store().values().opacity, std::string("20"));
        QCOMPARE(s->inFile("opacity"), std::string("100"));
        window().showWindow();
        QCOMPARE(control<QSlider>("sliOpacity")->value(), 20);
    }

    void help_data() {
        QTest::addColumn<bool>("present");
        QTest::newRow("help file present") << true;
        QTest::newRow("help file missing") << false;
    }
    // With the help file present, the shell opens it with the program folder as working folder and
    // no box appears. Without it, no shell call is made and one OK box shows kHelpMissing.
    void help() {
        QFETCH(bool, present);
        // The file is removed before the session starts, so the window never sees it.
        if (!present)
            s->program.remove("help/Help.chm");
        s->start("lastSelectedTab=general\n");
        window().showWindow();
        const size_t boxes = s->doubles.messageBox->shown.size();
        click("btnHelp");
        const auto& calls = s->doubles.shell->calls;
        if (present) {
            QCOMPARE(calls.size(), size_t(1));
            QCOMPARE(calls[0].target, s->program.file("help/Help.chm"));
            QCOMPARE(calls[0].workingFolder, s->program.path());
            QCOMPARE(s->doubles.messageBox->shown.size(), boxes);
        } else {
            QVERIFY(calls.empty());
            QCOMPARE(s->doubles.messageBox->shown.size(), boxes + 1);
            QCOMPARE(lastBox()->text, std::string(kHelpMissing));
            QCOMPARE(lastBox()->buttons, platform::Buttons::Ok);
        }
        QVERIFY(window().isShowing());
    }
};

QTEST_MAIN(tst_prefs_window)
#include "tst_prefs_window.moc"
