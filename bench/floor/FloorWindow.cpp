/*
 * Builds the floor window. The constructor scales the picture once to the zoomed box and sets its
 * zoomed margin, each paint only draws it, and the three timers tick into empty slots.
 */
#include "FloorWindow.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>

namespace {
// The widget's picture box: 570 units square from (15, 27), times the zoom.
constexpr int kSide = 570;
constexpr int kLeft = 15;
constexpr int kTop = 27;
constexpr int kIntervals[3] = {6000, 2500, 5000};
} // namespace

FloorWindow::FloorWindow(const QString& picturePath, double zoom, bool oneShot)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), oneShot_(oneShot) {
    setWindowTitle(QStringLiteral("floor"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // At zoom 1.5 the side is lround(855) = 855 pixels; at 0.33 it is lround(188.1) = 188.
    const int side = static_cast<int>(std::lround(kSide * zoom));
    picture_ =
        QImage(picturePath).scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    origin_ = QPoint(static_cast<int>(std::lround(kLeft * zoom)),
                     static_cast<int>(std::lround(kTop * zoom)));
    // The window reaches one pixel past the box's far edge: at zoom 1.5, ceil(585 × 1.5) = 878,
    // plus 1 gives 879.
    resize(static_cast<int>(std::ceil((kLeft + kSide) * zoom)) + 1,
           static_cast<int>(std::ceil((kTop + kSide) * zoom)) + 1);
    for (int i = 0; i < 3; ++i) {
        timers_[i].setInterval(kIntervals[i]);
        // The empty slot does nothing, so each tick costs only the wake-up.
        connect(&timers_[i], &QTimer::timeout, this, [] {});
        timers_[i].start();
    }
}

void FloorWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(origin_, picture_);
    // Once this paint has reached the screen.
    if (oneShot_)
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
