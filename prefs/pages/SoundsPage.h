// The Sounds page: whether the widget plays its sounds (through Save).
#pragma once

#include "prefs/PreferencePage.h"

class QCheckBox;

class SoundsPage : public PreferencePage {
    Q_OBJECT
public:
    explicit SoundsPage(PreferenceContext& context, QWidget* parent = nullptr);

    void loadFromSettings() override;
    void gatherIntoSettings() override;

private:
    QCheckBox* chkEnableSounds_;
};
