// The hidden window that owns the right-click menu.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QPoint;

class menuForm : public QObject {
    Q_OBJECT
public:
    menuForm();
    ~menuForm() override;

    void unload();
    // Pops the menu up at a global screen position (the image widget's right click).
    void popupAt(const QPoint& globalPos);

    // The pop-up (object name "mnuMainMenu") and its items, found by their names.
    QMenu* mainMenu() const;
    QAction* item(const QString& name) const;

private:
    QMenu* menu_ = nullptr;
};

// The menu state rules that adjustMainControls applies, in its order:
void applyFunctionsSwitchRule(); // rule 1: the two function marks from gaugeFunctions
void applyDevelopmentItemRule(); // rule 2: mnuEditWidget visible and captioned, or hidden
void setLockMark(bool checked);  // rule 3: the mark of mnuLockWidget
void applyHideCaptionRule();     // rule 4: "Hide Widget for N min."
