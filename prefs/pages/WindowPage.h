// The Window page: the widget's stacking level, its mouse handling, its
// opacity and hiding it for a while. The mouse, opacity and hiding choices act
// at once; hiding is even written to the settings file at once, so that a
// restart during a hide keeps it.
#pragma once

#include "prefs/PreferencePage.h"

class QCheckBox;
class QComboBox;
class QSlider;

class WindowPage : public PreferencePage {
    Q_OBJECT
public:
    explicit WindowPage(PreferenceContext& context, QWidget* parent = nullptr);

    // The window level list's items from the top (the list shows them the
    // other way up, so that a position is the stored level), and the hiding
    // times.
    static const QStringList& windowLevels();
    static const QStringList& hidingTimes();

    void fillLists() override;
    void loadFromSettings() override;
    void gatherIntoSettings() override;

private:
    void ignoreMouseClicked();
    void opacityChanged(int value);
    void widgetHiddenClicked();

    QComboBox* cmbWindowLevel_;
    QCheckBox* chkIgnoreMouse_;
    QSlider* sliOpacity_;
    QCheckBox* chkWidgetHidden_;
    QComboBox* cmbHidingTime_;
};
