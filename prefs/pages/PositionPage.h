// The Position page: how the widget behaves on a tablet that turns between
// landscape and portrait (hidden in one of them, placed by percent, or locked
// at fixed positions), and whether it can be dragged at all.
#pragma once

#include "prefs/PreferencePage.h"

#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;

class PositionPage : public PreferencePage {
    Q_OBJECT
public:
    explicit PositionPage(PreferenceContext& context, QWidget* parent = nullptr);

    // The aspect list's items ("none", "portrait", "landscape"), the on/off
    // lists' items, and whether an aspect choice hides the widget in an
    // orientation.
    static const QStringList& aspectChoices();
    static const QStringList& onOffChoices();
    static bool hidesInOrientation(int aspectChoice, const std::string& orientation);

    void fillLists() override;
    void loadFromSettings() override;
    void gatherIntoSettings() override;

private:
    void aspectHiddenChosen(int position);
    void widgetPositionChosen(int position);
    void preventDraggingChanged(int state);
    // With the widget locked, the offset boxes of the current orientation tell
    // where the widget was last sampled.
    void setPositionTooltips();
    bool inLandscape() const;

    QComboBox* cmbAspectHidden_;
    QComboBox* cmbWidgetPosition_;
    QComboBox* cmbWidgetLandscape_;
    QComboBox* cmbWidgetPortrait_;
    QLineEdit* txtLandscapeHoffset_;
    QLineEdit* txtLandscapeVoffset_;
    QLineEdit* txtPortraitHoffset_;
    QLineEdit* txtPortraitYoffset_;
    QCheckBox* chkPreventDragging_;
};
