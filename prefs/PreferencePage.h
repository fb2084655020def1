// One page of the preferences window: a captioned frame holding an inner
// frame with the page's controls. The window fills the lists, loads the
// controls from the settings in memory and gathers them back on Save,
// page by page.
#pragma once

#include "prefs/PreferenceContext.h"

#include <QGroupBox>

class PreferencePage : public QGroupBox {
    Q_OBJECT
public:
    // objectName: the page frame's name ("fraGeneral"); the inner frame is
    // named objectName + "Inner" where the page has one.
    PreferencePage(PreferenceContext& context, const QString& objectName, const QString& caption,
                   QWidget* parent = nullptr);

    // The inner frame the controls sit in.
    QWidget* inner() const { return inner_; }

    // Fills the page's lists with their items.
    virtual void fillLists() {}
    // Sets every control from the settings in memory. Setting a value runs
    // the control's change handler exactly as a user change does, whenever
    // the value really changes. Throws on a value a control cannot take (a
    // list position outside its list, a check-box number other than 0, 1, 2).
    virtual void loadFromSettings() {}
    // Copies the controls into the settings in memory, as Save does.
    virtual void gatherIntoSettings() {}

signals:
    // A control changed (by the user or by loading): Save becomes possible.
    void changed();

protected:
    PreferenceContext& context_;

private:
    QWidget* inner_;
};
