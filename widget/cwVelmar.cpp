#include "widget/cwVelmar.h"

#include "common/error.h"
#include "common/numbers.h"
#include "menu/menuForm.h"
#include "platform/window.h"
#include "startup/modMain.h"
#include "widget/imageList.h"
#include "widget/shape.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstdlib>

namespace {

using q::ErrorHandler;
using q::ModuleKind;

constexpr double kMinZoom = 0.05;
constexpr double kMaxZoom = 1.2;
constexpr double kZoomStep = 0.02;
constexpr int kPictureSize = 570; // the picture's box before zooming
constexpr int kWheelNotch = 120;  // angle delta of one wheel notch (1/8 degree units)

// The key-state bits of a wheel event: buttons, Shift and Ctrl. Ctrl alone is 8.
int mouseKeysOf(const QWheelEvent& e) {
    int keys = 0;
    const Qt::MouseButtons b = e.buttons();
    if (b & Qt::LeftButton)
        keys |= 1;
    if (b & Qt::RightButton)
        keys |= 2;
    if (e.modifiers() & Qt::ShiftModifier)
        keys |= 4;
    if (e.modifiers() & Qt::ControlModifier)
        keys |= 8;
    if (b & Qt::MiddleButton)
        keys |= 16;
    if (b & Qt::XButton1)
        keys |= 32;
    if (b & Qt::XButton2)
        keys |= 64;
    return keys;
}

int shiftOf(Qt::KeyboardModifiers m) {
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
           ((m & Qt::AltModifier) ? 4 : 0);
}

int buttonOf(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// The toolkit widget: a plain child widget whose events go to its owner.
class Surface : public QWidget {
public:
    Surface(cwVelmar* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

    void detach() { owner_ = nullptr; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!owner_)
            return;
        QPainter painter(this);
        owner_->W_Paint(painter);
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (owner_)
            owner_->W_MouseDown(buttonOf(e->button()), shiftOf(e->modifiers()),
                                static_cast<float>(e->position().x()),
                                static_cast<float>(e->position().y()));
        // A right click may have reloaded the widget: nothing here may be used now.
    }

    void wheelEvent(QWheelEvent* e) override {
        e->accept();
        if (!owner_)
            return;
        const int keys = mouseKeysOf(*e);
        // Fine-grained wheels send fractions of a notch: whole notches count,
        // the rest waits for the next event in the same direction.
        const int delta = e->angleDelta().y();
        if (keys != lastKeys_ || (delta > 0) != (pending_ > 0))
            pending_ = 0;
        lastKeys_ = keys;
        pending_ += delta;
        const int notches = pending_ / kWheelNotch;
        if (notches == 0)
            return;
        pending_ -= notches * kWheelNotch;
        const QPointF at = e->position();
        QPointer<Surface> alive(this);
        // Turning up is a negative line offset.
        const int lineOffset = notches > 0 ? -1 : 1;
        for (int i = 0; i < std::abs(notches) && alive && owner_; ++i)
            owner_->W_MouseWheel(keys, delta, lineOffset, static_cast<float>(at.x()),
                                 static_cast<float>(at.y()));
    }

private:
    cwVelmar* owner_;
    int pending_ = 0;
    int lastKeys_ = -1;
};

} // namespace

struct cwVelmar::Impl {
    int pictureLeft = 15;
    int pictureTop = 27;
    double zoom = 0;
    std::string zoomDirection;
    bool locked = false;
    bool hidden = false;
    double opacity = 0;
    int repaints = 0;
    QPointer<Surface> widget;

    // The picture as drawn at the current zoom, built once per zoom, device
    // pixel ratio and picture; the paint only copies it.
    struct Cache {
        double zoom = -1;
        qreal dpr = 0;
        unsigned generation = ~0u;
        QImage scaled; // device pixels, devicePixelRatio set
        QImage opaque; // the same with alpha at or above 128 made solid, the rest
                       // cleared; made only when nothing shows through
        QPoint origin; // top left in device pixels
    } cache;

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
    ShapeKey lastShape;
    bool shapeApplied = false;

    qreal dpr() const { return widget ? widget->devicePixelRatioF() : 1.0; }

    const Cache& picture() {
        const qreal ratio = dpr();
        const unsigned gen = imageList::generation();
        if (cache.zoom == zoom && cache.dpr == ratio && cache.generation == gen)
            return cache;
        cache.zoom = zoom;
        cache.dpr = ratio;
        cache.generation = gen;
        cache.scaled = QImage();
        cache.opaque = QImage();
        const QImage& source = imageList::get("velmar");
        const double scale = zoom * ratio;
        cache.origin = QPoint(static_cast<int>(std::lround(pictureLeft * scale)),
                              static_cast<int>(std::lround(pictureTop * scale)));
        const int side = static_cast<int>(std::lround(kPictureSize * scale));
        if (source.isNull() || side <= 0)
            return cache;
        cache.scaled = source.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        cache.scaled.setDevicePixelRatio(ratio);
        return cache;
    }

    const QImage& solidPicture() {
        const Cache& pic = picture();
        if (cache.opaque.isNull() && !pic.scaled.isNull()) {
            cache.opaque = widgetshape::solidified(pic.scaled, 128);
            cache.opaque.setDevicePixelRatio(pic.dpr);
        }
        return cache.opaque;
    }
};

cwVelmar::cwVelmar(QWidget* parent) : QObject(parent), d(new Impl) {
    const ErrorHandler onError{"Class_Initialize", ModuleKind::ClassModule, "cwVelmar"};
    onError([&] {
        d->pictureLeft = 15;
        d->pictureTop = 27;
        d->zoom = 0;
        auto* surface = new Surface(this, parent);
        surface->setObjectName("velmar widget");
        surface->setGeometry(0, 0, 1000, 1000);
        surface->setMouseTracking(false);
        d->widget = surface;
        // Set directly: no clamping and no repaint yet.
        d->zoom = 0.1;
        // Nothing is drawn yet, so nothing of the window takes the mouse.
        updateWindowShape();
    });
    connect(&platform::windows(), &platform::WindowService::translucencyChanged, this,
            [this](bool) {
                requestRepaint();
                updateWindowShape();
            });
    // On a screen of another pixel density the picture covers other device pixels.
    if (parent && parent->windowHandle())
        connect(parent->windowHandle(), &QWindow::screenChanged, this,
                [this] { updateWindowShape(); });
}

cwVelmar::~cwVelmar() {
    if (d->widget)
        static_cast<Surface*>(d->widget.data())->detach();
    delete d;
}

QWidget* cwVelmar::Widget() const {
    return d->widget;
}

double cwVelmar::Zoom() const {
    return d->zoom;
}

void cwVelmar::setZoom(double value) {
    const ErrorHandler onError{"Zoom", ModuleKind::ClassModule, "cwVelmar"};
    onError([&] {
        if (value == d->zoom)
            return;
        d->zoom = value;
        if (d->zoom > kMaxZoom)
            d->zoom = kMaxZoom;
        if (d->zoom < kMinZoom)
            d->zoom = kMinZoom;
        requestRepaint();
    });
}

const std::string& cwVelmar::ZoomDirection() const {
    return d->zoomDirection;
}

void cwVelmar::setZoomDirection(const std::string& value) {
    const ErrorHandler onError{"ZoomDirection", ModuleKind::ClassModule, "cwVelmar"};
    onError([&] {
        if (value == d->zoomDirection)
            return;
        d->zoomDirection = value;
        requestRepaint();
    });
}

double cwVelmar::opacity() const {
    return d->opacity;
}

void cwVelmar::setOpacity(double value) {
    const ErrorHandler onError{"opacity", ModuleKind::ClassModule, "cwVelmar"};
    onError([&] {
        if (value == d->opacity)
            return;
        d->opacity = value;
        requestRepaint();
    });
}

bool cwVelmar::Locked() const {
    return d->locked;
}

void cwVelmar::setLocked(bool value) {
    d->locked = value;
}

bool cwVelmar::Hidden() const {
    return d->hidden;
}

void cwVelmar::setHidden(bool value) {
    const ErrorHandler onError{"Hidden", ModuleKind::ClassModule, "cwVelmar"};
    onError([&] {
        if (value == d->hidden)
            return;
        d->hidden = value;
        if (value)
            setOpacity(0);
        else
            setOpacity(q::fVal(g.opacity) / 100);
        requestRepaint();
    });
}

void cwVelmar::requestRepaint() {
    ++d->repaints;
    if (d->widget)
        d->widget->update();
    updateWindowShape();
}

int cwVelmar::repaintRequests() const {
    return d->repaints;
}

void cwVelmar::W_Paint(QPainter& painter) {
    const ErrorHandler onError{"W_Paint", ModuleKind::ClassModule, "cwVelmar"};
    onError([&] { Draw(painter, d->opacity); });
}

void cwVelmar::Draw(QPainter& CC, double mOpacity) {
    if (mOpacity <= 0)
        return;
    const Impl::Cache& pic = d->picture();
    if (pic.scaled.isNull())
        return;
    // Drawn at a whole device pixel from the prepared copy: no scaling while
    // painting, and exactly the pixels the window's shape was made from.
    const qreal ratio = pic.dpr;
    const QPointF at(pic.origin.x() / ratio, pic.origin.y() / ratio);
    CC.save();
    if (platform::windows().translucencyAvailable()) {
        CC.setOpacity(mOpacity);
        CC.drawImage(at, pic.scaled);
    } else {
        // Nothing shows through: the shaped window shows the picture solid.
        CC.drawImage(at, d->solidPicture());
    }
    CC.restore();
}

void cwVelmar::W_MouseDown(int Button, int, float x, float y) {
    const ErrorHandler onError{"W_MouseDown", ModuleKind::ClassModule, "cwVelmar"};
    onError([&] {
        if (Button != 2 || !d->widget)
            return;
        const QPoint global = d->widget->mapToGlobal(QPointF(x, y)).toPoint();
        theMenu().popupAt(global);
    });
}

void cwVelmar::W_MouseWheel(int MouseKeys, int, int LineOffset, float, float) {
    const ErrorHandler onError{"W_MouseWheel", ModuleKind::ClassModule, "cwVelmar"};
    onError([&] {
        if (g.ignoreMouse == "1")
            return;
        if (MouseKeys != 8)
            return;
        if (d->zoomDirection == "up")
            setZoom(d->zoom - LineOffset * kZoomStep);
        else
            setZoom(d->zoom + LineOffset * kZoomStep);
        g.gaugeSize = q::fNumText(Zoom() * 100);
        putSetting("gaugeSize", g.gaugeSize);
    });
}

QRegion cwVelmar::paintedRegion() const {
    if (d->opacity <= 0)
        return {};
    const Impl::Cache& pic = d->picture();
    if (pic.scaled.isNull())
        return {};
    const bool translucent = platform::windows().translucencyAvailable();
    return widgetshape::regionOf(translucent ? pic.scaled : d->solidPicture(), 1)
        .translated(pic.origin);
}

// The window takes the mouse only where the picture is painted; recomputed
// only when that changes, as it walks every pixel of the picture.
void cwVelmar::updateWindowShape() {
    if (!d->widget)
        return;
    QWidget* window = d->widget->window();
    if (!window || window == d->widget)
        return;
    auto& service = platform::windows();
    const Impl::ShapeKey key{d->zoom, d->dpr(), imageList::generation(), d->opacity > 0,
                             service.translucencyAvailable()};
    if (d->shapeApplied && key == d->lastShape)
        return;
    d->lastShape = key;
    d->shapeApplied = true;
    const QRegion painted = paintedRegion();
    const QPoint offset = d->widget->pos() * d->dpr();
    const QRegion inWindow = painted.translated(offset);
    service.setInputRegion(*window, inWindow);
    if (key.translucent)
        service.clearShownRegion(*window);
    else
        service.setShownRegion(*window, inWindow);
}
