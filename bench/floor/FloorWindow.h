// The floor every start-up figure of the widget is compared with: the least a
// Qt program does to put one picture on the desktop. One translucent
// frameless window, the picture scaled once to its size and drawn on each
// paint, and three timers that tick and do nothing, as the widget has three.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

class FloorWindow : public QWidget {
public:
    // zoom: the picture's size as the widget's gaugeSize / 100. oneShot: the
    // program ends after the first paint.
    FloorWindow(const QString& picturePath, double zoom, bool oneShot);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QPoint origin_;
    bool oneShot_;
    QTimer timers_[3];
};
