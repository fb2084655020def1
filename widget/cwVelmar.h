// The image widget: draws the product picture at a zoom and an opacity,
// resizes it with Ctrl+wheel, opens the context menu on a right click, and
// carries the locked and hidden flags.
#pragma once

#include <QObject>
#include <QRegion>
#include <string>

class QWidget;
class QPainter;

class cwVelmar : public QObject {
    Q_OBJECT
public:
    // Creates the toolkit widget as a child of parent (the host window).
    explicit cwVelmar(QWidget* parent);
    ~cwVelmar() override;

    // The toolkit widget whose events this class handles.
    QWidget* Widget() const;

    double Zoom() const;
    void setZoom(double value); // clamps to 0.05..1.2; repaints when changed
    const std::string& ZoomDirection() const;
    void setZoomDirection(const std::string& value);
    double opacity() const;
    void setOpacity(double value);
    bool Locked() const;
    void setLocked(bool value);
    bool Hidden() const;
    void setHidden(bool value); // true: opacity 0; false: opacity from the setting

    // Asks for the toolkit widget to be painted again.
    void requestRepaint();

    // Repaint requests made so far (tests read it to see what a change asked for).
    int repaintRequests() const;

    // Event handlers of the toolkit widget.
    void W_Paint(QPainter& painter);
    void W_MouseDown(int Button, int Shift, float x, float y);
    void W_MouseWheel(int MouseKeys, int Rotation, int LineOffset, float xAbs, float yAbs);

    // The window pixels the picture covers as painted now (device pixels of
    // the host window): where the widget takes the mouse.
    QRegion paintedRegion() const;

private:
    void Draw(QPainter& CC, double mOpacity);
    void updateWindowShape();

    struct Impl;
    Impl* d;
};
