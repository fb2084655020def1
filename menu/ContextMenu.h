// The right-click menu of the widget and the commands behind it. Commands
// that act on the widget alone (lock, the functions switch, opening folders,
// files and pages) run here; those that concern the whole program (about,
// preferences, help, reload, hide, close) are asked of its owner by signals.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class PictureWidget;
class QAction;
class QMenu;
class QPoint;
class SettingsStore;

class ContextMenu : public QObject {
    Q_OBJECT
public:
    ContextMenu(SettingsStore& store, PictureWidget& picture, QObject* parent = nullptr);
    ~ContextMenu() override;

    // Pops the menu up at a global screen position.
    void popupAt(const QPoint& globalPos);
    // Closes the menu if it is open (the widget is being torn down).
    void close();

    // The pop-up (object name "mnuMainMenu") and its items, found by their names.
    QMenu* menu() const { return menu_.get(); }
    QAction* item(const QString& name) const;

    // The state rules, applied with the settings: the two function marks
    // from gaugeFunctions; the development item shown with its editor, or
    // hidden; the lock mark; the hide item's length.
    void applyFunctionsMarks();
    void applyDevelopmentItem();
    void setLockMark(bool checked);
    void setHideMinutes(int minutes);

    // The commands of the items.
    void toggleLock();
    void switchFunctionsOff();
    void switchFunctionsOn();
    void showHelp();
    void openProgramFolder();
    void openEditor();
    void openHelpFile();

signals:
    void aboutRequested();
    void preferencesRequested();
    void helpRequested();
    void reloadRequested();
    void hideRequested();
    void quitRequested();

private:
    SettingsStore& store_;
    PictureWidget& picture_;
    std::unique_ptr<QMenu> menu_;
};
