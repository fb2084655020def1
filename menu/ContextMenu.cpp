/*
 * Builds the widget's pop-up menu from two tables of rows and carries out its commands. The
 * constructor turns each row into an action named after the row, and connects the action's trigger
 * to the row's command where there is one. A command is either a member function or a signal of
 * ContextMenu; calling a signal's pointer emits it for the owner. The state methods read the
 * SettingsStore on every call, and commands that change a setting write it through that store
 * before refreshing their marks.
 */
#include "menu/ContextMenu.h"

#include "platform/FileAccess.h"
#include "platform/Links.h"
#include "platform/Services.h"
#include "settings/EffectSounds.h"
#include "settings/SettingsStore.h"
#include "widget/PictureWidget.h"

#include <QAction>
#include <QMenu>

#include <functional>
#include <vector>

namespace {

using platform::Buttons;
using platform::Icon;

// The title of the warning shown when the program folder or the editor file is not found.
const char* const kConfirmationTitle = "velmar Widget Confirmation Message";

enum class Kind { Item, Separator, Checkable, Submenu };

// name becomes the action's object name, which item() searches for. An empty command leaves the
// action unconnected, so picking it does nothing.
struct Row {
    const char* name;
    const char* caption;
    Kind kind;
    std::function<void(ContextMenu&)> command;
};

// Opens a folder or document with the desktop's application; a refusal is
// the plain message the caller names.
void openOrSay(const std::string& target, const char* failure) {
    if (!platform::shell().open(target, {}))
        platform::messageBox().show(failure, Buttons::Ok, Icon::None);
}

void sayNoWorkingDirectory(const std::string& what, const std::string& value) {
    platform::messageBox().show("Having a bit of a problem opening " + what + " - " + value +
                                    " It doesn't seem to have a valid working directory set.",
                                Buttons::Ok, Icon::Exclamation, kConfirmationTitle);
}

// The pop-up, top to bottom. The three empty captions are ordinary items, not
// separators; "(F5)" is only text: the widget window handles the key.
std::vector<Row> mainRows() {
    using M = ContextMenu;
    // The single Submenu row is where the constructor creates the online submenu, which fill then
    // stocks from onlineRows; without such a row that submenu pointer would stay null.
    return {
        {"mnuAbout", "About Quorvane Cairo widget", Kind::Item, &M::aboutRequested},
        {"mnuBlank5", "-", Kind::Separator, {}},
        {"mnuProgramPreferences", "Widget Preferences", Kind::Item, &M::preferencesRequested},
        {"mnublank1", "-", Kind::Separator, {}},
        {"mnuCoffee", "Donate a coffee with KoFi", Kind::Item,
         [](M&) { links::confirmAndOpen(links::coffee); }},
        {"blank7", "", Kind::Item, {}},
        {"mnuHelpSplash", "Quorvane One-Page Help", Kind::Item, &M::showHelp},
        {"mnuOnline", "Online Help and other options", Kind::Submenu, {}},
        {"blank2", "", Kind::Item, {}},
        {"mnuAppFolder", "Reveal Widget in Windows Explorer", Kind::Item, &M::openProgramFolder},
        {"blank4", "", Kind::Item, {}},
        {"menuRestart", "Reload Widget (F5)", Kind::Item, &M::reloadRequested},
        {"mnuEditWidget", "Edit Widget using...", Kind::Item, &M::openEditor},
        {"mnuSwitchOff", "Switch off my functions", Kind::Checkable, &M::switchFunctionsOff},
        {"mnuTurnFunctionsOn", "Turn all functions ON", Kind::Checkable, &M::switchFunctionsOn},
        {"mnuseparator1", "-", Kind::Separator, {}},
        {"mnuLockWidget", "Lock Widget", Kind::Checkable, &M::toggleLock},
        {"mnuHideWidget", "Hide Widget", Kind::Item, &M::hideRequested},
        {"mnuQuit", "Close Widget", Kind::Item, &M::quitRequested},
    };
}

std::vector<Row> onlineRows() {
    using M = ContextMenu;
    return {
        {"mnuWidgets", "See the other widgets", Kind::Item,
         [](M&) { links::confirmAndOpen(links::widgets); }},
        {"mnuLatest", "Download Latest Version from Github", Kind::Item,
         [](M&) { links::confirmAndOpen(links::latest); }},
        {"mnuSupport", "Contact Support", Kind::Item,
         [](M&) { links::confirmAndOpen(links::support); }},
        {"mnuFacebook", "Chat about the widget on Facebook", Kind::Item,
         [](M&) { links::confirmAndOpen(links::facebook); }},
        {"mnuHelpHTM", "Open Help CHM", Kind::Item, &M::openHelpFile},
    };
}

} // namespace

// menu_ has no QObject parent, so the unique_ptr deletes it with this object. Its actions and the
// online submenu, created by addAction and addMenu as its children, go with it.
ContextMenu::ContextMenu(SettingsStore& store, PictureWidget& picture, QObject* parent)
    : QObject(parent), store_(store), picture_(picture), menu_(std::make_unique<QMenu>()) {
    menu_->setObjectName(QStringLiteral("mnuMainMenu"));
    menu_->setTitle(QStringLiteral("mainmenu"));
    QMenu* online = nullptr;
    // online is captured by reference so that the second call to fill sees the submenu the first
    // call created.
    auto fill = [this, &online](QMenu* menu, const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            QAction* action = nullptr;
            switch (row.kind) {
            case Kind::Separator:
                action = menu->addSeparator();
                break;
            case Kind::Submenu:
                online = menu->addMenu(QString::fromUtf8(row.caption));
                online->setObjectName(QString::fromUtf8(row.name));
                action = online->menuAction();
                break;
            case Kind::Item:
            case Kind::Checkable:
                action = menu->addAction(QString::fromUtf8(row.caption));
                action->setCheckable(row.kind == Kind::Checkable);
                break;
            }
            // Separators and the submenu's own action are named too, so item() can reach every
            // row.
            action->setObjectName(QString::fromUtf8(row.name));
            // Each command sets its own marks: the automatic toggle of a
            // checkable item is overwritten by what the command decides.
            if (row.command)
                connect(action, &QAction::triggered, this,
                        [this, command = row.command] { command(*this); });
        }
    };
    fill(menu_.get(), mainRows());
    fill(online, onlineRows());
}

// Defined here, where QMenu is a complete type, so the unique_ptr can delete it; the header only
// declares QMenu.
ContextMenu::~ContextMenu() = default;

void ContextMenu::popupAt(const QPoint& globalPos) {
    // popup() rather than exec(): the command runs from the menu's own event
    // handling in the main loop, so a reload or quit that deletes this object
    // (later, once back in the loop) never returns into a finished nested loop.
    menu_->popup(globalPos);
}

void ContextMenu::close() {
    // The menu may still be open (a reload started from the keyboard while
    // it shows): nothing may be picked from a menu being torn down.
    menu_->hide();
}

// findChild searches recursively by default, so items of the online submenu are found too; a name
// with no action gives nullptr.
QAction* ContextMenu::item(const QString& name) const {
    return menu_->findChild<QAction*>(name);
}

void ContextMenu::applyFunctionsMarks() {
    // Any value but exactly "1", empty included, counts as off. "1" checks Turn all functions ON
    // and clears Switch off; any other value does the reverse.
    const bool on = store_.values().gaugeFunctions == "1";
    item("mnuSwitchOff")->setChecked(!on);
    item("mnuTurnFunctionsOn")->setChecked(on);
}

void ContextMenu::applyDevelopmentItem() {
    const q::SettingsValues& s = store_.values();
    QAction* edit = item("mnuEditWidget");
    // The item appears only when debug is "1" and an editor is set. For example, debug "1" with
    // editor "myproject" shows "Edit Widget using myproject".
    if (s.debug != "1" || s.defaultEditor.empty()) {
        edit->setVisible(false);
        return;
    }
    edit->setText(QStringLiteral("Edit Widget using ") + QString::fromStdString(s.defaultEditor));
    edit->setVisible(true);
}

void ContextMenu::setLockMark(bool checked) {
    item("mnuLockWidget")->setChecked(checked);
}

void ContextMenu::setHideMinutes(int minutes) {
    // Zero or a negative count leaves the caption as it was; 5 gives "Hide Widget for 5 min.".
    if (minutes > 0)
        item("mnuHideWidget")->setText(QStringLiteral("Hide Widget for %1 min.").arg(minutes));
}

void ContextMenu::toggleLock() {
    // The sound plays before the state changes. Any stored value other than "1" counts as
    // unlocked, so an empty value locks. The mark, the picture and the stored setting then all
    // take the same new state.
    playEffectSound(store_, "lock.wav");
    const bool lock = store_.values().preventDragging != "1";
    setLockMark(lock);
    picture_.setLocked(lock);
    store_.set(&q::SettingsValues::preventDragging, lock ? "1" : "0");
}

void ContextMenu::switchFunctionsOff() {
    // Unlike switchFunctionsOn, no sound plays; the marks are reapplied from the value just
    // stored.
    store_.set(&q::SettingsValues::gaugeFunctions, "0");
    applyFunctionsMarks();
}

void ContextMenu::switchFunctionsOn() {
    playEffectSound(store_, "ting.wav");
    store_.set(&q::SettingsValues::gaugeFunctions, "1");
    applyFunctionsMarks();
}

void ContextMenu::showHelp() {
    playEffectSound(store_, "till.wav");
    emit helpRequested();
}

void ContextMenu::openProgramFolder() {
    const std::string folder = platform::programFolder();
    // The folder is checked first, so a missing folder gets the fuller warning instead of the
    // plain failure message.
    if (platform::folderExists(folder))
        openOrSay(folder, "Attempt to open folder failed.");
    else
        sayNoWorkingDirectory("a folder for this widget", folder);
}

void ContextMenu::openEditor() {
    // defaultEditor is used as the path of a file for the desktop to open; a path that does not
    // exist takes the warning branch.
    const std::string project = store_.values().defaultEditor;
    if (platform::fileExists(project))
        openOrSay(project, "Attempt to open the IDE for this widget failed.");
    else
        sayNoWorkingDirectory("an IDE for this widgt", project);
}

void ContextMenu::openHelpFile() {
    const std::string chm = platform::programFile("help/Help.chm");
    if (!platform::fileExists(chm)) {
        platform::messageBox().show(
            "The help file - velmar.html.html- is missing from the help folder.", Buttons::Ok,
            Icon::None);
        return;
    }
    // A desktop without a viewer for compiled help gets the same pages as
    // plain HTML in the browser, so the help always opens.
    std::string target = chm;
    if (!platform::shell().hasApplicationFor(chm)) {
        const std::string html = platform::programFile("help/html/index.html");
        if (platform::fileExists(html))
            target = html;
    }
    // When the HTML page is missing as well, the compiled help is still opened even without a
    // registered viewer.
    platform::shell().open(target, platform::programFolder());
}
