// The right-click menu and the commands behind it, on a running widget with its
// real settings file; sounds, shell calls and message boxes are recorded.
#include "tests/support/session.h"

#include "menu/ContextMenu.h"
#include "menu/HelpWindow.h"
#include "platform/Links.h"
#include "settings/SettingsStore.h"
#include "widget/PictureLibrary.h"
#include "widget/PictureWidget.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing::flushDeletes;
using testing::Session;
using testing::ShellCall;

namespace {

// Looks the item up by its object name and stops the whole test run with qFatal when there is
// none, so a renamed item fails loudly here instead of crashing later on a null action.
QAction* itemOf(const ContextMenu& menu, const QString& name) {
    QAction* action = menu.item(name);
    if (!action)
        qFatal("no menu item %s", qPrintable(name));
    return action;
}

// Collects the object names in the menu's own order, so a whole submenu's layout can be compared
// as one list; separators are included under whatever names they carry.
QStringList names(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions)
        out << a->objectName();
    return out;
}

// Keeps only the part after the last '/', so comparisons do not depend on the temporary program
// folder; a path with no '/' gives npos, and npos + 1 wraps to 0, so the whole string is kept.
std::vector<std::string> soundNames(const testing::RecordingSound& sound) {
    std::vector<std::string> out;
    for (const std::string& path : sound.played)
        out.push_back(path.substr(path.find_last_of('/') + 1));
    return out;
}

// A menu as it is built, before any rule has run on it.
struct FreshMenu {
    // Members are built in declaration order: the picture takes the store and the library, and the
    // menu takes the store and the picture, so each must stay declared after what it uses.
    SettingsStore store;
    PictureLibrary pictures;
    PictureWidget picture{store, pictures, nullptr};
    ContextMenu menu{store, picture};
};

// The one-page help picture as the build rendered it from its artwork.
QImage renderedHelpPicture() {
    // Converted to RGB32 so that its pixels compare directly with the grabbed control, which is
    // converted to the same format.
    return QImage(QStringLiteral(QUORVANE_HELP_PICTURE)).convertToFormat(QImage::Format_RGB32);
}

// Whether the help window's picture control shows the rendered help picture,
// pixel for pixel; says where it does not.
QString differenceFromHelpPicture(QWidget* picture) {
    // Only the expected picture's area is walked, and the first differing pixel is reported. An
    // empty result means every pixel in that area matched, which is what the callers' QVERIFY2
    // requires.
    const QImage expected = renderedHelpPicture();
    // A null image means the build's picture could not be loaded; a non-empty message makes the
    // caller fail and names the path it tried.
    if (expected.isNull())
        return "no rendered help picture at " QUORVANE_HELP_PICTURE;
    const QImage shot = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (shot.pixel(x, y) != expected.pixel(x, y))
                return QString("at (%1, %2): %3 on the screen, %4 in the picture")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(shot.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name());
    return {};
}

// The one-page help windows that exist now.
QList<QWidget*> helpWindows() {
    QList<QWidget*> out;
    // Windows are found by the object name "helpForm" among the top-level widgets, so a test can
    // tell a second window from the same one being reused.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "helpForm")
            out << w;
    return out;
}

// A shell whose desktop has no viewer for any document.
class ShellWithoutViewers : public testing::RecordingShell {
public:
    // Records each document asked about and always answers no, which drives the help command down
    // its no-viewer branches.
    bool hasApplicationFor(const std::string& document) override {
        asked.push_back(document);
        return false;
    }
    std::vector<std::string> asked;
};

} // namespace

class MenuTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and each data row, and cleanup after, so every
    // row gets a new session and inherits no settings file, recorded calls or sounds from another.
    void init() { s = std::make_unique<Session>(); }
    void cleanup() { s.reset(); }

    void items_data();
    void items();
    void itemCount();
    void stateRules_data();
    void stateRules();
    void hideCaptionFollowsHidingTime();
    void lockToggles_data();
    void lockToggles();
    void hideWritesAtOnce();
    void functionSwitches();
    void links_data();
    void links();
    void linkTableIsTheMenusTarget();
    void appFolder();
    void appFolderRefused();
    void appFolderMissing();
    void editWidget_data();
    void editWidget();
    void helpFile_data();
    void helpFile();
    void desktopViewerQuery_data();
    void desktopViewerQuery();
    void sounds_data();
    void sounds();
    void onePageHelp();
    void onePageHelpTwiceLeavesOneNormalWindow();
    void onePageHelpWithoutTheFileBesideTheProgram();
    void onePageHelpCentredOnThePrimaryScreen_data();
    void onePageHelpCentredOnThePrimaryScreen();
    void reloadReportsAnUnreadableSetting();
    void rightClickOpensMenuAndMouseChoosesItem();
    void keyboardChoosesSubmenuItem();
    void lockedWidgetStillOpensMenu();

private:
    // An item of the running widget's menu.
    QAction* item(const QString& name) const { return itemOf(s->menu(), name); }

    // Owned by the test object and reset in cleanup, which tears the running widget down between
    // rows.
    std::unique_ptr<Session> s;
};

// Each row gives the menu holding the item, its index among that menu's actions, its object name,
// its caption, and its kind. A "blankN" row of kind "item" is a plain action whose text is empty,
// not a separator.
void MenuTest::items_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("kind");

    const char* m = "mnuMainMenu";
    QTest::newRow("1") << m << 0 << "mnuAbout"
                       << "About Quorvane Cairo widget"
                       << "item";
    QTest::newRow("2") << m << 1 << "mnuBlank5"
                       << ""
                       << "separator";
    QTest::newRow("3") << m << 2 << "mnuProgramPreferences"
                       << "Widget Preferences"
                       << "item";
    QTest::newRow("4") << m << 3 << "mnublank1"
                       << ""
                       << "separator";
    QTest::newRow("5") << m << 4 << "mnuCoffee"
                       << "Donate a coffee with KoFi"
                       << "item";
    QTest::newRow("6") << m << 5 << "blank7"
                       << ""
                       << "item";
    QTest::newRow("7") << m << 6 << "mnuHelpSplash"
                       << "Quorvane One-Page Help"
                       << "item";
    QTest::newRow("8") << m << 7 << "mnuOnline"
                       << "Online Help and other options"
                       << "submenu";
    QTest::newRow("9") << m << 8 << "blank2"
                       << ""
                       << "item";
    QTest::newRow("10") << m << 9 << "mnuAppFolder"
                        << "Reveal Widget in Windows Explorer"
                        << "item";
    QTest::newRow("11") << m << 10 << "blank4"
                        << ""
                        << "item";
    QTest::newRow("12") << m << 11 << "menuRestart"
                        << "Reload Widget (F5)"
                        << "item";
    QTest::newRow("13") << m << 12 << "mnuEditWidget"
                        << "Edit Widget using..."
                        << "item";
    QTest::newRow("14") << m << 13 << "mnuSwitchOff"
                        << "Switch off my functions"
                        << "checkable";
    QTest::newRow("15") << m << 14 << "mnuTurnFunctionsOn"
                        << "Turn all functions ON"
                        << "checkable";
    QTest::newRow("16") << m << 15 << "mnuseparator1"
                        << ""
                        << "separator";
    QTest::newRow("17") << m << 16 << "mnuLockWidget"
                        << "Lock Widget"
                        << "checkable";
    QTest::newRow("18") << m << 17 << "mnuHideWidget"
                        << "Hide Widget"
                        << "item";
    QTest::newRow("19") << m << 18 << "mnuQuit"
                        << "Close Widget"
                        << "item";
    // The submenu's QMenu carries the same object name as the main-menu action that opens it, row
    // "8".
    const char* o = "mnuOnline";
    QTest::newRow("online 1") << o << 0 << "mnuWidgets"
                              << "See the other widgets"
                              << "item";
    QTest::newRow("online 2") << o << 1 << "mnuLatest"
                              << "Download Latest Version from Github"
                              << "item";
    QTest::newRow("online 3") << o << 2 << "mnuSupport"
                              << "Contact Support"
                              << "item";
    QTest::newRow("online 4") << o << 3 << "mnuFacebook"
                              << "Chat about the widget on Facebook"
                              << "item";
    QTest::newRow("online 5") << o << 4 << "mnuHelpHTM"
                              << "Open Help CHM"
                              << "item";
}

// The menu as loaded, before any rule has run on it.
void MenuTest::items() {
    QFETCH(QString, parent);
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, kind);

    // A fresh menu has had no settings rules run on it, so every item must still be unchecked,
    // visible and enabled.
    FreshMenu fresh;
    QMenu* menu = fresh.menu.menu();
    QCOMPARE(menu->objectName(), QString("mnuMainMenu"));
    // findChild searches recursively, so the submenu is found under the main menu by its object
    // name.
    if (parent != "mnuMainMenu")
        menu = menu->findChild<QMenu*>(parent);
    QVERIFY(menu);
    const QList<QAction*> actions = menu->actions();
    // Guards the index before at(), so a shorter menu fails the comparison instead of reading past
    // the end.
    QVERIFY(position < actions.size());
    QAction* a = actions.at(position);
    QCOMPARE(a->objectName(), name);
    // Each kind is asserted both ways: a checkable item must not be a separator or a submenu, and
    // a plain item must be none of the three.
    QCOMPARE(a->isSeparator(), kind == "separator");
    QCOMPARE(a->isCheckable(), kind == "checkable");
    QCOMPARE(a->menu() != nullptr, kind == "submenu");
    // A separator's text is not compared, so its caption column is left empty.
    if (kind != "separator")
        QCOMPARE(a->text(), caption);
    QVERIFY(!a->isChecked());
    QVERIFY(a->isVisible());
    QVERIFY(a->isEnabled());
    // "(F5)" in the reload caption is only text; no item carries a shortcut.
    QVERIFY(a->shortcut().isEmpty());
    // The lookup by name must return the very action held in the menu, not a copy or a separate
    // action.
    QCOMPARE(fresh.menu.item(name), a);
}

void MenuTest::itemCount() {
    FreshMenu fresh;
    // Nineteen actions in the main menu, counting separators, blank items and the action that
    // opens the submenu, which matches rows "1" to "19".
    QCOMPARE(fresh.menu.menu()->actions().size(), 19);
    QCOMPARE(names(fresh.menu.menu()->findChild<QMenu*>("mnuOnline")->actions()),
             QStringList({"mnuWidgets", "mnuLatest", "mnuSupport", "mnuFacebook", "mnuHelpHTM"}));
}

// The settings text is written to the real file before the start. The named item is then checked
// for its mark, its visibility and its caption after the rules have run.
void MenuTest::stateRules_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("caption");

    // The edit item shows only when debug is exactly 1 and an editor is set; either alone keeps it
    // hidden.
    QTest::newRow("debug 1, no editor: development item hidden")
        << "debug=1\n"
        << "mnuEditWidget" << false << false << "Edit Widget using...";
    QTest::newRow("debug 0 with editor: development item hidden")
        << "debug=0\ndefaultEditor=/src/quorvane.vbp\n"
        << "mnuEditWidget" << false << false << "Edit Widget using...";
    QTest::newRow("debug 1 with editor: shown with the path")
        << "debug=1\ndefaultEditor=/src/quorvane.vbp\n"
        << "mnuEditWidget" << false << true << "Edit Widget using /src/quorvane.vbp";
    QTest::newRow("functions 1: on marked")
        << "gaugeFunctions=1\n"
        << "mnuTurnFunctionsOn" << true << true << "Turn all functions ON";
    QTest::newRow("functions 1: off unmarked")
        << "gaugeFunctions=1\n"
        << "mnuSwitchOff" << false << true << "Switch off my functions";
    QTest::newRow("functions 0: off marked")
        << "gaugeFunctions=0\n"
        << "mnuSwitchOff" << true << true << "Switch off my functions";
    QTest::newRow("functions 0: on unmarked")
        << "gaugeFunctions=0\n"
        << "mnuTurnFunctionsOn" << false << true << "Turn all functions ON";
    // Only exactly "1" turns functions on, so "yes" and " 1" with a leading space both mark the
    // off item.
    QTest::newRow("functions 'yes': off marked")
        << "gaugeFunctions=yes\n"
        << "mnuSwitchOff" << true << true << "Switch off my functions";
    QTest::newRow("functions ' 1' is not 1")
        << "gaugeFunctions=\" 1\"\n"
        << "mnuSwitchOff" << true << true << "Switch off my functions";
    // The lock mark follows any value other than 0, as the rows for 1 and 2 show.
    QTest::newRow("preventDragging 0: lock unmarked")
        << "preventDragging=0\n"
        << "mnuLockWidget" << false << true << "Lock Widget";
    QTest::newRow("preventDragging 1: lock marked")
        << "preventDragging=1\n"
        << "mnuLockWidget" << true << true << "Lock Widget";
    QTest::newRow("preventDragging 2: lock marked")
        << "preventDragging=2\n"
        << "mnuLockWidget" << true << true << "Lock Widget";
    // The hiding time picks the minutes in the caption: 0 gives 1, 5 gives 60. A value with no
    // entry, such as 9, leaves the caption as loaded.
    QTest::newRow("hidingTime 0: one minute")
        << "hidingTime=0\n"
        << "mnuHideWidget" << false << true << "Hide Widget for 1 min.";
    QTest::newRow("hidingTime 5: sixty minutes")
        << "hidingTime=5\n"
        << "mnuHideWidget" << false << true << "Hide Widget for 60 min.";
    QTest::newRow("hidingTime 9: caption as loaded")
        << "hidingTime=9\n"
        << "mnuHideWidget" << false << true << "Hide Widget";
}

void MenuTest::stateRules() {
    QFETCH(QString, settings);
    QFETCH(QString, name);
    QFETCH(bool, checked);
    QFETCH(bool, visible);
    QFETCH(QString, caption);

    // start writes this text to the settings file and launches the widget, so the rules run on the
    // value as the file gives it.
    s->start(settings.toStdString());
    QAction* a = item(name);
    QCOMPARE(a->isChecked(), checked);
    QCOMPARE(a->isVisible(), visible);
    QCOMPARE(a->text(), caption);
    // The lock mark and the widget's actual lock must agree.
    if (name == "mnuLockWidget")
        QCOMPARE(s->picture().isLocked(), checked);
}

// The caption follows a new hiding time the next time the rules run, and an
// unknown hiding time keeps the last caption.
void MenuTest::hideCaptionFollowsHidingTime() {
    // A hiding time of 3 gives 20 minutes.
    s->start("hidingTime=3\n");
    QCOMPARE(item("mnuHideWidget")->text(), QString("Hide Widget for 20 min."));
    Application& app = s->app();
    // setInMemory changes the value without writing the file, and applySettings runs the rules
    // again on it.
    app.store().setInMemory(&q::SettingsValues::hidingTime, "4");
    app.applySettings();
    QCOMPARE(item("mnuHideWidget")->text(), QString("Hide Widget for 30 min."));
    // An unknown value keeps the last caption, 30 minutes, instead of going back to the loaded
    // "Hide Widget" that a start with an unknown value shows.
    app.store().setInMemory(&q::SettingsValues::hidingTime, "x");
    app.applySettings();
    QCOMPARE(item("mnuHideWidget")->text(), QString("Hide Widget for 30 min."));
}

// Each row gives the starting value of preventDragging, then the value written after the first and
// after the second trigger.
void MenuTest::lockToggles_data() {
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("unlocked") << "0"
                              << "1"
                              << "0";
    QTest::newRow("locked") << "1"
                            << "0"
                            << "1";
    // A toggle treats any value other than "1" as unlocked, so 2 becomes 1 on the first trigger,
    // even though the mark rule shows 2 as locked.
    QTest::newRow("2 counts as unlocked") << "2"
                                          << "1"
                                          << "0";
}

void MenuTest::lockToggles() {
    QFETCH(QString, initial);
    QFETCH(QString, first);
    QFETCH(QString, second);

    s->start("preventDragging=" + initial.toStdString() + "\n");
    // The preferences' check box, loaded hidden at start, stores what it
    // shows; the menu's rule is about the value as the file gave it.
    s->app().store().setInMemory(&q::SettingsValues::preventDragging, initial.toStdString());
    QAction* lock = item("mnuLockWidget");
    // Each trigger flips the lock. The file, the in-memory value, the mark and the widget's lock
    // must all agree after every step.
    for (const QString& expected : {first, second}) {
        lock->trigger();
        QCOMPARE(QString::fromStdString(s->inFile("preventDragging")), expected);
        QCOMPARE(QString::fromStdString(s->app().store().values().preventDragging), expected);
        QCOMPARE(lock->isChecked(), expected == "1");
        QCOMPARE(s->picture().isLocked(), expected == "1");
    }
    // The sound plays on locking and on unlocking alike.
    QCOMPARE(soundNames(*s->doubles.sound), std::vector<std::string>({"lock.wav", "lock.wav"}));
}

void MenuTest::hideWritesAtOnce() {
    // A hiding time of 0 gives one minute; opacity is set so that the drop to zero can be seen.
    s->start("hidingTime=0\nopacity=80\n");
    QVERIFY(!s->picture().isPictureHidden());
    item("mnuHideWidget")->trigger();
    // widgetHidden is written to the file as soon as the item is triggered, not when the hiding
    // time runs out.
    QCOMPARE(s->inFile("widgetHidden"), std::string("1"));
    QVERIFY(s->picture().isPictureHidden());
    // The opacity falls to zero while hidden, whatever the file's opacity.
    QCOMPARE(s->picture().opacity(), 0.0);
    // The hide timer is running, which is what later brings the widget back.
    QVERIFY(s->app().hideTimer().timer().isActive());
    // Neither a sound nor the lock.
    QVERIFY(s->doubles.sound->played.empty());
    // An empty string from inFile means the key is absent, so hiding never sets preventDragging.
    QCOMPARE(s->inFile("preventDragging"), std::string());
    QVERIFY(!s->picture().isLocked());
}

void MenuTest::functionSwitches() {
    s->start(); // gaugeFunctions missing from the file: on by default
    QAction* off = item("mnuSwitchOff");
    QAction* on = item("mnuTurnFunctionsOn");
    QVERIFY(on->isChecked());
    // The mark comes from the default while the key is still absent from the file.
    QCOMPARE(s->inFile("gaugeFunctions"), std::string());

    // Already on: the command still plays and writes.
    on->trigger();
    QCOMPARE(s->inFile("gaugeFunctions"), std::string("1"));
    QVERIFY(on->isChecked());
    QVERIFY(!off->isChecked());
    // Turning functions on plays "ting.wav" once.
    QCOMPARE(soundNames(*s->doubles.sound), std::vector<std::string>({"ting.wav"}));

    off->trigger();
    QCOMPARE(s->inFile("gaugeFunctions"), std::string("0"));
    QVERIFY(off->isChecked());
    QVERIFY(!on->isChecked());
    QCOMPARE(s->doubles.sound->played.size(), size_t(1)); // no sound for switching off

    // Already off: the mark stays and the setting is written again.
    s->app().store().removeFromFile(&q::SettingsValues::gaugeFunctions);
    QCOMPARE(s->inFile("gaugeFunctions"), std::string());
    off->trigger();
    QVERIFY(off->isChecked());
    QCOMPARE(s->inFile("gaugeFunctions"), std::string("0"));
}

// Each row gives the item, its confirmation text exactly as shown (including any leading space),
// and the address opened on Yes.
void MenuTest::links_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");

    QTest::newRow("coffee")
        << "mnuCoffee"
        << " Help support the creation of more widgets like this, DO send us a coffee! This "
           "button opens a browser window and connects to the Kofi donate page for this widget). "
           "Will you be kind and proceed?"
        << "https://ko-fi.com/quorvane";
    QTest::newRow("widgets") << "mnuWidgets"
                             << " This button opens a browser window and connects to the "
                                "Darororiv ozudedi page on my site. Do you wish to proceed?"
                             << "https://github.com/quorvane/quorvane";
    QTest::newRow("latest")
        << "mnuLatest"
        << "Download latest version of the program from github - this button opens a browser "
           "window and connects to the widget download page where you can check and download "
           "the latest SETUP.EXE file). Proceed?"
        << "https://github.com/quorvane/quorvane/releases/latest";
    QTest::newRow("support") << "mnuSupport"
                             << "Visiting the support page - this button opens a browser window "
                                "and connects to our Github issues page where you can send us a "
                                "support query. Proceed?"
                             << "https://github.com/quorvane/quorvane/issues";
    QTest::newRow("facebook") << "mnuFacebook"
                              << "Visiting the Facebook chat page - this button opens a browser "
                                 "window and connects to our Facebook chat page. Proceed?"
                              << "https://www.facebook.com/quorvane";
}

void MenuTest::links() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, address);
    s->start();
    // A snapshot of the settings file, used to show that neither answer writes any setting.
    const std::string settingsBefore = s->config.readSettings();
    auto& boxes = *s->doubles.messageBox;
    auto& shell = *s->doubles.shell;

    // The recording message box hands out its queued answers in order, so this trigger is answered
    // No.
    boxes.answers.push_back(Answer::No);
    item(name)->trigger();
    QCOMPARE(boxes.shown.size(), size_t(1));
    QCOMPARE(QString::fromStdString(boxes.shown[0].text), text);
    QCOMPARE(boxes.shown[0].buttons, Buttons::YesNo);
    QCOMPARE(boxes.shown[0].icon, Icon::Exclamation);
    QCOMPARE(boxes.shown[0].title, std::string()); // the program's title
    // After No, nothing is opened.
    QVERIFY(shell.calls.empty());
    QCOMPARE(s->config.readSettings(), settingsBefore);

    // The second trigger is answered Yes. It shows the same text again, and only then makes one
    // open call.
    boxes.answers.push_back(Answer::Yes);
    item(name)->trigger();
    QCOMPARE(boxes.shown.size(), size_t(2));
    QCOMPARE(boxes.shown[1].text, boxes.shown[0].text);
    QCOMPARE(shell.calls.size(), size_t(1));
    QCOMPARE(shell.calls[0].kind, ShellCall::Open);
    QCOMPARE(QString::fromStdString(shell.calls[0].target), address);
    // The address is opened with the program folder as its working folder.
    QCOMPARE(shell.calls[0].workingFolder, s->program.path());
    QCOMPARE(s->config.readSettings(), settingsBefore);
}

// The procedures that the preferences window shares ask exactly what the menu asks.
void MenuTest::linkTableIsTheMenusTarget() {
    s->start();
    auto& boxes = *s->doubles.messageBox;
    // Each link is asked once through the menu and once straight through its table entry. The four
    // boxes alternate and must show the entry's confirmation text each time.
    item("mnuCoffee")->trigger();
    links::confirmAndOpen(links::coffee);
    item("mnuSupport")->trigger();
    links::confirmAndOpen(links::support);
    QCOMPARE(boxes.shown.size(), size_t(4));
    QCOMPARE(boxes.shown[0].text, std::string(links::coffee.confirmation));
    QCOMPARE(boxes.shown[1].text, boxes.shown[0].text);
    QCOMPARE(boxes.shown[2].text, std::string(links::support.confirmation));
    QCOMPARE(boxes.shown[3].text, boxes.shown[2].text);
}

void MenuTest::appFolder() {
    s->start();
    // On success the program folder is opened with no working folder, and no box is shown.
    item("mnuAppFolder")->trigger();
    auto& shell = *s->doubles.shell;
    QCOMPARE(shell.calls.size(), size_t(1));
    QCOMPARE(shell.calls[0].kind, ShellCall::Open);
    QCOMPARE(shell.calls[0].target, s->program.path());
    QCOMPARE(shell.calls[0].workingFolder, std::string());
    QVERIFY(s->doubles.messageBox->shown.empty());
}

void MenuTest::appFolderRefused() {
    s->start();
    // result = false makes the recording shell report failure, which must produce a plain Ok box
    // with no icon and no title.
    s->doubles.shell->result = false;
    item("mnuAppFolder")->trigger();
    auto& boxes = s->doubles.messageBox->shown;
    QCOMPARE(boxes.size(), size_t(1));
    QCOMPARE(boxes[0].text, std::string("Attempt to open folder failed."));
    QCOMPARE(boxes[0].buttons, Buttons::Ok);
    QCOMPARE(boxes[0].icon, Icon::None);
    QCOMPARE(boxes[0].title, std::string());
}

void MenuTest::appFolderMissing() {
    s->start();
    // The program folder is pointed at a path that was never created. The command checks the
    // folder first, so the shell is never asked, and the message names the path.
    const std::string gone = s->program.path() + "/uninstalled";
    platform::setProgramFolder(gone);
    item("mnuAppFolder")->trigger();
    QVERIFY(s->doubles.shell->calls.empty());
    auto& boxes = s->doubles.messageBox->shown;
    QCOMPARE(boxes.size(), size_t(1));
    QCOMPARE(boxes[0].text, "Having a bit of a problem opening a folder for this widget - " + gone +
                                " It doesn't seem to have a valid working directory set.");
    QCOMPARE(boxes[0].buttons, Buttons::Ok);
    QCOMPARE(boxes[0].icon, Icon::Exclamation);
    QCOMPARE(boxes[0].title, std::string("velmar Widget Confirmation Message"));
}

void MenuTest::editWidget_data() {
    QTest::addColumn<QString>("editor"); // "<project>" is replaced by an existing file
    // The other columns give: whether the shell reports success, whether it is asked at all, the
    // expected message (empty for none), and whether the box has an exclamation icon and a title.
    QTest::addColumn<bool>("shellWorks");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("exclamation");

    QTest::newRow("project there") << "<project>" << true << true << "" << false;
    // A refusing shell is still asked; only its failure is reported, in a plain box.
    QTest::newRow("shell refuses") << "<project>" << false << true
                                   << "Attempt to open the IDE for this widget failed." << false;
    QTest::newRow("project missing")
        << "/nowhere/quorvane.vbp" << true << false
        << "Having a bit of a problem opening an IDE for this widgt - /nowhere/quorvane.vbp It "
           "doesn't seem to have a valid working directory set."
        << true;
    // The editor must be an existing file: a folder is refused before the shell is asked, just
    // like a missing path.
    QTest::newRow("a folder is no project")
        << "<folder>" << true << false
        << "Having a bit of a problem opening an IDE for this widgt - <folder> It "
           "doesn't seem to have a valid working directory set."
        << true;
}

void MenuTest::editWidget() {
    QFETCH(QString, editor);
    QFETCH(bool, shellWorks);
    QFETCH(bool, opened);
    QFETCH(QString, message);
    QFETCH(bool, exclamation);

    // Opening the file for writing creates it empty. The temporary QFile closes it at the end of
    // the statement, so an existing project file is on disk before the start.
    const QString project = QString::fromStdString(s->program.file("quorvane.vbp"));
    QFile(project).open(QIODevice::WriteOnly);
    // The program's help folder, used by the folder row as a path that exists but is not a file.
    const QString folder = QString::fromStdString(s->program.file("help"));
    // The placeholders are replaced in the editor and in the expected message alike, so the
    // message holds the real path.
    editor.replace("<project>", project).replace("<folder>", folder);
    message.replace("<folder>", folder);

    // debug=1 is needed for the edit item to show, as stateRules confirms.
    s->start("debug=1\ndefaultEditor=" + editor.toStdString() + "\n");
    QAction* edit = item("mnuEditWidget");
    QVERIFY(edit->isVisible());
    // Set after the start, so only the edit command sees this result.
    s->doubles.shell->result = shellWorks;
    edit->trigger();

    auto& calls = s->doubles.shell->calls;
    QCOMPARE(calls.size(), size_t(opened ? 1 : 0));
    if (opened) {
        QCOMPARE(QString::fromStdString(calls[0].target), editor);
        QCOMPARE(calls[0].workingFolder, std::string());
    }
    auto& boxes = s->doubles.messageBox->shown;
    QCOMPARE(boxes.size(), size_t(message.isEmpty() ? 0 : 1));
    if (!message.isEmpty()) {
        QCOMPARE(QString::fromStdString(boxes[0].text), message);
        QCOMPARE(boxes[0].buttons, Buttons::Ok);
        QCOMPARE(boxes[0].icon, exclamation ? Icon::Exclamation : Icon::None);
        QCOMPARE(boxes[0].title,
                 std::string(exclamation ? "velmar Widget Confirmation Message" : ""));
    }
}

// Each row gives a path under the program folder deleted after the start, whether the desktop has
// a viewer, and the file expected to be opened.
void MenuTest::helpFile_data() {
    QTest::addColumn<QString>("removed");
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<QString>("opened"); // relative to the program's folder; empty: nothing

    // With a viewer, the help file itself opens. Without one, the HTML pages open in the browser,
    // and without those pages the file itself opens anyway.
    QTest::newRow("help file there") << "" << true << "help/Help.chm";
    QTest::newRow("no viewer: the pages in the browser") << "" << false << "help/html/index.html";
    QTest::newRow("no viewer, no pages: the file itself")
        << "help/html" << false << "help/Help.chm";
    // With the help file or the whole help folder gone, a message is shown and nothing opens, even
    // with a viewer.
    QTest::newRow("help file missing") << "help/Help.chm" << true << "";
    QTest::newRow("help folder missing") << "help" << true << "";
}

void MenuTest::helpFile() {
    QFETCH(QString, removed);
    QFETCH(bool, viewer);
    QFETCH(QString, opened);

    s->start();
    if (!removed.isEmpty())
        s->program.remove(removed.toStdString());
    // The shell with no viewers is installed only for rows without a viewer. The calls are then
    // read from whichever shell the command actually used.
    auto shell = std::make_shared<ShellWithoutViewers>();
    if (!viewer)
        platform::services().shell = shell;
    auto& calls = viewer ? s->doubles.shell->calls : shell->calls;

    item("mnuHelpHTM")->trigger();

    auto& boxes = s->doubles.messageBox->shown;
    if (opened.isEmpty()) {
        QVERIFY(calls.empty());
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].text,
                 std::string("The help file - velmar.html.html- is missing from the help folder."));
        QCOMPARE(boxes[0].buttons, Buttons::Ok);
        QCOMPARE(boxes[0].icon, Icon::None);
        QCOMPARE(boxes[0].title, std::string());
    } else {
        QVERIFY(boxes.empty());
        QCOMPARE(calls.size(), size_t(1));
        // The target is the full path in the program folder, opened with that folder as its
        // working folder.
        QCOMPARE(calls[0].target, s->program.file(opened.toStdString()));
        QCOMPARE(calls[0].workingFolder, s->program.path());
    }
}

// Whether the desktop has a viewer for the help file is asked of xdg-mime; a
// stand-in on PATH answers as a desktop would.
void MenuTest::desktopViewerQuery_data() {
    QTest::addColumn<QString>("answer"); // the stand-in's script body; empty: no xdg-mime at all
    QTest::addColumn<bool>("viewer");

    QTest::newRow("a viewer is set") << "echo xchm.desktop" << true;
    // A bare echo prints only an empty line, which counts as no viewer, as does a failing exit
    // status.
    QTest::newRow("nothing is set") << "echo" << false;
    QTest::newRow("xdg-mime fails") << "exit 2" << false;
    QTest::newRow("no xdg-mime") << "" << false;
}

void MenuTest::desktopViewerQuery() {
    QFETCH(QString, answer);
    QFETCH(bool, viewer);

    // A temporary folder holding an executable xdg-mime script: it writes its arguments to the
    // args file, then runs the row's body.
    QTemporaryDir bin;
    const QString args = bin.filePath("args");
    if (!answer.isEmpty()) {
        QFile script(bin.filePath("xdg-mime"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\necho \"$@\" > '%1'\n%2\n").arg(args, answer).toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // PATH is set to the temporary folder alone, so no system xdg-mime can answer. The script
    // still runs because its interpreter is given by an absolute path, and echo is a shell
    // builtin.
    qputenv("PATH", bin.path().toUtf8());
    // The recording services are saved, the real ones are installed for this one query, and the
    // saved ones are put back before any QCOMPARE can return early on failure.
    const platform::Services doubles = platform::services();
    platform::installRealServices();
    const bool got = platform::shell().hasApplicationFor(s->program.file("help/Help.chm"));
    platform::services() = doubles;
    qputenv("PATH", path);

    QCOMPARE(got, viewer);
    if (!answer.isEmpty()) {
        QFile asked(args);
        QVERIFY(asked.open(QIODevice::ReadOnly));
        // The query must ask for the default application of the HTML Help MIME type; trimmed drops
        // echo's newline.
        QCOMPARE(asked.readAll().trimmed(),
                 QByteArray("query default application/vnd.ms-htmlhelp"));
    }
}

// Which commands make which sound, and that nothing plays when sounds are off
// or the file is gone.
void MenuTest::sounds_data() {
    // Each row gives the enableSounds value, a sound file deleted after the start, the command
    // triggered, and the sound names expected in order.
    QTest::addColumn<QString>("enableSounds");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("played");

    const QStringList none;
    QTest::newRow("lock") << "1"
                          << ""
                          << "mnuLockWidget" << QStringList{"lock.wav"};
    QTest::newRow("functions on") << "1"
                                  << ""
                                  << "mnuTurnFunctionsOn" << QStringList{"ting.wav"};
    QTest::newRow("functions off") << "1"
                                   << ""
                                   << "mnuSwitchOff" << none;
    QTest::newRow("hide") << "1"
                          << ""
                          << "mnuHideWidget" << none;
    QTest::newRow("one-page help and its click")
        << "1"
        << ""
        << "mnuHelpSplash" << QStringList{"till.wav", "ting.wav"};
    QTest::newRow("sounds off: lock") << "0"
                                      << ""
                                      << "mnuLockWidget" << none;
    QTest::newRow("sounds off: functions on") << "0"
                                              << ""
                                              << "mnuTurnFunctionsOn" << none;
    QTest::newRow("sounds off: help") << "0"
                                      << ""
                                      << "mnuHelpSplash" << none;
    // Only exactly "1" enables sounds; "true" plays nothing.
    QTest::newRow("sounds 'true' is not 1") << "true"
                                            << ""
                                            << "mnuLockWidget" << none;
    // A missing sound file plays nothing and shows no error.
    QTest::newRow("lock.wav missing") << "1"
                                      << "Resources/sounds/lock.wav"
                                      << "mnuLockWidget" << none;
    QTest::newRow("till.wav missing: help opens silently, closes with ting")
        << "1"
        << "Resources/sounds/till.wav"
        << "mnuHelpSplash" << QStringList{"ting.wav"};
}

void MenuTest::sounds() {
    QFETCH(QString, enableSounds);
    QFETCH(QString, removed);
    QFETCH(QString, command);
    QFETCH(QStringList, played);

    s->start("enableSounds=" + enableSounds.toStdString() + "\n");
    if (!removed.isEmpty())
        s->program.remove(removed.toStdString());
    item(command)->trigger();
    // The help window must be closed by a click to produce its closing sound; (300, 200) lies
    // inside the 680 by 518 picture.
    if (command == "mnuHelpSplash") {
        HelpWindow& help = s->app().help();
        QVERIFY(help.isVisible());
        QTest::mouseClick(help.picture(), Qt::LeftButton, {}, QPoint(300, 200));
        QVERIFY(!help.isVisible());
    }
    QStringList got;
    for (const std::string& name : soundNames(*s->doubles.sound))
        got << QString::fromStdString(name);
    QCOMPARE(got, played);
    // Each sound is asked for by the file beside the program.
    for (const std::string& path : s->doubles.sound->played)
        QVERIFY(path.rfind(s->program.path() + "/Resources/sounds/", 0) == 0);
}

void MenuTest::onePageHelp() {
    s->start();
    item("mnuHelpSplash")->trigger();
    HelpWindow* window = &s->app().help();
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    // The window is 680 by 518 and the picture control covers all of it.
    QCOMPARE(window->size(), QSize(680, 518));
    QCOMPARE(window->picture()->geometry(), QRect(0, 0, 680, 518));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Centred by its size, with integer halves: on a 1920 by 1080 screen that gives (620, 281).
    QCOMPARE(window->pos(), QPoint((screen.width() - 680) / 2, (screen.height() - 518) / 2));

    // The picture fills the window: the help picture compiled into the
    // program, not the file the program folder holds.
    const QString difference = differenceFromHelpPicture(window->picture());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(window->picture()->grab().toImage().pixelColor(100, 100) != QColor(40, 60, 90));

    // A right click anywhere on the picture puts it away too.
    QTest::mouseClick(window->picture(), Qt::RightButton, {}, QPoint(5, 500));
    QVERIFY(!window->isVisible());
    // Hidden, not destroyed: the same window comes back.
    item("mnuHelpSplash")->trigger();
    // Exactly one help window exists, and it is the same object as before.
    QCOMPARE(helpWindows(), QList<QWidget*>({window}));
    QVERIFY(window->isVisible());
}

void MenuTest::onePageHelpTwiceLeavesOneNormalWindow() {
    s->start();
    item("mnuHelpSplash")->trigger();
    QWidget* window = &s->app().help();
    // The window is moved off centre and minimised; the second trigger must restore its normal
    // state and centre it again.
    window->move(10, 10);
    window->setWindowState(Qt::WindowMinimized);
    item("mnuHelpSplash")->trigger();
    QVERIFY(!(window->windowState() & Qt::WindowMinimized));
    QVERIFY(window->isVisible());
    // Its frame is known now, and the whole window stands in the middle.
    QCOMPARE(window->frameGeometry().center(),
             QGuiApplication::primaryScreen()->geometry().center());
    QCOMPARE(helpWindows(), QList<QWidget*>({window}));
}

// The help picture is part of the program: with no file beside it the window
// still shows the whole picture, and still closes on a click.
void MenuTest::onePageHelpWithoutTheFileBesideTheProgram() {
    // The file is removed before the start, and the existence check confirms the removal took
    // effect.
    s->program.remove("Resources/images/help.png");
    QVERIFY(!QFile::exists(QString::fromStdString(s->program.file("Resources/images/help.png"))));
    s->start();
    item("mnuHelpSplash")->trigger();
    HelpWindow& help = s->app().help();
    QVERIFY(help.isVisible());
    const QString difference = differenceFromHelpPicture(help.picture());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // (340, 259) is the centre of the 680 by 518 picture.
    QTest::mouseClick(help.picture(), Qt::LeftButton, {}, QPoint(340, 259));
    QVERIFY(!help.isVisible());
    // The missing file produces no error box.
    QVERIFY(s->doubles.messageBox->shown.empty());
}

// The help window stands in the middle of the primary screen wherever that
// screen is on the desktop (a second monitor left of or above it). The screen
// is played through the placement's source, as a virtual one cannot move.
void MenuTest::onePageHelpCentredOnThePrimaryScreen_data() {
    // Each row gives the primary screen's desktop rectangle and the window position expected on
    // the first opening.
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");
    // (1920 - 680) / 2 = 620 and (1080 - 518) / 2 = 281, then the screen's origin is added. For
    // (-1366, -200, 1366, 768): -1366 + 343 = -1023 and -200 + 125 = -75.
    QTest::newRow("at the desktop's origin") << QRect(0, 0, 1920, 1080) << QPoint(620, 281);
    QTest::newRow("right of another monitor") << QRect(1920, 0, 1920, 1080) << QPoint(2540, 281);
    QTest::newRow("below another monitor") << QRect(0, 1080, 1920, 1080) << QPoint(620, 1361);
    QTest::newRow("left of the origin, smaller")
        << QRect(-1366, -200, 1366, 768) << QPoint(-1023, -75);
}

void MenuTest::onePageHelpCentredOnThePrimaryScreen() {
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    s->start();
    // The lambda captures the rectangle by value and hands back its width, height, x and y as the
    // screen size.
    s->app().placement().setSizeSource([screen]() -> std::optional<ScreenSize> {
        return ScreenSize{screen.width(), screen.height(), screen.x(), screen.y()};
    });
    // Measured again as a start does.
    s->app().reload();
    flushDeletes();
    // The placement must report back exactly the rectangle it was given.
    QCOMPARE(s->app().placement().screenSize().rect(), screen);
    item("mnuHelpSplash")->trigger();
    HelpWindow& help = s->app().help();
    QVERIFY(help.isVisible());
    // Its frame is not known before it is first shown: centred by its size.
    QCOMPARE(help.pos(), expected);
    // Opened again with its frame known, the whole window is in the middle.
    item("mnuHelpSplash")->trigger();
    // The second opening uses the known frame, so the frame's centre, not the client area's, meets
    // the screen's centre.
    QCOMPARE(help.frameGeometry().center(), screen.center());
}

// Reload Widget reads the file again: a setting that cannot be read as a
// number is reported, naming the step, and the rest of that step is skipped,
// so the marks stay as a fresh menu has them.
void MenuTest::reloadReportsAnUnreadableSetting() {
    s->start("preventDragging=1\nhidingTime=3\n");
    QVERIFY(item("mnuLockWidget")->isChecked());
    s->app().store().set(&q::SettingsValues::gaugeSize, "1e309");
    // Reload reads the file again, and both settings steps then meet the overflowing value.
    item("menuRestart")->trigger();
    flushDeletes();

    // Applying the settings stops, and so does the preferences' hidden load
    // at the size slider, before the lock box.
    auto& boxes = s->doubles.messageBox->shown;
    // One box for each step that stopped, in order: applying the settings, then loading the
    // preferences.
    QCOMPARE(boxes.size(), size_t(2));
    QCOMPARE(boxes[0].text,
             std::string("Error 6 (Overflow) in procedure adjustMainControls of Module Module1"));
    QCOMPARE(boxes[0].buttons, Buttons::Ok);
    QCOMPARE(boxes[1].text, std::string("Error 6 (Overflow) in procedure adjustPrefsControls of "
                                        "Form velmarPrefs on line 0"));
    // Although the file still says preventDragging=1, the lock and the hide caption fall back to a
    // fresh menu's state, because the steps stopped before reaching those rules.
    QVERIFY(!item("mnuLockWidget")->isChecked());
    QVERIFY(!s->picture().isLocked());
    QCOMPARE(item("mnuHideWidget")->text(), QString("Hide Widget"));
    // Nothing was written in its place.
    QCOMPARE(s->inFile("gaugeSize"), std::string("1e309"));
    QCOMPARE(s->inFile("preventDragging"), std::string("1"));
}

// The real way in: a right-button press on the picture opens the menu at the
// mouse, and a left click on "Lock Widget" locks the widget.
void MenuTest::rightClickOpensMenuAndMouseChoosesItem() {
    s->start("preventDragging=0\n");
    QWidget* picture = &s->picture();
    QMenu* shown = nullptr;
    QPoint shownAt;
    // The driver hands over the menu once it pops up. The lambda records which menu it was and
    // where it stood, then clicks the lock item's centre.
    testing::PopupDriver driver([&](QMenu* menu) {
        shown = menu;
        shownAt = menu->pos();
        QAction* lock = item("mnuLockWidget");
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(lock).center());
    });
    const QPoint press(120, 140);
    // A full press and release at (120, 140) on the picture.
    QTest::mousePress(picture, Qt::RightButton, {}, press);
    QTest::mouseRelease(picture, Qt::RightButton, {}, press);
    // Waits up to three seconds for the driver to finish its click.
    QTRY_VERIFY_WITH_TIMEOUT(driver.done(), 3000);
    QCOMPARE(shown, s->menu().menu());
    // Opened with its left edge at the mouse.
    QCOMPARE(shownAt.x(), picture->mapToGlobal(press).x());
    // QTRY retries, since the write can come after the click returns.
    QTRY_COMPARE(s->inFile("preventDragging"), std::string("1"));
    QVERIFY(s->picture().isLocked());
    QVERIFY(item("mnuLockWidget")->isChecked());
    // Choosing an item also closes the menu.
    QVERIFY(!s->menu().menu()->isVisible());
}

// Keys: right into the submenu, down to "Contact Support", Return;
// the confirmation answered Yes opens the issue tracker.
void MenuTest::keyboardChoosesSubmenuItem() {
    s->start();
    // The Yes is queued before the menu opens, so the confirmation reached by the keys is
    // accepted.
    s->doubles.messageBox->answers.push_back(Answer::Yes);
    testing::PopupDriver driver([&](QMenu* menu) {
        // Making the submenu's action active and pressing Right opens the submenu.
        menu->setActiveAction(item("mnuOnline"));
        QTest::keyClick(menu, Qt::Key_Right);
        QMenu* online = menu->findChild<QMenu*>("mnuOnline");
        QAction* support = item("mnuSupport");
        // At most eight Down presses while looking for "Contact Support", so an item that is never
        // reached cannot loop forever; Return is pressed only if it becomes active, otherwise the
        // shell check below fails.
        for (int i = 0; i < 8 && online->activeAction() != support; ++i)
            QTest::keyClick(online, Qt::Key_Down);
        if (online->activeAction() == support)
            QTest::keyClick(online, Qt::Key_Return);
    });
    QTest::mousePress(&s->picture(), Qt::RightButton, {}, QPoint(60, 60));
    QTRY_VERIFY_WITH_TIMEOUT(driver.done(), 3000);
    QTRY_COMPARE(s->doubles.shell->calls.size(), size_t(1));
    QCOMPARE(s->doubles.shell->calls[0].target,
             std::string("https://github.com/quorvane/quorvane/issues"));
    // Exactly one confirmation is shown before the open.
    QCOMPARE(s->doubles.messageBox->shown.size(), size_t(1));
}

void MenuTest::lockedWidgetStillOpensMenu() {
    // Both the lock and the mouse-ignore setting are on, yet a right press must still open the
    // menu.
    s->start("preventDragging=1\nignoreMouse=1\n");
    QTest::mousePress(&s->picture(), Qt::RightButton, {}, QPoint(80, 80));
    QTRY_VERIFY(s->menu().menu()->isVisible());
    // The menu is closed so the popup does not stay open into cleanup.
    s->menu().menu()->close();
}

QTEST_MAIN(MenuTest)
#include "tst_menu.moc"
