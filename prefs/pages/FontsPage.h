// The Fonts page: the font the preferences window is drawn in. "Font" opens
// the font dialog; the choice is stored (and written to the settings file) as
// soon as the dialog closes, and set on the whole window. The name and size
// boxes show the choice and take no typing. While corner resizing is on, a
// third box shows the type size the resizing gives.
#pragma once

#include "prefs/PreferencePage.h"

class QLabel;
class QLineEdit;
class QPushButton;
struct FormFont;

class FontsPage : public PreferencePage {
    Q_OBJECT
public:
    // The face the font dialog always opens on.
    static const char* const kDialogFace;

    explicit FontsPage(PreferenceContext& context, QWidget* parent = nullptr);

    void loadFromSettings() override;
    void gatherIntoSettings() override;

    // What the "Font" button does.
    void chooseFont();
    // The box of the type size in use while corner resizing is on, and its
    // caption: shown or hidden together.
    void showCurrentSize(bool shown);
    void setCurrentSize(double points);

private:
    void showChoice(const FormFont& font);

    QLabel* lblFontsTab0_;
    QLineEdit* txtPrefsFont_;
    QPushButton* btnPrefsFont_;
    QLabel* lblFontsTab7_;
    QLineEdit* txtPrefsFontSize_;
    QLabel* lblCurrentFontsTab_;
    QLineEdit* txtPrefsFontCurrentSize_;
};
