/*
 * Keeps one help balloon for the process. showFor compares each request with the remembered last
 * one and, when it differs, deletes the old balloon and builds a new one over the wrapped text.
 * The constructor starts the delay timer and filters the control's events. When the delay runs
 * out, popUp fixes the anchor, layOut sizes, places and masks the window, and the visible timer
 * later hides it. The mask and the painting both come from bodyRect and tailPolygon, which read
 * the tailUp_ flag and the position that layOut sets.
 */
#include "prefs/BalloonHelp.h"

#include "core/TooltipText.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

namespace {

constexpr int kPadding = 8;
constexpr int kIconSize = 16;
constexpr int kGap = 6;
constexpr int kTailHeight = 14;
constexpr int kTailWidth = 18;
constexpr int kTailInset = 18; // from the balloon's side to the tail's tip
constexpr int kRadius = 6;

// What the last request asked for, for the whole process: a repeated request
// makes nothing new.
struct LastRequest {
    bool made = false;
    // A deleted control reads as null here, so showFor builds a new balloon instead of matching
    // it.
    QPointer<QWidget> control;
    QString title;
    QString text;
    // Nulls itself when the balloon is deleted, including by deleteLater after its control goes,
    // so current and destroyCurrent never see a dead pointer.
    QPointer<BalloonHelp> balloon;
};

LastRequest& last() {
    static LastRequest request;
    return request;
}

QString wrapped(const QString& text, int width) {
    // Any CRLF line break in the wrapped result becomes \n, the form that QFontMetrics and
    // drawText break lines on.
    const std::u32string lines = q::formatTooltipText(text.toStdU32String(), width);
    return QString::fromStdU32String(lines).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QFont titleFont() {
    QFont font = QToolTip::font();
    font.setBold(true);
    return font;
}

} // namespace

void BalloonHelp::showFor(QWidget* control, const QString& title, const QString& text,
                          const Options& options) {
    LastRequest& request = last();
    // Options are not compared: a repeat with other options keeps the balloon and its running
    // timers.
    if (request.made && request.control && request.control == control && request.title == title &&
        request.text == text)
        return;
    // Recorded before the null check, so a null control still replaces the remembered request and
    // removes the old balloon.
    request.made = true;
    request.control = control;
    request.title = title;
    request.text = text;
    destroyCurrent();
    if (!control)
        return;
    request.balloon = new BalloonHelp(control, title, wrapped(text, options.wrapWidth), options);
}

void BalloonHelp::destroyCurrent() {
    delete last().balloon.data();
}

BalloonHelp* BalloonHelp::current() {
    return last().balloon.data();
}

BalloonHelp::BalloonHelp(QWidget* control, const QString& title, const QString& text,
                         const Options& options)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      control_(control), title_(title), text_(text), options_(options) {
    setObjectName(QStringLiteral("balloonTip"));
    // Never shown as a caption; it names the window to the desktop's tools.
    setWindowTitle(QStringLiteral("Quorvane help balloon"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setPalette(QToolTip::palette());
    delay_.setSingleShot(true);
    delay_.setInterval(options.initialDelay);
    visible_.setSingleShot(true);
    visible_.setInterval(options.visibleTime);
    connect(&delay_, &QTimer::timeout, this, &BalloonHelp::popUp);
    connect(&visible_, &QTimer::timeout, this, &QWidget::hide);
    // A control that goes takes its balloon with it.
    connect(control, &QObject::destroyed, this, &QObject::deleteLater);
    control->installEventFilter(this);
    // The request comes from a mouse move over the control: the mouse is on it.
    delay_.start();
}

bool BalloonHelp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control_) {
        switch (event->type()) {
        // After the balloon has been shown and timed out, neither timer runs, so further moves
        // bring nothing back until the next Enter.
        case QEvent::MouseMove:
            // Shown once per visit: the delay counts from the last move.
            if (!isVisible() && !visible_.isActive() && delay_.isActive())
                delay_.start();
            break;
        case QEvent::Enter:
            if (!isVisible())
                delay_.start();
            break;
        // The balloon is hidden but kept; the next Enter starts the delay again.
        case QEvent::Leave:
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
            delay_.stop();
            visible_.stop();
            hide();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BalloonHelp::popUp() {
    if (!control_ || !control_->isVisible())
        return;
    anchor_ = options_.centred ? control_->mapToGlobal(control_->rect().center()) : QCursor::pos();
    layOut();
    show();
    raise();
    visible_.start();
}

QRect BalloonHelp::bodyRect() const {
    // The tail's strip is the top kTailHeight rows when tailUp_ is set, else the bottom ones: at
    // height 97 the body is QRect(0, 14, w, 83) or QRect(0, 0, w, 83).
    return tailUp_ ? QRect(0, kTailHeight, width(), height() - kTailHeight)
                   : QRect(0, 0, width(), height() - kTailHeight);
}

void BalloonHelp::layOut() {
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics textMetrics(QToolTip::font());
    const QSize textSize = textMetrics.size(0, text_);
    int headWidth = 0;
    int headHeight = 0;
    if (!title_.isEmpty() || options_.informationIcon) {
        // The head row exists only with a title or an icon: an icon plus a title 100 wide and 15
        // high give 16+6+100 = 122 by max(16,15)+6 = 22.
        headWidth = (options_.informationIcon ? kIconSize + kGap : 0) +
                    titleMetrics.horizontalAdvance(title_);
        headHeight =
            std::max(options_.informationIcon ? kIconSize : 0, titleMetrics.height()) + kGap;
    }
    const int bodyWidth = std::max(headWidth, textSize.width()) + 2 * kPadding;
    // A text of 200 by 45 then gives a body of max(122,200)+16 = 216 by 22+45+16 = 83, and a
    // window of 216 by 97.
    const int bodyHeight = headHeight + textSize.height() + 2 * kPadding;
    resize(bodyWidth, bodyHeight + kTailHeight);

    // Below the point, the tail up to it; above it where the screen ends.
    const QScreen* screen = QGuiApplication::screenAt(anchor_);
    // Without a screen at the anchor, the area is the balloon's own rectangle there, so it opens
    // below with its left edge on the anchor.
    const QRect area = screen ? screen->availableGeometry() : QRect(anchor_, size());
    // bottom()+1 is the first row past the area: bottom 1079, anchor y 1000 and height 97 give
    // 1097 > 1080, so the balloon opens above at y 903.
    tailUp_ = anchor_.y() + height() <= area.bottom() + 1;
    int left = anchor_.x() - kTailInset;
    // The right edge is clamped first, then the left, so a balloon wider than the area starts at
    // the area's left.
    left = std::max(area.left(), std::min(left, area.right() + 1 - width()));
    const int top = tailUp_ ? anchor_.y() : anchor_.y() - height();
    move(left, top);

    // The bubble's own shape, so nothing around it hides the desktop.
    QPainterPath body;
    body.addRoundedRect(QRectF(bodyRect()), kRadius, kRadius);
    setMask(QRegion(body.toFillPolygon().toPolygon()) |
            QRegion(tailPolygon().toPolygon(), Qt::WindingFill));
}

QPolygonF BalloonHelp::tailPolygon() const {
    const QRect body = bodyRect();
    // The tip is in window coordinates and kept on the body's straight edge: width 216 allows 6+9
    // = 15 up to 216-15 = 201. It reads x(), so layOut's move must have run first.
    const int tipX =
        std::clamp(anchor_.x() - x(), kRadius + kTailWidth / 2, width() - kRadius - kTailWidth / 2);
    QPolygonF tail;
    if (tailUp_)
        tail << QPointF(tipX - kTailWidth / 2.0, body.top() + 1) << QPointF(tipX, 0)
             << QPointF(tipX + kTailWidth / 2.0, body.top() + 1);
    else
        tail << QPointF(tipX - kTailWidth / 2.0, body.bottom()) << QPointF(tipX, height())
             << QPointF(tipX + kTailWidth / 2.0, body.bottom());
    return tail;
}

QPainterPath BalloonHelp::shapePath() const {
    QPainterPath body;
    // Inset by half a pixel so the 1-pixel antialiased outline lies inside the mask.
    body.addRoundedRect(QRectF(bodyRect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    QPainterPath tail;
    tail.addPolygon(tailPolygon());
    tail.closeSubpath();
    return body.united(tail);
}

void BalloonHelp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The mask gives the shape: all filled, then the outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.drawRect(rect());
    painter.setPen(QPen(palette().color(QPalette::ToolTipText), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shapePath());

    const QRect body = bodyRect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    int top = body.top();
    int left = body.left();
    const QFontMetrics titleMetrics(titleFont());
    if (!title_.isEmpty() || options_.informationIcon) {
        const int headHeight =
            std::max(options_.informationIcon ? kIconSize : 0, titleMetrics.height());
        if (options_.informationIcon) {
            const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
            icon.paint(&painter,
                       QRect(left, top + (headHeight - kIconSize) / 2, kIconSize, kIconSize));
            left += kIconSize + kGap;
        }
        painter.setFont(titleFont());
        painter.setPen(palette().color(QPalette::ToolTipText));
        painter.drawText(QRect(left, top, body.right() - left + 1, headHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, title_);
        top += headHeight + kGap;
    }
    painter.setFont(QToolTip::font());
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawText(QRect(body.left(), top, body.width(), body.bottom() - top + 1),
                     Qt::AlignLeft | Qt::AlignTop, text_);
}
