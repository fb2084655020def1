// The General page: whether the widget starts with the desktop session and
// whether a double click on it runs its command. Both act through Save.
#pragma once

#include "prefs/PreferencePage.h"

class QCheckBox;

class GeneralPage : public PreferencePage {
    Q_OBJECT
public:
    explicit GeneralPage(PreferenceContext& context, QWidget* parent = nullptr);

    void loadFromSettings() override;
    void gatherIntoSettings() override;

private:
    QCheckBox* chkGenStartup_;
    QCheckBox* chkGaugeFunctions_;
};
