// The one-page help window: one picture explaining the widget; a click on it
// puts the window away until the next time.
#pragma once

#include <QObject>

class QWidget;

class helpForm : public QObject {
    Q_OBJECT
public:
    helpForm();
    ~helpForm() override;

    void unload();

    // Centres the window on the screen, shows it (modeless) and restores it
    // when minimised; an open window moves back to the centre.
    void showCentred();
    // The click on the picture: hides the window and plays "ting.wav".
    void picHelp_Click();

    QWidget* window() const { return window_; }
    QWidget* picHelp() const { return picHelp_; }

private:
    QWidget* window_ = nullptr;
    QWidget* picHelp_ = nullptr;
};

// Where a window of the given outer size goes to sit in the middle of the
// screen, by the twips measures of the screen (left, top in pixels).
struct HelpPlacement {
    int left;
    int top;
};
HelpPlacement centredByTwips(int windowWidthPx, int windowHeightPx);
