// The product picture on the widget window: drawn at a zoom and an opacity,
// resized with Ctrl+wheel, the context menu on a right click. It carries the
// locked and hidden states of the widget, and makes the window take the mouse
// only where the picture is painted.
#pragma once

#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

class PictureLibrary;
class SettingsStore;

class PictureWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMinZoom = 0.05;
    static constexpr double kMaxZoom = 1.2;
    static constexpr double kZoomStep = 0.02;

    PictureWidget(SettingsStore& store, const PictureLibrary& pictures, QWidget* parent);

    double zoom() const { return zoom_; }
    // Clamps to kMinZoom..kMaxZoom; repaints when changed.
    void setZoom(double value);
    // "up": turning the wheel up shrinks the picture; anything else grows it.
    const std::string& zoomDirection() const { return zoomDirection_; }
    void setZoomDirection(const std::string& value);
    double opacity() const { return opacity_; }
    void setOpacity(double value);
    bool isLocked() const { return locked_; }
    void setLocked(bool value) { locked_ = value; }
    bool isPictureHidden() const { return pictureHidden_; }
    // Hidden: opacity 0. Shown again: the opacity of the opacity setting.
    void setPictureHidden(bool value);

    // Asks for a repaint and brings the window's shape up to date.
    void requestRepaint();
    // Repaint requests made so far (tests read it to see what a change asked for).
    int repaintRequests() const { return repaints_; }

    // The window pixels the picture covers as painted now (device pixels of
    // the widget): where the window takes the mouse.
    QRegion paintedRegion() const;

    // The size that holds the picture at the current zoom, from the widget's
    // top left: the window needs no more than this.
    QSize extent() const;

signals:
    void contextMenuRequested(const QPoint& globalPos);
    void zoomChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The picture as drawn at the current zoom, built once per zoom, device
    // pixel ratio and picture; a paint only copies it.
    struct Scaled {
        double zoom = -1;
        qreal dpr = 0;
        unsigned generation = ~0u;
        QImage image;  // device pixels, devicePixelRatio set
        QImage solid;  // the same with alpha at or above 128 made opaque and the
                       // rest cleared; made only when nothing shows through
        QPoint origin; // top left in device pixels
    };
    const Scaled& scaledPicture() const;
    // The picture drawn side by side device pixels: filtered from the
    // smallest of its halvings that is at least that large, so a resize
    // costs what the new size costs, not what the decoded picture does.
    QImage resized(const QImage& source, int side) const;
    const QImage& solidPicture() const;
    void resizeByWheelNotch(int lineOffset);
    void updateWindowShape();

    SettingsStore& store_;
    const PictureLibrary& pictures_;
    double zoom_ = 0.1;
    std::string zoomDirection_;
    double opacity_ = 0;
    bool locked_ = false;
    bool pictureHidden_ = false;
    int repaints_ = 0;

    // Fine-grained wheels send fractions of a notch: whole notches count, the
    // rest waits for the next event with the same keys, in the same direction.
    int pendingWheel_ = 0;
    Qt::KeyboardModifiers lastWheelModifiers_;
    Qt::MouseButtons lastWheelButtons_;

    mutable Scaled scaled_;
    // The decoded picture halved again and again (each made once, from the
    // one before), for the picture it was made from.
    struct Halvings {
        qint64 source = 0; // the decoded picture's cache key
        std::vector<QImage> images;
    };
    mutable Halvings halvings_;
    // The decoded picture and its halvings are kept only while the user is
    // resizing: once the wheel rests, only the picture as drawn stays.
    mutable QTimer releaseSource_;
    void releaseSource() const;

    // What the window's shape was last made from.
    struct ShapeKey {
        double zoom = -1;
        qreal dpr = 0;
        unsigned generation = ~0u;
        bool visible = false;
        bool translucent = true;
        bool operator==(const ShapeKey& o) const {
            return zoom == o.zoom && dpr == o.dpr && generation == o.generation &&
                   visible == o.visible && translucent == o.translucent;
        }
    };
    ShapeKey lastShape_;
    bool shapeApplied_ = false;
};
