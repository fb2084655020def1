// The about overlay: the about picture with the version line in a frameless
// window of its own, faded in over the desktop by the About command and faded
// out by a click on it.
#pragma once

#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <string>

class PictureLibrary;
class SettingsStore;

class AboutOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeInterval = 20;
    static constexpr double kFadeStep = 0.05;

    AboutOverlay(const SettingsStore& store, const PictureLibrary& pictures);

    // Centres the overlay on a screen of the given size (the primary screen
    // as it is when the size is not known) and fades it in.
    void showCentred(int screenWidth, int screenHeight);

    // The alpha the picture and the text are drawn with (0 to 1).
    double opacity() const { return opacity_; }
    // True once the overlay has been asked to show.
    bool isShowRequested() const { return showRequested_; }

    QTimer& fadeInTimer() { return fadeIn_; }
    QTimer& fadeOutTimer() { return fadeOut_; }

    // "version M.m.r" after 124 blanks, the numbers being this build's.
    static std::string versionText();
    // Where a window of the given size is put to stand in the middle of a
    // screen of the given size, in single precision and not rounded.
    static QPointF centredPosition(int screenWidth, int screenHeight, int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

public:
    // The fade timers' ticks.
    void fadeInStep();
    void fadeOutStep();

private:
    const SettingsStore& store_;
    const PictureLibrary& pictures_;
    QTimer fadeIn_;
    QTimer fadeOut_;
    double opacity_ = 0;
    bool showRequested_ = false;
};
