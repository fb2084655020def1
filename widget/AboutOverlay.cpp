#include "widget/AboutOverlay.h"

#include "settings/SettingsStore.h"
#include "widget/PictureLibrary.h"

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
}

void AboutOverlay::showCentred(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) {
        // The screen was never measured: centre on the primary screen as it is.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            screenWidth = screen->geometry().width();
            screenHeight = screen->geometry().height();
        }
    }
    const QPointF at = centredPosition(screenWidth, screenHeight, width(), height());
    // A window stands on whole pixels: half a pixel goes down and right.
    move(qRound(at.x()), qRound(at.y()));
    show();
    raise();
    showRequested_ = true;
    fadeIn_.start();
    update();
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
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
    fadeOut_.start();
}

void AboutOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(opacity_);
    const QImage& picture = pictures_.picture("about");
    if (!picture.isNull())
        painter.drawImage(QPointF(0, 0), picture);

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

QPointF AboutOverlay::centredPosition(int screenWidth, int screenHeight, int width, int height) {
    const float left = static_cast<float>(screenWidth) / 2 - static_cast<float>(width) / 2;
    const float top = static_cast<float>(screenHeight) / 2 - static_cast<float>(height) / 2;
    return {left, top};
}
