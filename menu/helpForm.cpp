/*
 * Builds the one-page help window: a top-level window of fixed size whose only child is a picture
 * control painting help.png. A press followed by a release inside the picture calls
 * helpForm::picHelp_Click, which hides the window and plays a sound. showCentred places the window
 * with centredByTwips, which works from the global twips measures in g. When those measures are
 * not taken yet, it falls back to the primary screen's pixel size. The window lives until the
 * helpForm is destroyed; unload only hides it.
 */
#include "menu/helpForm.h"

#include "common/error.h"
#include "menu/commands.h"
#include "platform/services.h"
#include "startup/modMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {

// The window and the picture control share this size. It is also the screen size assumed when
// there is no primary screen at all.
constexpr int kClientWidth = 680;
constexpr int kClientHeight = 518;

// The picture control: draws the one-page help and reports a click (a press
// and a release inside it, any button).
class HelpPicture : public QWidget {
public:
    HelpPicture(QWidget* parent, helpForm* owner) : QWidget(parent), owner_(owner) {
        // If the image fails to load, picture_ stays null and painting shows only the background.
        picture_.load(QString::fromStdString(platform::programFile("Resources/images/help.png")));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The background is filled first, so any area the image leaves uncovered shows the window
        // colour.
        painter.fillRect(rect(), palette().window());
        if (!picture_.isNull())
            painter.drawImage(QPoint(0, 0), picture_);
    }
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = true;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A release outside the control cancels the click. pressed_ is cleared either way, so the
        // next release needs a new press.
        const bool click = pressed_ && rect().contains(event->position().toPoint());
        pressed_ = false;
        event->accept();
        if (click)
            owner_->picHelp_Click();
    }

private:
    helpForm* owner_;
    QImage picture_;
    bool pressed_ = false;
};

} // namespace

// With no parent this is a top-level window, which the destructor deletes. The picture is its
// child and goes with it.
helpForm::helpForm() : window_(new QWidget(nullptr, Qt::Window)) {
    window_->setObjectName(QStringLiteral("helpForm"));
    window_->setWindowTitle(QStringLiteral("Quorvane One-Page Help"));
    window_->setFixedSize(kClientWidth, kClientHeight);
    picHelp_ = new HelpPicture(window_, this);
    picHelp_->setObjectName(QStringLiteral("picHelp"));
    picHelp_->setGeometry(0, 0, kClientWidth, kClientHeight);
}

helpForm::~helpForm() {
    delete window_;
}

void helpForm::unload() {
    window_->hide();
}

HelpPlacement centredByTwips(int windowWidthPx, int windowHeightPx) {
    double tppX = g.twipsPerPixelX;
    double tppY = g.twipsPerPixelY;
    double screenWTwips = g.screenWidthTwips;
    double screenHTwips = g.screenHeightTwips;
    // Any measure that is zero or negative counts as not measured.
    if (tppX <= 0 || tppY <= 0 || screenWTwips <= 0 || screenHTwips <= 0) {
        // Not measured (yet): the primary screen as it is, one twip a pixel.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->geometry().size() : QSize(kClientWidth, kClientHeight);
        tppX = tppY = 1;
        screenWTwips = size.width();
        screenHTwips = size.height();
    }
    // Example: a screen 1920 px wide at 15 twips a pixel is 28800 twips, and a 680 px window is
    // 10200 twips. That gives left = 14400 − 5100 = 9300 twips, which is 620 px, the same as (1920
    // − 680) / 2.
    const double leftTwips = screenWTwips / 2 - windowWidthPx * tppX / 2;
    const double topTwips = screenHTwips / 2 - windowHeightPx * tppY / 2;
    return {static_cast<int>(std::lround(leftTwips / tppX)),
            static_cast<int>(std::lround(topTwips / tppY))};
}

void helpForm::showCentred() {
    // The frame size is used so the whole window, decorations included, is centred.
    const QSize outer = window_->frameGeometry().size();
    const HelpPlacement at = centredByTwips(outer.width(), outer.height());
    window_->move(at.left, at.top);
    window_->show();
    // Only the minimised bit is cleared; any other state flags are kept.
    if (window_->windowState() & Qt::WindowMinimized)
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    // Raising and activating bring a window that is already open to the front.
    window_->raise();
    window_->activateWindow();
}

void helpForm::picHelp_Click() {
    const q::ErrorHandler onError{"picHelp_Click", q::ModuleKind::Form, "helpForm"};
    onError([this] {
        window_->hide();
        playSound("ting.wav");
    });
}
