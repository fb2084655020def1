// The one-page help: one picture explaining the widget, in a window of its
// own; a click on the picture puts the window away until the next time. The
// picture is compiled into the program (Qt's resource system).
#pragma once

#include <QImage>
#include <QWidget>

class ScreenPlacement;
class SettingsStore;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const SettingsStore& store);

    // Centres the window on the primary screen, shows it (modeless) and
    // restores it when minimised; an open window moves back to the centre.
    void showCentred(const ScreenPlacement& placement);

    // The picture control (object name "picHelp").
    QWidget* picture() const { return picture_; }

    // Where a window of the given outer size goes to sit in the middle of the
    // primary screen, by the screen's twips measures, counted from the
    // screen's origin (the primary screen as it is, when not measured yet).
    static QPoint centredByTwips(const ScreenPlacement& placement, int windowWidth,
                                 int windowHeight);

private:
    // The click on the picture: hides the window and plays "ting.wav".
    void pictureClicked();

    const SettingsStore& store_;
    QWidget* picture_;
};
