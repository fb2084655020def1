// The Fonts page: the font the preferences window is drawn in, kept as its
// name and size. Choosing it with a font dialog comes later; the boxes load
// and save the stored choice.
#pragma once

#include "prefs/PreferencePage.h"

class QLineEdit;

class FontsPage : public PreferencePage {
    Q_OBJECT
public:
    explicit FontsPage(PreferenceContext& context, QWidget* parent = nullptr);

    void loadFromSettings() override;
    void gatherIntoSettings() override;

private:
    QLineEdit* txtPrefsFont_;
    QLineEdit* txtPrefsFontSize_;
};
