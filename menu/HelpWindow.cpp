#include "menu/HelpWindow.h"

#include "placement/ScreenPlacement.h"
#include "settings/EffectSounds.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <functional>

namespace {

constexpr int kClientWidth = 680;
constexpr int kClientHeight = 518;
// Compiled into the program: the help is there however the program was
// installed or whatever was taken from beside it.
constexpr char kPicture[] = ":/images/help.png";

// The picture control: draws the one-page help and reports a click (a press
// and a release inside it, any button). The picture is decoded when it is
// drawn and let go when the window is put away: it is not held while nobody
// reads it.
class HelpPicture : public QWidget {
public:
    HelpPicture(QWidget* parent, std::function<void()> clicked)
        : QWidget(parent), clicked_(std::move(clicked)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (picture_.isNull())
            picture_.load(QString::fromLatin1(kPicture));
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        if (!picture_.isNull())
            painter.drawImage(QPoint(0, 0), picture_);
    }
    void hideEvent(QHideEvent* event) override {
        QWidget::hideEvent(event);
        picture_ = QImage();
    }
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = true;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool click = pressed_ && rect().contains(event->position().toPoint());
        pressed_ = false;
        event->accept();
        if (click)
            clicked_();
    }

private:
    std::function<void()> clicked_;
    QImage picture_;
    bool pressed_ = false;
};

} // namespace

HelpWindow::HelpWindow(const SettingsStore& store) : QWidget(nullptr, Qt::Window), store_(store) {
    setObjectName(QStringLiteral("helpForm"));
    setWindowTitle(QStringLiteral("Quorvane One-Page Help"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kClientWidth, kClientHeight);
    picture_ = new HelpPicture(this, [this] { pictureClicked(); });
    picture_->setObjectName(QStringLiteral("picHelp"));
    picture_->setGeometry(0, 0, kClientWidth, kClientHeight);
}

QPoint HelpWindow::centredByTwips(const ScreenPlacement& placement, int windowWidth,
                                  int windowHeight) {
    double twipsX = placement.twipsPerPixelX();
    double twipsY = placement.twipsPerPixelY();
    double screenWidth = placement.screenWidthTwips();
    double screenHeight = placement.screenHeightTwips();
    QPoint origin(placement.screenSize().left, placement.screenSize().top);
    if (twipsX <= 0 || twipsY <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        // Not measured (yet): the primary screen as it is, one twip a pixel.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect geometry =
            screen ? screen->geometry() : QRect(0, 0, kClientWidth, kClientHeight);
        twipsX = twipsY = 1;
        screenWidth = geometry.width();
        screenHeight = geometry.height();
        origin = geometry.topLeft();
    }
    const double left = screenWidth / 2 - windowWidth * twipsX / 2;
    const double top = screenHeight / 2 - windowHeight * twipsY / 2;
    // The measures are the screen's own; its origin puts them on the desktop.
    return origin + QPoint(static_cast<int>(std::lround(left / twipsX)),
                           static_cast<int>(std::lround(top / twipsY)));
}

void HelpWindow::showCentred(const ScreenPlacement& placement) {
    const QSize outer = frameGeometry().size();
    move(centredByTwips(placement, outer.width(), outer.height()));
    show();
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void HelpWindow::pictureClicked() {
    hide();
    playEffectSound(store_, "ting.wav");
}
