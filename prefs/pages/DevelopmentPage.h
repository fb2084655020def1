// The Development page: the debug switch, the double-click command, the file
// that Shift+double-click opens, the editor of the program's own sources, and
// the link to the source repository.
#pragma once

#include "prefs/PreferencePage.h"

#include "core/Errors.h"

#include <QPalette>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

class DevelopmentPage : public PreferencePage {
    Q_OBJECT
public:
    // What the editor box shows while debugging is off: what kind of path
    // belongs there.
    static const char* const kExampleEditorPath;

    explicit DevelopmentPage(PreferenceContext& context, QWidget* parent = nullptr);

    // The debug list's items: off, on.
    static const QStringList& debugChoices();

    void fillLists() override;
    void loadFromSettings() override;
    void gatherIntoSettings() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void debugChosen(int position);
    // The "..." buttons: a file chosen into the box, created empty on request.
    void pickFileInto(QLineEdit& box, const q::ErrorSite& site);
    void setLinkColour(QPalette::ColorRole role);

    QComboBox* cmbDebug_;
    QLineEdit* txtDblClickCommand_;
    QLineEdit* txtOpenFile_;
    QToolButton* btnOpenFile_;
    QLabel* lblDefaultEditor_;
    QFrame* fraDefaultEditor_;
    QLineEdit* txtDefaultEditor_;
    QToolButton* btnDefaultEditor_;
    QLabel* lblEditorNote_;
    QLabel* lblGitHub_;
};
