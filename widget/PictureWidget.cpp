#include "widget/PictureWidget.h"

#include "core/ErrorSites.h"
#include "core/Numbers.h"
#include "platform/WindowService.h"
#include "settings/SettingsStore.h"
#include "widget/PictureLibrary.h"
#include "widget/WindowShape.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kPictureSize = 570; // the picture's box before zooming
constexpr int kPictureLeft = 15;  // where the box starts at zoom 1
constexpr int kPictureTop = 27;
constexpr int kWheelNotch = 120; // angle delta of one wheel notch (1/8 degree units)
constexpr int kSolidAlpha = 128; // opaque enough to show without a compositor
// How long the wheel rests before the pixels a resize scales from are let go;
// the next notch decodes them again (a few frames' time, once).
constexpr int kKeepSourceMs = 2000;

// The buttons that count for a wheel turn: with any of them held the wheel
// does not resize.
constexpr Qt::MouseButtons kWheelButtons =
    Qt::LeftButton | Qt::RightButton | Qt::MiddleButton | Qt::XButton1 | Qt::XButton2;

} // namespace

PictureWidget::PictureWidget(SettingsStore& store, const PictureLibrary& pictures, QWidget* parent)
    : QWidget(parent), store_(store), pictures_(pictures) {
    setObjectName(QStringLiteral("velmar widget"));
    setGeometry(QRect(QPoint(0, 0), extent()));
    releaseSource_.setSingleShot(true);
    releaseSource_.setInterval(kKeepSourceMs);
    connect(&releaseSource_, &QTimer::timeout, this, &PictureWidget::releaseSource);
    // Nothing is drawn yet, so nothing of the window takes the mouse.
    updateWindowShape();
    connect(&platform::windows(), &platform::WindowService::translucencyChanged, this, [this] {
        requestRepaint();
        updateWindowShape();
    });
    // On a screen of another pixel density the picture covers other device pixels.
    if (parent && parent->windowHandle())
        connect(parent->windowHandle(), &QWindow::screenChanged, this,
                [this] { updateWindowShape(); });
}

void PictureWidget::setZoom(double value) {
    if (value == zoom_)
        return;
    zoom_ = std::clamp(value, kMinZoom, kMaxZoom);
    requestRepaint();
    emit zoomChanged();
}

QSize PictureWidget::extent() const {
    // One pixel more than the exact size: the scaled picture is placed on
    // whole device pixels, which may round up.
    auto side = [this](int offset) {
        return static_cast<int>(std::ceil((offset + kPictureSize) * zoom_)) + 1;
    };
    return {side(kPictureLeft), side(kPictureTop)};
}

void PictureWidget::setZoomDirection(const std::string& value) {
    if (value == zoomDirection_)
        return;
    zoomDirection_ = value;
    requestRepaint();
}

void PictureWidget::setOpacity(double value) {
    if (value == opacity_)
        return;
    opacity_ = value;
    // Not drawn at all (hidden, or invisible in this orientation): its
    // pixels are let go, and decoded again when it shows.
    if (opacity_ <= 0) {
        scaled_ = Scaled{};
        releaseSource();
    }
    requestRepaint();
}

void PictureWidget::setPictureHidden(bool value) {
    if (value == pictureHidden_)
        return;
    pictureHidden_ = value;
    if (value)
        setOpacity(0);
    else
        q::reportFailures(q::site::pictureHidden,
                          [&] { setOpacity(q::leadingNumber(store_.values().opacity) / 100); });
    requestRepaint();
}

void PictureWidget::requestRepaint() {
    ++repaints_;
    update();
    updateWindowShape();
}

const PictureWidget::Scaled& PictureWidget::scaledPicture() const {
    const qreal ratio = devicePixelRatioF();
    const unsigned generation = pictures_.generation();
    if (scaled_.zoom == zoom_ && scaled_.dpr == ratio && scaled_.generation == generation)
        return scaled_;
    scaled_ = Scaled{zoom_, ratio, generation, {}, {}, {}};
    // Never decoded larger than the largest size it is drawn at here (the
    // largest zoom): a resize scales from these pixels, not from the file.
    const int largest = static_cast<int>(std::ceil(kPictureSize * kMaxZoom * ratio));
    const QImage& source = pictures_.picture("velmar", QSize(largest, largest));
    const double scale = zoom_ * ratio;
    scaled_.origin = QPoint(static_cast<int>(std::lround(kPictureLeft * scale)),
                            static_cast<int>(std::lround(kPictureTop * scale)));
    const int side = static_cast<int>(std::lround(kPictureSize * scale));
    if (source.isNull() || side <= 0)
        return scaled_;
    scaled_.image = resized(source, side);
    scaled_.image.setDevicePixelRatio(ratio);
    releaseSource_.start();
    return scaled_;
}

void PictureWidget::releaseSource() const {
    releaseSource_.stop();
    halvings_ = Halvings{};
    pictures_.release("velmar");
}

QImage PictureWidget::resized(const QImage& source, int side) const {
    if (halvings_.source != source.cacheKey()) {
        // The first size of a picture (what a start shows) is filtered from
        // the decoded pixels alone; the halvings are made for the sizes that
        // follow, when the user resizes it.
        halvings_ = Halvings{source.cacheKey(), {}};
        if (source.size() == QSize(side, side))
            return source;
        return source.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // The smallest halving still at least as large as wanted (the decoded
    // picture itself when none is): never more than twice the size drawn,
    // so filtering between neighbouring pixels loses nothing of it.
    const QImage* from = &source;
    for (size_t i = 0;; ++i) {
        if (from->width() / 2 < side || from->height() / 2 < side)
            break;
        if (i == halvings_.images.size())
            halvings_.images.push_back(from->scaled(from->width() / 2, from->height() / 2,
                                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                           .convertToFormat(QImage::Format_ARGB32_Premultiplied));
        from = &halvings_.images[i];
    }
    // At the size of one of them, its pixels themselves are drawn (shared,
    // not copied).
    if (from->size() == QSize(side, side))
        return *from;
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, side, side), *from);
    return out;
}

const QImage& PictureWidget::solidPicture() const {
    const Scaled& picture = scaledPicture();
    if (scaled_.solid.isNull() && !picture.image.isNull()) {
        scaled_.solid = WindowShape::solidified(picture.image, kSolidAlpha);
        scaled_.solid.setDevicePixelRatio(picture.dpr);
    }
    return scaled_.solid;
}

void PictureWidget::paintEvent(QPaintEvent*) {
    if (opacity_ <= 0)
        return;
    const Scaled& picture = scaledPicture();
    if (picture.image.isNull())
        return;
    // Drawn at a whole device pixel from the prepared copy: no scaling while
    // painting, and exactly the pixels the window's shape was made from.
    const QPointF at(picture.origin.x() / picture.dpr, picture.origin.y() / picture.dpr);
    QPainter painter(this);
    if (platform::windows().translucencyAvailable()) {
        painter.setOpacity(opacity_);
        painter.drawImage(at, picture.image);
    } else {
        // Nothing shows through: the shaped window shows the picture solid.
        painter.drawImage(at, solidPicture());
    }
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) {
        // The window drags the widget: the press is its business.
        event->ignore();
        return;
    }
    event->accept();
    // A command picked from the menu may reload the widget: nothing here is
    // used after this.
    emit contextMenuRequested(event->globalPosition().toPoint());
}

void PictureWidget::wheelEvent(QWheelEvent* event) {
    event->accept();
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    const Qt::MouseButtons buttons = event->buttons() & kWheelButtons;
    const int delta = event->angleDelta().y();
    if (modifiers != lastWheelModifiers_ || buttons != lastWheelButtons_ ||
        (delta > 0) != (pendingWheel_ > 0))
        pendingWheel_ = 0;
    lastWheelModifiers_ = modifiers;
    lastWheelButtons_ = buttons;
    pendingWheel_ += delta;
    const int notches = pendingWheel_ / kWheelNotch;
    if (notches == 0)
        return;
    pendingWheel_ -= notches * kWheelNotch;
    // Ctrl alone resizes: not with Shift, not with a button held.
    if (modifiers != Qt::ControlModifier || buttons != Qt::NoButton)
        return;
    // Turning up is a negative line offset.
    const int lineOffset = notches > 0 ? -1 : 1;
    for (int i = 0; i < std::abs(notches); ++i)
        resizeByWheelNotch(lineOffset);
}

void PictureWidget::resizeByWheelNotch(int lineOffset) {
    if (store_.values().ignoreMouse == "1")
        return;
    if (zoomDirection_ == "up")
        setZoom(zoom_ - lineOffset * kZoomStep);
    else
        setZoom(zoom_ + lineOffset * kZoomStep);
    store_.set(&q::SettingsValues::gaugeSize, q::formatNumber(zoom_ * 100));
}

QRegion PictureWidget::paintedRegion() const {
    if (opacity_ <= 0)
        return {};
    const Scaled& picture = scaledPicture();
    if (picture.image.isNull())
        return {};
    const bool translucent = platform::windows().translucencyAvailable();
    return WindowShape::regionOf(translucent ? picture.image : solidPicture(), 1)
        .translated(picture.origin);
}

// The window takes the mouse only where the picture is painted; recomputed
// only when that changes, as it walks every pixel of the picture.
void PictureWidget::updateWindowShape() {
    QWidget* host = window();
    // A window kept off the screen takes no mouse: it needs no shape, nor
    // the picture decoded to make one.
    if (!host || host == this || host->testAttribute(Qt::WA_DontShowOnScreen))
        return;
    auto& service = platform::windows();
    const ShapeKey key{zoom_, devicePixelRatioF(), pictures_.generation(), opacity_ > 0,
                       service.translucencyAvailable()};
    if (shapeApplied_ && key == lastShape_)
        return;
    lastShape_ = key;
    shapeApplied_ = true;
    const QRegion inWindow = paintedRegion().translated(pos() * devicePixelRatioF());
    service.setInputRegion(*host, inWindow);
    if (key.translucent)
        service.clearShownRegion(*host);
    else
        service.setShownRegion(*host, inWindow);
}
