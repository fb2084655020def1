// The Position and Development pages of the preferences window, built over a
// running widget, and the file helpers behind them: the open-file dialog's
// starting folder and the text-file loader of the About page.
#include "core/Errors.h"
#include "placement/ScreenPlacement.h"
#include "platform/Links.h"
#include "platform/qt/QtFileDialog.h"
#include "prefs/FileTarget.h"
#include "prefs/PreferenceContext.h"
#include "prefs/TextFileLoader.h"
#include "prefs/pages/DevelopmentPage.h"
#include "prefs/pages/PositionPage.h"
#include "settings/SettingsStore.h"
#include "tests/support/pagefit.h"
#include "tests/support/session.h"
#include "widget/HideTimer.h"
#include "widget/HostWindow.h"
#include "widget/PictureWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

using PageMaker = std::function<PreferencePage*(PreferenceContext&)>;

// Returns a factory that builds the given page type on a context, so one data-driven test body can
// build either page; callers hand the raw pointer straight to `page`, which then owns it.
template <class Page> PageMaker maker() {
    return [](PreferenceContext& context) { return new Page(context); };
}

// Page sizes kept in the unit that the context's pixelsX and pixelsY convert from; both pages
// share the width, and each height is used by open and by controlsFitTheirPage so the two sizing
// paths agree.
constexpr int kPageWidthTwips = 8430;
constexpr int kPositionHeightTwips = 7440;
constexpr int kDevelopmentHeightTwips = 6663;

// Compared character for character with the text the message box records, so any change to its
// spacing or dash fails pickingAFile.
const char* const kCreateQuestion = "The file doesn't currently exist, do you want me to create "
                                    "the chosen file,    -  are you sure?";

// An unopenable file reads as an empty string, the same as an empty file; pickingAFile only reads
// a path it has just written, so the two cases never mix there.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// QVERIFY returns from this helper on failure, so the failure is recorded but the calling test
// goes on. Truncate replaces text left by an earlier row in the shared folder.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// Registering the std::function type lets QTest::addColumn and QFETCH carry page factories through
// data rows.
Q_DECLARE_METATYPE(PageMaker)

class tst_prefs_pages_b : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::Session> s;
    // Built by start from the running application. cleanup releases page before context because
    // each page is constructed on it.
    std::unique_ptr<PreferenceContext> context;
    std::unique_ptr<PreferencePage> page;
    // One folder shared by every test and row, which is why tests remove their file before writing
    // it.
    QTemporaryDir files;

    SettingsStore& store() { return s->app().store(); }
    PictureWidget& picture() { return s->picture(); }

    // Starts the session with optional settings text, lines of "key=value" joined by newlines,
    // then gathers the application's store, placement, host window and hide timer into the context
    // that pages are built on. Call it before open or a factory.
    void start(const std::string& lines = {}) {
        Application& app = s->start(lines);
        context = std::make_unique<PreferenceContext>(
            PreferenceContext{app.store(), app.placement(), *app.hostWindow(), app.hideTimer()});
    }

    // The screen turned to width × height, and the widget placed for it.
    void playScreen(int width, int height) {
        // The new size source makes measure see the given size instead of the real screen; measure
        // runs first so placeForOrientation places the widget for that size. For example, 1080 by
        // 1920 is the portrait case in the tests below.
        ScreenPlacement& placement = s->app().placement();
        placement.setSizeSource([=]() -> std::optional<ScreenSize> {
            return ScreenSize{width, height};
        });
        placement.measure();
        placement.placeForOrientation();
    }

    // The page as the window shows it: built, its lists filled, on screen.
    template <class Page> Page& open(int heightTwips) {
        // Handing the page to `page` first destroys any earlier page, so a second open in one test
        // replaces the first and control then searches only the new one. fillLists runs before
        // sizing; loading from settings is left to each test.
        auto* built = new Page(*context);
        page.reset(built);
        built->fillLists();
        // The stored sizes are converted through the context, so the page gets the same pixel size
        // whatever the screen's conversion.
        built->resize(context->pixelsX(kPageWidthTwips), context->pixelsY(heightTwips));
        built->show();
        return *built;
    }
    // Position and Development each open at their own height over the shared width.
    PositionPage& openPosition() { return open<PositionPage>(kPositionHeightTwips); }
    DevelopmentPage& openDevelopment() { return open<DevelopmentPage>(kDevelopmentHeightTwips); }

    // qFatal ends the whole run rather than one test, naming the control, so a renamed control
    // cannot pass silently through a null reference.
    template <class Control> Control& control(const char* name) {
        auto* found = page->findChild<Control*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return *found;
    }
    // Shorthands for the two control kinds most tests read.
    QComboBox& list(const char* name) { return control<QComboBox>(name); }
    QLineEdit& box(const char* name) { return control<QLineEdit>(name); }

    // A click on the box's indicator, where a user ticks it.
    void click(QCheckBox& box) {
        // Clicks inside the indicator, half its width plus one pixel from the left, at mid-height;
        // an indicator 16 pixels wide gives a click at x = 9.
        const int indicator = box.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box);
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(indicator / 2 + 1, box.height() / 2));
    }

    // Chooses a list's item with the keyboard, as a user steps through it.
    void choose(QComboBox& list, int position) {
        // Focus comes first so the key clicks reach the list; stepping with Down and Up changes
        // the index the way a user's keys do. The final comparison confirms the list landed on the
        // wanted item.
        list.setFocus();
        while (list.currentIndex() < position)
            QTest::keyClick(&list, Qt::Key_Down);
        while (list.currentIndex() > position)
            QTest::keyClick(&list, Qt::Key_Up);
        QCOMPARE(list.currentIndex(), position);
    }

    // The error boxes shown so far.
    std::vector<std::string> errorTexts() const {
        // rfind from position 0 tests only the start of the text, so only texts beginning "Error "
        // are kept and questions such as the create question are left out.
        std::vector<std::string> texts;
        for (const auto& shown : s->doubles.messageBox->shown)
            if (shown.text.rfind("Error ", 0) == 0)
                texts.push_back(shown.text);
        return texts;
    }

private slots:
    // Every file test writes into this folder, so the run stops at once if it could not be made.
    void initTestCase() { QVERIFY(files.isValid()); }
    // A fresh session for each test function and data row, so settings and recorded calls never
    // carry over.
    void init() { s = std::make_unique<testing::Session>(); }
    // Released in reverse order of building: the page, then the context it was built on, then the
    // session behind both.
    void cleanup() {
        page.reset();
        context.reset();
        s.reset();
    }

    // Each row names a page, one of its lists and the items expected in order; onOff is shared by
    // the three Position lists that offer the same pair.
    void listsHoldTheirItemsInOrder_data() {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        const QStringList onOff{"disabled", "enabled"};
        QTest::newRow("aspect") << maker<PositionPage>() << "cmbAspectHidden"
                                << QStringList{"none", "portrait", "landscape"};
        QTest::newRow("by percent") << maker<PositionPage>() << "cmbWidgetPosition" << onOff;
        QTest::newRow("landscape lock") << maker<PositionPage>() << "cmbWidgetLandscape" << onOff;
        QTest::newRow("portrait lock") << maker<PositionPage>() << "cmbWidgetPortrait" << onOff;
        QTest::newRow("debug") << maker<DevelopmentPage>() << "cmbDebug"
                               << QStringList{"Debug OFF", "Debug ON"};
    }
    void listsHoldTheirItemsInOrder() {
        QFETCH(PageMaker, make);
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        start();
        // The page is built and filled but never shown or loaded, so only the items and the unset
        // index are seen.
        page.reset(make(*context));
        page->fillLists();
        auto* found = page->findChild<QComboBox*>(name);
        QVERIFY(found);
        QStringList shown;
        for (int i = 0; i < found->count(); ++i)
            shown << found->itemText(i);
        QCOMPARE(shown, items);
        // Nothing chosen before loading, so loading raises the handler.
        QCOMPARE(found->currentIndex(), -1);
    }

    // openDevelopment replaces the Position page, so the second half's lookups search only the
    // Development page.
    void captionsAreThePagesOwn() {
        start();
        openPosition();
        QCOMPARE(page->objectName(), QString("fraPosition"));
        QCOMPARE(page->title(), QString("Position"));
        QCOMPARE(page->inner()->objectName(), QString("fraPositionInner"));
        QCOMPARE(control<QCheckBox>("chkPreventDragging").text(),
                 QString("Widget Position Locked. *"));
        openDevelopment();
        QCOMPARE(page->objectName(), QString("fraDevelopment"));
        QCOMPARE(page->title(), QString("Development"));
        QCOMPARE(control<QToolButton>("btnOpenFile").text(), QString("..."));
        QCOMPARE(control<QToolButton>("btnDefaultEditor").text(), QString("..."));
        QCOMPARE(control<QLabel>("lblDebug7").text(), QString("Default Editor :"));
    }

    // Loading sets every list from nothing chosen, so Save is possible even
    // when the user changes nothing.
    void loadingCountsAsAChange_data() {
        QTest::addColumn<PageMaker>("make");
        QTest::newRow("Position") << maker<PositionPage>();
        QTest::newRow("Development") << maker<DevelopmentPage>();
    }
    // The spy is attached after fillLists, so only signals raised by loading are counted.
    void loadingCountsAsAChange() {
        QFETCH(PageMaker, make);
        start();
        page.reset(make(*context));
        page->fillLists();
        // Any emission passes; the test does not count how many lists raise it.
        QSignalSpy changed(page.get(), &PreferencePage::changed);
        page->loadFromSettings();
        QVERIFY(!changed.isEmpty());
    }

    // Placing by percent excludes the locks: loaded "enabled", the lock lists
    // and offsets are disabled, yet the lists show their own settings.
    void widgetPositionLocksTheListsAfterLoad_data() {
        QTest::addColumn<QByteArray>("widgetPosition");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("by percent") << QByteArray("1") << false;
        QTest::newRow("not by percent") << QByteArray("0") << true;
    }
    // Both lock lists are loaded as 1 in every row, so their text is "enabled" whether or not they
    // end up disabled.
    void widgetPositionLocksTheListsAfterLoad() {
        QFETCH(QByteArray, widgetPosition);
        QFETCH(bool, enabled);
        start("widgetPosition=" + widgetPosition.toStdString() +
              "\nwidgetLandscape=1\nwidgetPortrait=1\nlandscapeHoffset=11\n"
              "landscapeYoffset=12\nportraitHoffset=13\nportraitYoffset=14\n");
        // Opening and loading in one chain: the page must be on screen before loading for the
        // enabled states to be checked as a user sees them.
        openPosition().loadFromSettings();
        QCOMPARE(list("cmbWidgetLandscape").currentText(), QString("enabled"));
        QCOMPARE(list("cmbWidgetPortrait").currentText(), QString("enabled"));
        QCOMPARE(box("txtLandscapeHoffset").text(), QString("11"));
        QCOMPARE(box("txtPortraitYoffset").text(), QString("14"));
        for (const char* name : {"cmbWidgetLandscape", "cmbWidgetPortrait"})
            QCOMPARE(list(name).isEnabled(), enabled);
        // All four offset boxes are checked for their enabled state, though only two are checked
        // for text.
        for (const char* name : {"txtLandscapeHoffset", "txtLandscapeVoffset", "txtPortraitHoffset",
                                 "txtPortraitYoffset"})
            QCOMPARE(box(name).isEnabled(), enabled);
    }

    // The user's choice: "enabled" resets both locks to "disabled" and
    // disables them with the offsets; "disabled" gives them back.
    void choosingByPercentResetsTheLocks() {
        // Both locks start enabled so the reset to "disabled" is visible; index 1 of
        // cmbWidgetPosition is "enabled", per the list's items above.
        start("widgetLandscape=1\nwidgetPortrait=1\n");
        openPosition().loadFromSettings();
        QSignalSpy changed(page.get(), &PreferencePage::changed);
        choose(list("cmbWidgetPosition"), 1);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(list("cmbWidgetLandscape").currentText(), QString("disabled"));
        QCOMPARE(list("cmbWidgetPortrait").currentText(), QString("disabled"));
        QVERIFY(!list("cmbWidgetLandscape").isEnabled());
        QVERIFY(!box("txtPortraitHoffset").isEnabled());
        // Index 0, "disabled", gives the locks and offsets back but leaves the lists at the
        // "disabled" they were reset to.
        choose(list("cmbWidgetPosition"), 0);
        QVERIFY(list("cmbWidgetPortrait").isEnabled());
        QVERIFY(box("txtPortraitHoffset").isEnabled());
        // The lists' settings wait for Save.
        QCOMPARE(store().values().widgetLandscape, std::string("1"));
    }

    // The aspect list hides the widget in the orientation chosen, at once;
    // aspectHidden itself waits for Save.
    void aspectHidesByOrientation_data() {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("portrait in portrait") << true << 1 << true;
        QTest::newRow("landscape in portrait") << true << 2 << false;
        QTest::newRow("landscape in landscape") << false << 2 << true;
        QTest::newRow("portrait in landscape") << false << 1 << false;
    }
    // Choice 1 is "portrait" and 2 is "landscape" in the aspect list, so each row pairs a screen
    // shape with a choice that does or does not match it.
    void aspectHidesByOrientation() {
        QFETCH(bool, portrait);
        QFETCH(int, choice);
        QFETCH(bool, hidden);
        start();
        portrait ? playScreen(1080, 1920) : playScreen(1920, 1080);
        openPosition().loadFromSettings();
        QVERIFY(!picture().isPictureHidden());
        choose(list("cmbAspectHidden"), choice);
        QCOMPARE(picture().isPictureHidden(), hidden);
        // The stored value stays "0" whatever is chosen, since the choice only reaches the store
        // on Save.
        QCOMPARE(store().values().aspectHidden, std::string("0"));
    }

    // "none" shows the widget again, even while a hide from the menu runs.
    void aspectNoneShowsTheWidgetDuringAMenuHide() {
        // aspectHidden=1 hides the widget on a portrait screen at load; starting the hide timer
        // keeps it hidden, and choosing "none" must still show it.
        start("aspectHidden=1\n");
        playScreen(1080, 1920);
        openPosition().loadFromSettings();
        QVERIFY(picture().isPictureHidden());
        s->app().hideTimer().start();
        QVERIFY(picture().isPictureHidden());
        choose(list("cmbAspectHidden"), 0);
        QVERIFY(!picture().isPictureHidden());
    }

    // Ticking the lock puts the widget window's position into the current
    // orientation's boxes; unticking empties them, typed values included.
    void lockingFillsTheCurrentOrientationsBoxes_data() {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("otherLeft");
        QTest::newRow("portrait") << true << "txtPortraitHoffset"
                                  << "txtPortraitYoffset"
                                  << "txtLandscapeHoffset";
        QTest::newRow("landscape") << false << "txtLandscapeHoffset"
                                   << "txtLandscapeVoffset"
                                   << "txtPortraitHoffset";
    }
    void lockingFillsTheCurrentOrientationsBoxes() {
        QFETCH(bool, portrait);
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(QString, otherLeft);
        // Stored offsets 5 and 6 give the other orientation's left box a text, so the test can see
        // that ticking leaves it alone.
        start("landscapeHoffset=5\nportraitHoffset=6\n");
        portrait ? playScreen(1080, 1920) : playScreen(1920, 1080);
        // The host window's position, 140 and 230, is what ticking is expected to copy into the
        // boxes.
        s->host().move(140, 230);
        openPosition().loadFromSettings();
        auto& leftBox = *page->findChild<QLineEdit*>(left);
        auto& topBox = *page->findChild<QLineEdit*>(top);
        auto& otherBox = *page->findChild<QLineEdit*>(otherLeft);
        const QString otherBefore = otherBox.text();
        QCheckBox& lock = control<QCheckBox>("chkPreventDragging");

        // Unlike the lists, the lock acts at once: the widget is locked and preventDragging is set
        // in memory on the first click.
        click(lock);
        QVERIFY(lock.isChecked());
        QCOMPARE(leftBox.text(), QString("140"));
        QCOMPARE(topBox.text(), QString("230"));
        QCOMPARE(otherBox.text(), otherBefore);
        QVERIFY(picture().isLocked());
        QCOMPARE(store().values().preventDragging, std::string("1"));

        // Typing 999 first shows that unticking empties the box even after the user edits it.
        leftBox.clear();
        QTest::keyClicks(&leftBox, "999");
        click(lock);
        QVERIFY(!lock.isChecked());
        QCOMPARE(leftBox.text(), QString());
        QCOMPARE(topBox.text(), QString());
        QVERIFY(!picture().isLocked());
        QCOMPARE(store().values().preventDragging, std::string("0"));
        // An empty value read from the file shows the untick reached memory only, not the settings
        // file.
        QCOMPARE(s->inFile("preventDragging"), std::string());
    }

    // Loaded locked, the widget is locked, its boxes take its position, and
    // they tell where it was last sampled.
    void loadingLockedTakesThePosition() {
        // The stored offsets 6 and 7 differ from the host position 150 and 260, so the boxes are
        // seen to take the window's position rather than the settings; the maximiseForm values
        // feed the tooltips.
        start("preventDragging=1\nportraitHoffset=6\nportraitYoffset=7\nmaximiseFormX=321\n"
              "maximiseFormY=654\n");
        playScreen(1080, 1920);
        s->host().move(150, 260);
        // Unlocked before opening, so the lock seen afterwards can only come from loading.
        picture().setLocked(false);
        openPosition().loadFromSettings();
        QVERIFY(picture().isLocked());
        QCOMPARE(box("txtPortraitHoffset").text(), QString("150"));
        QCOMPARE(box("txtPortraitYoffset").text(), QString("260"));
        QCOMPARE(box("txtPortraitHoffset").toolTip(),
                 QString("Last Sampled Form X Horizontal Position : 321px"));
        QCOMPARE(box("txtPortraitYoffset").toolTip(),
                 QString("Last Sampled Form Y Vertical Position : 654px"));
        // On a portrait screen only the portrait boxes get tooltips; the landscape box's stays
        // empty.
        QCOMPARE(box("txtLandscapeHoffset").toolTip(), QString());
    }

    // Debug OFF: the editor box is disabled with its label, button and note,
    // yet shows defaultEditor, which loads after the list.
    void debugOffAtLoadShowsTheStoredEditor_data() {
        QTest::addColumn<QByteArray>("debug");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Debug OFF") << QByteArray("0") << false;
        QTest::newRow("Debug ON") << QByteArray("1") << true;
    }
    void debugOffAtLoadShowsTheStoredEditor() {
        QFETCH(QByteArray, debug);
        QFETCH(bool, enabled);
        // The stored editor path is the same in both rows, so only the enabled states differ.
        start("debug=" + debug.toStdString() + "\ndefaultEditor=/home/me/src/CMakeLists.txt\n");
        openDevelopment().loadFromSettings();
        QCOMPARE(box("txtDefaultEditor").text(), QString("/home/me/src/CMakeLists.txt"));
        QCOMPARE(box("txtDefaultEditor").isEnabled(), enabled);
        QCOMPARE(control<QLabel>("lblDebug7").isEnabled(), enabled);
        QCOMPARE(control<QLabel>("lblDebug9").isEnabled(), enabled);
        QCOMPARE(control<QToolButton>("btnDefaultEditor").isEnabled(), enabled);
    }

    // Turning Debug ON keeps the stored path; turning it OFF again replaces the box's text with
    // the example path and disables the button.
    void debugOnThenOffShowsTheExamplePath() {
        start("debug=0\ndefaultEditor=/home/me/src/CMakeLists.txt\n");
        openDevelopment().loadFromSettings();
        QLineEdit& editor = box("txtDefaultEditor");
        choose(list("cmbDebug"), 1);
        QVERIFY(editor.isEnabled());
        QCOMPARE(editor.text(), QString("/home/me/src/CMakeLists.txt"));
        choose(list("cmbDebug"), 0);
        QVERIFY(!editor.isEnabled());
        QCOMPARE(editor.text(), QString(DevelopmentPage::kExampleEditorPath));
        QVERIFY(!control<QToolButton>("btnDefaultEditor").isEnabled());
    }

    // The "..." buttons: the chosen path goes into the box; a path that does
    // not exist is created empty only after a Yes.
    void pickingAFile_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("yes");
        QTest::newRow("open file, new, No") << "btnOpenFile"
                                            << "txtOpenFile" << false << false;
        QTest::newRow("open file, new, Yes") << "btnOpenFile"
                                             << "txtOpenFile" << false << true;
        QTest::newRow("open file, existing") << "btnOpenFile"
                                             << "txtOpenFile" << true << false;
        QTest::newRow("editor, new, No") << "btnDefaultEditor"
                                         << "txtDefaultEditor" << false << false;
        QTest::newRow("editor, new, Yes") << "btnDefaultEditor"
                                          << "txtDefaultEditor" << false << true;
    }
    // Each row queues exactly one dialog answer, the path, and one Yes or No for the create
    // question; an existing file must never trigger the question.
    void pickingAFile() {
        QFETCH(QString, button);
        QFETCH(QString, target);
        QFETCH(bool, exists);
        QFETCH(bool, yes);
        start("debug=1\n");
        openDevelopment().loadFromSettings();
        // The file is named after the row's tag, for example "open file, new, No.txt", so rows in
        // the shared folder never collide.
        const QString path = files.filePath(QString(QTest::currentDataTag()) + ".txt");
        QFile::remove(path);
        if (exists)
            writeFile(path, "kept");
        s->doubles.fileDialog->answers.push_back(path.toStdString());
        s->doubles.messageBox->answers.push_back(yes ? platform::Answer::Yes
                                                     : platform::Answer::No);

        QTest::mouseClick(page->findChild<QToolButton*>(button), Qt::LeftButton);

        // The box takes the chosen path in every row, even when the user answers No to creating
        // it.
        QCOMPARE(page->findChild<QLineEdit*>(target)->text(), path);
        const auto& shown = s->doubles.messageBox->shown;
        if (exists) {
            QVERIFY(shown.empty());
            QCOMPARE(readAll(path), QString("kept"));
            return;
        }
        // A new path gives exactly one question, with Yes and No buttons and no icon; the file
        // then exists, at size 0, only after Yes.
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].text, std::string(kCreateQuestion));
        QCOMPARE(shown[0].buttons, platform::Buttons::YesNo);
        QCOMPARE(shown[0].icon, platform::Icon::None);
        QCOMPARE(QFileInfo::exists(path), yes);
        if (yes)
            QCOMPARE(QFileInfo(path).size(), qint64(0));
    }

    // The dialog as the buttons open it; a cancel leaves the box alone.
    void cancellingLeavesTheBox() {
        // No dialog answer is queued, so the dialog returns nothing, as on a cancel; the box keeps
        // its loaded "notes.txt" and no change is signalled.
        start("openFile=notes.txt\n");
        openDevelopment().loadFromSettings();
        QSignalSpy changed(page.get(), &PreferencePage::changed);
        QTest::mouseClick(&control<QToolButton>("btnOpenFile"), Qt::LeftButton);
        QCOMPARE(box("txtOpenFile").text(), QString("notes.txt"));
        QVERIFY(changed.isEmpty());
        QVERIFY(s->doubles.messageBox->shown.empty());
        const auto& calls = s->doubles.fileDialog->calls;
        QCOMPARE(calls.size(), std::size_t(1));
        QCOMPARE(calls[0].title, std::string("Select a File Target"));
        QCOMPARE(calls[0].filters,
                 (std::vector<std::string>{"Text Files (*.txt)", "All Files (*)"}));
        // Filter index 1 is "All Files (*)", the second entry of the list just checked.
        QCOMPARE(calls[0].selectedFilter, 1);
    }

    // A file that cannot be created is reported; the box keeps the path.
    void aFileThatCannotBeCreatedIsReported() {
        // The folder in the path does not exist, so creating the file after Yes fails; the error
        // is recorded as a message box text and the box still holds the path.
        start();
        openDevelopment().loadFromSettings();
        const std::string path = files.filePath("missing-folder/new.txt").toStdString();
        s->doubles.fileDialog->answers.push_back(path);
        s->doubles.messageBox->answers.push_back(platform::Answer::Yes);
        QTest::mouseClick(&control<QToolButton>("btnOpenFile"), Qt::LeftButton);
        QCOMPARE(box("txtOpenFile").text().toStdString(), path);
        QCOMPARE(errorTexts(), std::vector<std::string>{"Error 76 (Path not found) in procedure "
                                                        "btnOpenFile_Click of Form velmarPrefs"});
    }

    // Where the dialog starts for the path the box holds.
    void dialogStartFolder_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("expected"); // "<program>": the program's folder
        const QString folder = files.path();
        QTest::newRow("empty: the desktop's choice") << ""
                                                     << "";
        QTest::newRow("existing file: its folder") << folder + "/start.txt" << folder;
        QTest::newRow("existing folder: itself") << folder << folder;
        QTest::newRow("nothing there: the program's folder") << folder + "/nowhere/x.txt"
                                                             << "<program>";
    }
    // selectFileTarget is called without starting the application. start.txt is written in every
    // row so the existing-file row finds it.
    void dialogStartFolder() {
        QFETCH(QString, current);
        QFETCH(QString, expected);
        writeFile(files.filePath("start.txt"), "x");
        if (expected == "<program>")
            expected = QString::fromStdString(s->program.path());
        s->doubles.fileDialog->answers.push_back("/chosen/file.txt");
        // The first call consumes the one queued answer, so the second call below returns nothing,
        // as on a cancel.
        QCOMPARE(selectFileTarget(current.toStdString()), std::string("/chosen/file.txt"));
        QCOMPARE(QString::fromStdString(s->doubles.fileDialog->calls.at(0).startFolder), expected);
        // Cancelled: nothing chosen.
        QCOMPARE(selectFileTarget(current.toStdString()), std::string());
    }

    // The desktop's dialog as the service opens it: title, folder, filters
    // with "All Files" selected; a name that does not exist yet is accepted,
    // a cancel gives nothing.
    void realDialogAsksAndAnswers_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("a new name typed") << true;
        QTest::newRow("cancelled") << false;
    }
    // askOpenFile blocks inside the dialog's own event loop, so a 10 ms timer polls for the modal
    // dialog and runs within that loop; it stops itself first so it records and answers only once.
    void realDialogAsksAndAnswers() {
        QFETCH(bool, accept);
        const QString folder = files.path();
        const QString typed = folder + "/not-yet.txt";
        QFile::remove(typed);
        QString title, selectedFilter, shownFolder;
        QStringList filters;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            selectedFilter = dialog->selectedNameFilter();
            shownFolder = dialog->directory().absolutePath();
            // As a user answers it: the name typed and Enter, or Escape.
            if (accept) {
                // "fileNameEdit" is the object name of the name box in Qt's own dialog; without it
                // the dialog is rejected first so the blocking call can return before the failure.
                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                if (!name) {
                    dialog->reject();
                    QFAIL("the dialog has no box for the file's name");
                }
                QTest::keyClicks(name, "not-yet.txt");
                QTest::keyClick(name, Qt::Key_Return);
            } else {
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        });
        // The timer must be running before askOpenFile, since nothing after that call runs until
        // the dialog closes.
        poll.start(10);
        platform::QtFileDialog real;
        const std::string chosen = real.askOpenFile("Select a File Target", folder.toStdString(),
                                                    {"Text Files (*.txt)", "All Files (*)"}, 1);
        QCOMPARE(title, QString("Select a File Target"));
        QCOMPARE(filters, (QStringList{"Text Files (*.txt)", "All Files (*)"}));
        QCOMPARE(selectedFilter, QString("All Files (*)"));
        QCOMPARE(shownFolder, QDir(folder).absolutePath());
        QCOMPARE(QString::fromStdString(chosen), accept ? typed : QString());
        // Accepting a new name must not create the file; only the pages' Yes does that.
        QVERIFY(!QFileInfo::exists(typed));
    }

    // The About page's loader: replace or append; a missing file changes
    // nothing, an empty one empties the box when replacing.
    void loadingATextFile_data() {
        QTest::addColumn<QByteArray>("content"); // "<missing>": no file
        QTest::addColumn<bool>("append");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing file") << QByteArray("<missing>") << false << "before";
        QTest::newRow("replace") << QByteArray("line one\nline two") << false
                                 << "line one\nline two";
        QTest::newRow("append") << QByteArray(" and after") << true << "before and after";
        QTest::newRow("empty file, replace") << QByteArray() << false << "";
        QTest::newRow("empty file, append") << QByteArray() << true << "before";
        // A row of multi-byte UTF-8 bytes, expected decoded as UTF-8.
        QTest::newRow("utf-8") << QByteArray("Gr\xC3\xBC\xC3\x9F") << false
                               << QString::fromUtf8("Gr\xC3\xBC\xC3\x9F");
    }
    // "<missing>" is a marker that writes no file. The box starts as "before", so the missing and
    // append rows show the old text kept: "before" plus " and after" gives "before and after".
    void loadingATextFile() {
        QFETCH(QByteArray, content);
        QFETCH(bool, append);
        QFETCH(QString, expected);
        const QString path = files.filePath("about.txt");
        QFile::remove(path);
        if (content != "<missing>")
            writeFile(path, content);
        QPlainTextEdit box;
        box.setPlainText("before");
        loadTextFileInto(path.toStdString(), box, append);
        QCOMPARE(box.toPlainText(), expected);
    }

    // The link: a double-click asks first, and opens the repository on Yes.
    void linkOpensTheRepositoryAfterAYes_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    // One answer is queued; the double-click must show exactly one question, with the exclamation
    // icon, and the shell is called once on Yes and never on No.
    void linkOpensTheRepositoryAfterAYes() {
        QFETCH(bool, yes);
        start();
        openDevelopment();
        s->doubles.messageBox->answers.push_back(yes ? platform::Answer::Yes
                                                     : platform::Answer::No);
        QTest::mouseDClick(&control<QLabel>("lblGitHub"), Qt::LeftButton);
        const auto& shown = s->doubles.messageBox->shown;
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].text, std::string(links::repository.confirmation));
        QCOMPARE(shown[0].icon, platform::Icon::Exclamation);
        const auto& calls = s->doubles.shell->calls;
        QCOMPARE(calls.size(), std::size_t(yes ? 1 : 0));
        if (yes)
            QCOMPARE(calls[0].target, std::string(links::repository.address));
    }

    // The link takes the highlight colour under the mouse, and the button
    // text colour back when the mouse moves on over the frame around it.
    void linkColourFollowsTheMouse() {
        // Waits until the window is exposed, since mouse moves need a mapped window to reach the
        // controls.
        start();
        openDevelopment();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QLabel& link = control<QLabel>("lblGitHub");
        QWidget& frame = control<QWidget>("fraDefaultEditor");
        const QColor highlight = page->palette().color(QPalette::Highlight);
        const QColor buttonText = page->palette().color(QPalette::ButtonText);
        // The two colours must differ, and the link must not already show the highlight, or the
        // colour checks below would prove nothing.
        QVERIFY(highlight != buttonText);
        QVERIFY(link.palette().color(QPalette::WindowText) != highlight);
        // Through the page's window, which finds the control under the mouse.
        QWindow* window = page->windowHandle();
        // QTRY_COMPARE below polls, because the colour changes only once the move event has been
        // handled.
        QTest::mouseMove(window, link.mapTo(page.get(), link.rect().center()));
        QTRY_COMPARE(link.palette().color(QPalette::WindowText), highlight);
        // Two pixels above the link's top, horizontally centred: outside the link and over no
        // child of the frame, so the mouse lands on the frame itself.
        const QPoint besideLink(link.x() + link.width() / 2, link.y() - 2);
        QVERIFY(!link.geometry().contains(besideLink));
        QCOMPARE(frame.childAt(besideLink), nullptr);
        QTest::mouseMove(window, frame.mapTo(page.get(), besideLink));
        QTRY_COMPARE(link.palette().color(QPalette::WindowText), buttonText);
    }

    // A value a control cannot take stops the load there: the controls after
    // it keep their design values.
    void valueOutsideTheControlStopsLoading_data() {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("untouched");
        QTest::newRow("aspect 3") << maker<PositionPage>() << QByteArray("aspectHidden=3\n")
                                  << "cmbWidgetPosition";
        QTest::newRow("portrait lock -2")
            << maker<PositionPage>() << QByteArray("widgetPortrait=-2\nportraitHoffset=9\n")
            << "txtPortraitHoffset";
        QTest::newRow("debug 2") << maker<DevelopmentPage>()
                                 << QByteArray("debug=2\ndblClickCommand=x\n")
                                 << "txtDblClickCommand";
    }
    // In each row the bad value comes before the named control in loading, so the exception leaves
    // that control unloaded: index -1 for a list, empty text for a box.
    void valueOutsideTheControlStopsLoading() {
        QFETCH(PageMaker, make);
        QFETCH(QByteArray, lines);
        QFETCH(QString, untouched);
        start(lines.toStdString());
        page.reset(make(*context));
        page->fillLists();
        int number = 0;
        try {
            page->loadFromSettings();
        } catch (const q::AppError& e) {
            number = e.number;
        }
        // Every row must end with the error number 380 caught from loading.
        QCOMPARE(number, 380);
        if (auto* later = page->findChild<QComboBox*>(untouched))
            QCOMPARE(later->currentIndex(), -1);
        else
            QCOMPARE(page->findChild<QLineEdit*>(untouched)->text(), QString());
    }

    // preventDragging=3 makes loading throw, and the check box stays unticked.
    void lockCheckBoxTakesOnlyItsNumbers() {
        start("preventDragging=3\n");
        openPosition();
        QVERIFY_THROWS_EXCEPTION(q::AppError, page->loadFromSettings());
        QVERIFY(!control<QCheckBox>("chkPreventDragging").isChecked());
    }

    // Save gathers the controls into memory, as the user left them.
    void gatheringForSave() {
        // No offsets are stored, so the keys typed into the empty boxes are their whole text; the
        // lock is never ticked, so preventDragging gathers as "0".
        start("widgetLandscape=1\ndebug=1\n");
        openPosition().loadFromSettings();
        choose(list("cmbAspectHidden"), 2);
        choose(list("cmbWidgetPortrait"), 1);
        QTest::keyClicks(&box("txtLandscapeHoffset"), "40");
        QTest::keyClicks(&box("txtLandscapeVoffset"), "50");
        QTest::keyClicks(&box("txtPortraitHoffset"), "60");
        QTest::keyClicks(&box("txtPortraitYoffset"), "70");
        // Gathering writes the controls into the in-memory values that store().values() returns.
        page->gatherIntoSettings();
        const q::SettingsValues& v = store().values();
        QCOMPARE(v.aspectHidden, std::string("2"));
        QCOMPARE(v.widgetPosition, std::string("0"));
        QCOMPARE(v.widgetLandscape, std::string("1"));
        QCOMPARE(v.widgetPortrait, std::string("1"));
        QCOMPARE(v.landscapeHoffset, std::string("40"));
        QCOMPARE(v.landscapeYoffset, std::string("50"));
        QCOMPARE(v.portraitHoffset, std::string("60"));
        QCOMPARE(v.portraitYoffset, std::string("70"));
        QCOMPARE(v.preventDragging, std::string("0"));

        // debug=1 from the settings is changed to index 0, Debug OFF, which puts the example path
        // into the editor box before gathering.
        openDevelopment().loadFromSettings();
        choose(list("cmbDebug"), 0);
        QTest::keyClicks(&box("txtDblClickCommand"), "xterm");
        QTest::keyClicks(&box("txtOpenFile"), "notes.txt");
        page->gatherIntoSettings();
        QCOMPARE(v.debug, std::string("0"));
        QCOMPARE(v.dblClickCommand, std::string("xterm"));
        QCOMPARE(v.openFile, std::string("notes.txt"));
        // The box showed the example path when Debug went OFF.
        QCOMPARE(v.defaultEditor, std::string(DevelopmentPage::kExampleEditorPath));
        // Nothing reaches the file before Save.
        QCOMPARE(s->inFile("aspectHidden"), std::string());
        // The file still holds the started value, so gathering alone never writes it.
        QCOMPARE(s->inFile("debug"), std::string("1"));
    }

    // At the classic page sizes every control and note is shown whole.
    void controlsFitTheirPage_data() {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<int>("heightTwips");
        QTest::newRow("Position") << maker<PositionPage>() << kPositionHeightTwips;
        QTest::newRow("Development") << maker<DevelopmentPage>() << kDevelopmentHeightTwips;
    }
    // widgetPosition=1 loads with the locks and offsets disabled; the posted events are sent and
    // the layout activated so geometry is settled before the fit is measured at the same size open
    // uses.
    void controlsFitTheirPage() {
        QFETCH(PageMaker, make);
        QFETCH(int, heightTwips);
        start("widgetPosition=1\n");
        page.reset(make(*context));
        page->fillLists();
        page->loadFromSettings();
        page->resize(context->pixelsX(kPageWidthTwips), context->pixelsY(heightTwips));
        page->show();
        QCoreApplication::sendPostedEvents();
        page->layout()->activate();
        const QString faults = testing::controlsThatDoNotFit(*page);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }
};

// QTEST_MAIN creates the application and runs every private slot in order; the moc include is
// needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(tst_prefs_pages_b)
#include "tst_prefs_pages_b.moc"
