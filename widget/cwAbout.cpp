#include "widget/cwAbout.h"

#include "common/error.h"
#include "startup/modMain.h"
#include "widget/cfMain.h"
#include "widget/imageList.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {
using q::ErrorHandler;
using q::ModuleKind;

constexpr int kFadeIntervalMs = 20;
constexpr double kFadeStep = 0.05;
constexpr const char* kClassName = "cwAbout";

// The toolkit widget: hands its paint and mouse-down events to the class.
class AboutSurface : public QWidget {
public:
    AboutSurface(QWidget* parent, cwAbout* owner) : QWidget(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        owner_->W_Paint(painter);
    }
    void mousePressEvent(QMouseEvent* event) override {
        int button = 0;
        switch (event->button()) {
        case Qt::LeftButton:
            button = 1;
            break;
        case Qt::RightButton:
            button = 2;
            break;
        case Qt::MiddleButton:
            button = 4;
            break;
        default:
            break;
        }
        const Qt::KeyboardModifiers mods = event->modifiers();
        const int shift = (mods & Qt::ShiftModifier ? 1 : 0) |
                          (mods & Qt::ControlModifier ? 2 : 0) | (mods & Qt::AltModifier ? 4 : 0);
        const QPointF at = event->position();
        owner_->W_MouseDown(button, shift, static_cast<float>(at.x()), static_cast<float>(at.y()));
        event->accept();
    }

private:
    cwAbout* owner_;
};

} // namespace

cwAbout::cwAbout(QWidget* parent)
    : QObject(parent), form_(parent), widget_(new AboutSurface(parent, this)) {
    widget_->setObjectName(QStringLiteral("cwAbout"));
    widget_->setGeometry(0, 0, 470, 670);
    tmrFadeIn.setInterval(kFadeIntervalMs);
    tmrFadeOut.setInterval(kFadeIntervalMs);
    connect(&tmrFadeIn, &QTimer::timeout, this, &cwAbout::tmrFadeIn_Timer);
    connect(&tmrFadeOut, &QTimer::timeout, this, &cwAbout::tmrFadeOut_Timer);
}

cwAbout::~cwAbout() = default;

QWidget* cwAbout::Widget() const {
    return widget_;
}

void cwAbout::setShow(bool value) {
    show_ = value;
    if (value)
        tmrFadeIn.start();
}

void cwAbout::setOpacity(double value) {
    if (value != opacity_)
        opacity_ = value;
}

void cwAbout::W_Paint(QPainter& painter) {
    const ErrorHandler onError{"W_Paint", ModuleKind::ClassModule, kClassName};
    onError([&] { Draw(painter, widget_->width(), widget_->height(), opacity_); });
}

void cwAbout::W_MouseDown(int, int, float, float) {
    const ErrorHandler onError{"W_MouseDown", ModuleKind::ClassModule, kClassName};
    onError([this] { tmrFadeOut.start(); });
}

void cwAbout::tmrFadeIn_Timer() {
    const ErrorHandler onError{"tmrFadeIn_Timer", ModuleKind::ClassModule, kClassName};
    onError([this] {
        // A widget already unloaded (its window is on its way out) must not
        // bring the window back.
        if (g.aboutWidget != this) {
            tmrFadeIn.stop();
            return;
        }
        form_->show();
        setOpacity(opacity_ + kFadeStep);
        if (opacity_ >= 1) {
            setOpacity(1);
            tmrFadeIn.stop();
        } else {
            widget_->update();
        }
    });
}

void cwAbout::tmrFadeOut_Timer() {
    const ErrorHandler onError{"tmrFadeOut_Timer", ModuleKind::ClassModule, kClassName};
    onError([this] {
        setOpacity(opacity_ - kFadeStep);
        if (opacity_ >= 0) {
            widget_->update();
        } else {
            setOpacity(0);
            tmrFadeOut.stop();
            form_->hide();
        }
    });
}

void cwAbout::Draw(QPainter& painter, int dx_Aligned, int dy_Aligned, double mOpacity) {
    painter.save();
    painter.setOpacity(mOpacity);
    const QImage& picture = imageList::get("about");
    if (!picture.isNull())
        painter.drawImage(QPointF(pictureLeft_, pictureTop_), picture);

    QFont font = widget_->font();
    font.setFamily(QString::fromStdString(g.prefsFont));
    painter.setFont(font);
    painter.setPen(Qt::black);

    // The line's layout box is the band at the top, as wide as the widget plus
    // 350 and as high as the widget less 390, the text centred in it. Laid out
    // literally, the 124 leading blanks push the words about 570 pixels to the
    // right, past the 350-pixel window, so the blanks are taken as a shift of
    // the box: the words are centred over the picture, in the band's middle.
    const QString text = QString::fromStdString(aboutVersionText());
    const QString words = text.trimmed();
    const QRectF band(0, 0, dx_Aligned + 350, dy_Aligned - 390);
    const double pictureWidth =
        picture.isNull() ? form_->width() : picture.width() / picture.devicePixelRatio();
    const QRectF box(pictureLeft_, band.top(), pictureWidth, band.height());
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, words);
    painter.restore();
}

std::string aboutVersionText() {
    return std::string(124, ' ') + "version " + std::to_string(QUORVANE_VERSION_MAJOR) + "." +
           std::to_string(QUORVANE_VERSION_MINOR) + "." + std::to_string(QUORVANE_VERSION_REVISION);
}

QPointF aboutFormPosition(int screenWidthPx, int screenHeightPx, int width, int height) {
    const float left = static_cast<float>(screenWidthPx) / 2 - static_cast<float>(width) / 2;
    const float top = static_cast<float>(screenHeightPx) / 2 - static_cast<float>(height) / 2;
    return {left, top};
}

void aboutClickEvent() {
    const ErrorHandler onError{"aboutClickEvent", ModuleKind::Module, "Module1"};
    onError([] {
        if (!g.host || !g.host->aboutForm || !g.aboutWidget)
            throw q::err::objectNotSet();
        QWidget* form = g.host->aboutForm;
        int screenW = g.screenWidthPx;
        int screenH = g.screenHeightPx;
        if (screenW <= 0 || screenH <= 0) {
            // The screen was never measured: centre on the primary screen as it is.
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                screenW = screen->geometry().width();
                screenH = screen->geometry().height();
            }
        }
        const QPointF at = aboutFormPosition(screenW, screenH, form->width(), form->height());
        // A window stands on whole pixels: half a pixel goes down and right.
        form->move(qRound(at.x()), qRound(at.y()));
        form->show();
        form->raise();
        g.aboutWidget->setShow(true);
        g.aboutWidget->Widget()->update();
        if (form->windowState() & Qt::WindowMinimized)
            form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    });
}
