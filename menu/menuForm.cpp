#include "menu/menuForm.h"

#include "common/error.h"
#include "menu/commands.h"
#include "menu/links.h"
#include "startup/modMain.h"

#include <QAction>
#include <QMenu>

namespace {

enum class Kind { Item, Separator, Checkable, Submenu };

struct Row {
    const char* name;
    const char* caption;
    Kind kind;
    void (*command)();
};

// The pop-up, top to bottom. The three empty captions are ordinary items, not
// separators; "(F5)" is only text: the host window handles the key.
const Row kMainItems[] = {
    {"mnuAbout", "About Quorvane Cairo widget", Kind::Item, mnuAbout_Click},
    {"mnuBlank5", "-", Kind::Separator, nullptr},
    {"mnuProgramPreferences", "Widget Preferences", Kind::Item, mnuProgramPreferences_Click},
    {"mnublank1", "-", Kind::Separator, nullptr},
    {"mnuCoffee", "Donate a coffee with KoFi", Kind::Item, [] { mnuCoffee_ClickEvent(2); }},
    {"blank7", "", Kind::Item, nullptr},
    {"mnuHelpSplash", "Quorvane One-Page Help", Kind::Item, mnuHelpPdf_Click},
    {"mnuOnline", "Online Help and other options", Kind::Submenu, nullptr},
    {"blank2", "", Kind::Item, nullptr},
    {"mnuAppFolder", "Reveal Widget in Windows Explorer", Kind::Item, mnuAppFolder_Click},
    {"blank4", "", Kind::Item, nullptr},
    {"menuRestart", "Reload Widget (F5)", Kind::Item, menuRestart_Click},
    {"mnuEditWidget", "Edit Widget using...", Kind::Item, mnuEditWidget_Click},
    {"mnuSwitchOff", "Switch off my functions", Kind::Checkable, mnuSwitchOff_Click},
    {"mnuTurnFunctionsOn", "Turn all functions ON", Kind::Checkable, mnuTurnFunctionsOn_Click},
    {"mnuseparator1", "-", Kind::Separator, nullptr},
    {"mnuLockWidget", "Lock Widget", Kind::Checkable, mnuLockWidget_Click},
    {"mnuHideWidget", "Hide Widget", Kind::Item, mnuHideWidget_Click},
    {"mnuQuit", "Close Widget", Kind::Item, mnuQuit_Click},
};

const Row kOnlineItems[] = {
    {"mnuWidgets", "See the other widgets", Kind::Item, mnuWidgets_Click},
    {"mnuLatest", "Download Latest Version from Github", Kind::Item, mnuLatest_Click},
    {"mnuSupport", "Contact Support", Kind::Item, mnuSupport_ClickEvent},
    {"mnuFacebook", "Chat about the widget on Facebook", Kind::Item, mnuFacebook_Click},
    {"mnuHelpHTM", "Open Help CHM", Kind::Item, mnuHelpHTM_Click},
};

template <size_t N> void fill(QMenu* menu, const Row (&rows)[N], QMenu** online) {
    for (const Row& row : rows) {
        QAction* action = nullptr;
        switch (row.kind) {
        case Kind::Separator:
            action = menu->addSeparator();
            break;
        case Kind::Submenu: {
            QMenu* sub = menu->addMenu(QString::fromUtf8(row.caption));
            sub->setObjectName(QString::fromUtf8(row.name));
            action = sub->menuAction();
            if (online)
                *online = sub;
            break;
        }
        case Kind::Item:
        case Kind::Checkable:
            action = menu->addAction(QString::fromUtf8(row.caption));
            action->setCheckable(row.kind == Kind::Checkable);
            break;
        }
        action->setObjectName(QString::fromUtf8(row.name));
        if (row.command) {
            // Each command sets its own marks: the automatic toggle of a
            // checkable item is overwritten by what the command decides.
            QObject::connect(action, &QAction::triggered, menu, row.command);
        }
    }
}

QAction& menuItem(const char* name) {
    QAction* action = theMenu().item(QString::fromUtf8(name));
    if (!action)
        throw q::err::objectNotSet();
    return *action;
}

} // namespace

menuForm::menuForm() : menu_(new QMenu) {
    menu_->setObjectName(QStringLiteral("mnuMainMenu"));
    menu_->setTitle(QStringLiteral("mainmenu"));
    QMenu* online = nullptr;
    fill(menu_, kMainItems, &online);
    fill(online, kOnlineItems, nullptr);
}

menuForm::~menuForm() {
    delete menu_;
}

void menuForm::unload() {
    // The menu may still be open (a reload started from the keyboard while
    // it shows); close it so nothing is picked from a menu being torn down.
    menu_->hide();
}

void menuForm::popupAt(const QPoint& globalPos) {
    // popup() rather than exec(): the command runs from the menu's own event
    // handling in the main loop, so a reload or quit that deletes this object
    // (later, once back in the loop) never returns into a finished nested loop.
    menu_->popup(globalPos);
}

QMenu* menuForm::mainMenu() const {
    return menu_;
}

QAction* menuForm::item(const QString& name) const {
    return menu_->findChild<QAction*>(name);
}

void applyFunctionsSwitchRule() {
    const bool on = g.gaugeFunctions == "1";
    menuItem("mnuSwitchOff").setChecked(!on);
    menuItem("mnuTurnFunctionsOn").setChecked(on);
}

void applyDevelopmentItemRule() {
    QAction& edit = menuItem("mnuEditWidget");
    if (g.debug != "1" || g.defaultEditor.empty()) {
        edit.setVisible(false);
        return;
    }
    edit.setText(QStringLiteral("Edit Widget using ") + QString::fromStdString(g.defaultEditor));
    edit.setVisible(true);
}

void setLockMark(bool checked) {
    menuItem("mnuLockWidget").setChecked(checked);
}

void applyHideCaptionRule() {
    if (g.hideMinutes > 0)
        menuItem("mnuHideWidget")
            .setText(QStringLiteral("Hide Widget for %1 min.").arg(g.hideMinutes));
}
