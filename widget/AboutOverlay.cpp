#include "widget/AboutOverlay.h"

#include "platform/WindowService.h"
#include "settings/SettingsStore.h"
#include "widget/PictureLibrary.h"
#include "widget/WindowShape.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {
constexpr int kWidth = 350;
constexpr int kHeight = 675;
// The height the version line's band is measured from.
constexpr int kLayoutHeight = 670;
constexpr int kBandMargin = 390;
constexpr int kSolidAlpha = 128; // opaque enough to show without a compositor
} // namespace

AboutOverlay::AboutOverlay(const SettingsStore& store, const PictureLibrary& pictures)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), store_(store), pictures_(pictures) {
    setObjectName(QStringLiteral("aboutForm"));
    setWindowTitle(QStringLiteral("velmar Widget"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(kWidth, kHeight);
    fadeIn_.setObjectName(QStringLiteral("tmrFadeIn"));
    fadeOut_.setObjectName(QStringLiteral("tmrFadeOut"));
    fadeIn_.setInterval(kFadeInterval);
    fadeOut_.setInterval(kFadeInterval);
    connect(&fadeIn_, &QTimer::timeout, this, &AboutOverlay::fadeInStep);
    connect(&fadeOut_, &QTimer::timeout, this, &AboutOverlay::fadeOutStep);
    connect(&platform::windows(), &platform::WindowService::translucencyChanged, this,
            &AboutOverlay::translucencyChanged);
    updateWindowShape();
    releasePictures();
}

AboutOverlay::~AboutOverlay() {
    platform::windows().release(*this);
}

void AboutOverlay::showCentred(const QRect& screen) {
    QRect area = screen;
    if (area.isEmpty()) {
        // The screen was never measured: centre on the primary screen as it is.
        if (const QScreen* primary = QGuiApplication::primaryScreen())
            area = primary->geometry();
    }
    const QPointF at = centredPosition(area, width(), height());
    // A window stands on whole pixels: a half pixel is rounded away from 0
    // (down and right on a screen at the desktop's origin).
    move(qRound(at.x()), qRound(at.y()));
    // The pixel density may differ from the last time (another screen).
    updateWindowShape();
    show();
    raise();
    showRequested_ = true;
    if (platform::windows().translucencyAvailable()) {
        fadeIn_.start();
    } else {
        // Without a compositor every step of a fade would be drawn over
        // black: the picture comes at once.
        fadeIn_.stop();
        fadeOut_.stop();
        opacity_ = 1;
    }
    update();
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
}

void AboutOverlay::translucencyChanged(bool available) {
    updateWindowShape();
    if (!isVisible())
        releasePictures();
    if (!available && isVisible()) {
        if (fadeOut_.isActive()) {
            fadeIn_.stop();
            fadeOut_.stop();
            opacity_ = 0;
            hide();
        } else if (fadeIn_.isActive()) {
            fadeIn_.stop();
            opacity_ = 1;
        }
    }
    update();
}

const QImage& AboutOverlay::solidPicture() const {
    const qreal dpr = devicePixelRatioF();
    const unsigned generation = pictures_.generation();
    if (!solid_.image.isNull() && solid_.dpr == dpr && solid_.generation == generation)
        return solid_.image;
    solid_ = Solid{dpr, generation, {}, {}, true};
    const QImage& picture = pictures_.picture("about");
    QImage source;
    if (picture.isNull()) {
        // No picture to take the shape from: the whole window, plain.
        source = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
        source.fill(palette().window().color());
    } else {
        // Drawn at its own size in the window's pixels, exactly as painted.
        const QSize device = (picture.deviceIndependentSize() * dpr).toSize();
        source = picture.size() == device
                     ? picture
                     : picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    solid_.image = WindowShape::solidified(source, kSolidAlpha);
    solid_.region = WindowShape::regionOf(solid_.image, 1);
    solid_.image.setDevicePixelRatio(dpr);
    return solid_.image;
}

QRegion AboutOverlay::solidRegion() const {
    if (!solid_.shaped || solid_.dpr != devicePixelRatioF() ||
        solid_.generation != pictures_.generation())
        solidPicture();
    return solid_.region;
}

void AboutOverlay::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    releasePictures();
}

void AboutOverlay::releasePictures() {
    pictures_.release("about");
    solid_.image = QImage();
}

void AboutOverlay::updateWindowShape() {
    auto& service = platform::windows();
    if (service.translucencyAvailable()) {
        // The whole window takes the click that puts it away.
        service.setInputRegion(*this, QRect(QPoint(0, 0), size() * devicePixelRatioF()));
        service.clearShownRegion(*this);
    } else {
        const QRegion shape = solidRegion();
        service.setInputRegion(*this, shape);
        service.setShownRegion(*this, shape);
    }
}

void AboutOverlay::fadeInStep() {
    show();
    opacity_ += kFadeStep;
    if (opacity_ >= 1) {
        opacity_ = 1;
        fadeIn_.stop();
    }
    update();
}

void AboutOverlay::fadeOutStep() {
    opacity_ -= kFadeStep;
    if (opacity_ >= 0) {
        update();
        return;
    }
    opacity_ = 0;
    fadeOut_.stop();
    hide();
}

void AboutOverlay::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (platform::windows().translucencyAvailable()) {
        fadeOut_.start();
        return;
    }
    fadeIn_.stop();
    fadeOut_.stop();
    opacity_ = 0;
    hide();
}

void AboutOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage& picture = pictures_.picture("about");
    if (platform::windows().translucencyAvailable()) {
        painter.setOpacity(opacity_);
        if (!picture.isNull())
            painter.drawImage(QPointF(0, 0), picture);
    } else {
        // Nothing shows through: the shaped window shows the picture solid.
        painter.drawImage(QPointF(0, 0), solidPicture());
    }

    QFont font = this->font();
    font.setFamily(QString::fromStdString(store_.values().prefsFont));
    painter.setFont(font);
    painter.setPen(Qt::black);

    // The version line is centred in a band at the top, as high as the
    // layout less 390. Laid out literally, its 124 leading blanks would push
    // the words past the right edge of the window, so the blanks are taken as
    // a shift: the words are centred over the picture.
    const QString words = QString::fromStdString(versionText()).trimmed();
    const double pictureWidth =
        picture.isNull() ? width() : picture.width() / picture.devicePixelRatio();
    const QRectF box(0, 0, pictureWidth, kLayoutHeight - kBandMargin);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, words);
}

std::string AboutOverlay::versionText() {
    return std::string(124, ' ') + "version " + std::to_string(QUORVANE_VERSION_MAJOR) + "." +
           std::to_string(QUORVANE_VERSION_MINOR) + "." + std::to_string(QUORVANE_VERSION_REVISION);
}

QPointF AboutOverlay::centredPosition(const QRect& screen, int width, int height) {
    const float left = static_cast<float>(screen.width()) / 2 - static_cast<float>(width) / 2;
    const float top = static_cast<float>(screen.height()) / 2 - static_cast<float>(height) / 2;
    return {static_cast<float>(screen.x()) + left, static_cast<float>(screen.y()) + top};
}
