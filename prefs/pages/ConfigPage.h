// The Configuration page: the widget's size and wheel direction, which act on
// the widget at once, and the tooltip and taskbar choices.
#pragma once

#include "prefs/PreferencePage.h"

class QCheckBox;
class QComboBox;
class QSlider;

class ConfigPage : public PreferencePage {
    Q_OBJECT
public:
    explicit ConfigPage(PreferenceContext& context, QWidget* parent = nullptr);

    // The wheel direction list's items, each the direction the widget takes.
    static const QStringList& wheelDirections();

    void fillLists() override;
    void loadFromSettings() override;
    void gatherIntoSettings() override;

private:
    void sizeChanged(int value);
    void wheelDirectionChosen(int position);
    void balloonTooltipsClicked();
    void taskbarClicked();

    QSlider* sliGaugeSize_;
    QComboBox* cmbScrollWheelDirection_;
    QCheckBox* chkEnableTooltips_;
    QCheckBox* chkEnableBalloonTooltips_;
    QCheckBox* chkShowTaskbar_;
};
