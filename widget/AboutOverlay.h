// The about overlay: the about picture with the version line in a frameless
// window of its own, faded in over the desktop by the About command and faded
// out by a click on it.
//
// Without a compositing manager nothing shows through the window: it is then
// shaped like the picture, drawn solid inside that shape, and shown and hidden
// at once instead of fading (a fade would pass through black).
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>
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
    ~AboutOverlay() override;

    // Centres the overlay on a screen with the given geometry (the primary
    // screen as it is when the geometry is empty) and fades it in (shows it
    // at once where nothing shows through).
    void showCentred(const QRect& screen);

    // The alpha the picture and the text are drawn with (0 to 1).
    double opacity() const { return opacity_; }
    // True once the overlay has been asked to show.
    bool isShowRequested() const { return showRequested_; }

    QTimer& fadeInTimer() { return fadeIn_; }
    QTimer& fadeOutTimer() { return fadeOut_; }

    // The window pixels the solid picture covers (device pixels): the
    // window's shape when nothing shows through it.
    QRegion solidRegion() const;

    // "version M.m.r" after 124 blanks, the numbers being this build's.
    static std::string versionText();
    // Where a window of the given size is put to stand in the middle of a
    // screen with the given geometry, in single precision and not rounded.
    static QPointF centredPosition(const QRect& screen, int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

public:
    // The fade timers' ticks.
    void fadeInStep();
    void fadeOutStep();

private:
    // The about picture at the window's pixel density, every pixel either
    // opaque or fully transparent: what is drawn when nothing shows through.
    const QImage& solidPicture() const;
    // Shapes the window (or clears its shape) for whether the desktop shows
    // through.
    void updateWindowShape();
    // A compositing manager started or stopped: the shape follows, and a
    // fade under way ends where it was going.
    void translucencyChanged(bool available);
    // Off the screen the pictures' pixels are let go (the shape stays known);
    // they are decoded again when the overlay is next shown.
    void releasePictures();

    const SettingsStore& store_;
    const PictureLibrary& pictures_;
    QTimer fadeIn_;
    QTimer fadeOut_;
    double opacity_ = 0;
    bool showRequested_ = false;

    struct Solid {
        qreal dpr = 0;
        unsigned generation = 0;
        QImage image;
        QRegion region;
        bool shaped = false; // region made for this density and picture
    };
    mutable Solid solid_;
};
