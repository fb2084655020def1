#include "prefs/TabButton.h"

#include "platform/Services.h"
#include "prefs/PreferenceContext.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QShowEvent>

namespace {
constexpr int kHeight = 1140;
constexpr int kPictureSize = 600;
constexpr int kPictureTop = 200;
constexpr int kCaptionTop = 855;
constexpr int kCaptionHeight = 255;
// The resolution of the pressed pictures, and of the icons until the window
// chooses one by its size.
constexpr int kResolution = 600;

// The path of a picture of Resources/images, or the one before when that
// file is missing.
QString existingOr(const QString& name, const QString& before) {
    const QString path =
        QString::fromStdString(platform::programFile("Resources/images/" + name.toStdString()));
    return QFile::exists(path) ? path : before;
}

// The label shows the picture of file unless it does already; a file that no
// longer reads leaves the label's picture as it was.
void decodeInto(QLabel& label, const QString& wanted, QString& shown) {
    if (wanted.isEmpty() || wanted == shown)
        return;
    QPixmap picture;
    if (picture.load(wanted))
        label.setPixmap(picture);
    shown = wanted;
}
} // namespace

TabButton::TabButton(const PreferenceContext& context, const QString& key, const QString& name,
                     const QString& pictureWord, const QString& caption, QWidget* parent)
    : QFrame(parent), context_(context), key_(key), pictureWord_(pictureWord),
      pressed_(new QLabel(this)), icon_(new QLabel(this)), caption_(new QLabel(caption, this)) {
    setObjectName(QStringLiteral("fra%1Button").arg(name));
    pressed_->setObjectName(QStringLiteral("img%1Clicked").arg(name));
    icon_->setObjectName(QStringLiteral("img%1").arg(name));
    caption_->setObjectName(QStringLiteral("lbl%1Button").arg(name));
    caption_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The frame decides what a press means: only the icon's place answers.
    for (QLabel* part : {pressed_, icon_, caption_})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    pressed_->setScaledContents(true);
    icon_->setScaledContents(true);
    loadIconSet(QStringLiteral("dark"), kResolution);
    setSelected(false);
}

void TabButton::loadIconSet(const QString& shade, int resolution) {
    const QString stem = QStringLiteral("%1-icon-%2-").arg(pictureWord_, shade);
    iconFile_.wanted =
        existingOr(stem + QString::number(resolution) + QStringLiteral(".jpg"), iconFile_.wanted);
    pressedFile_.wanted = existingOr(
        stem + QString::number(kResolution) + QStringLiteral("-clicked.jpg"), pressedFile_.wanted);
    if (isVisible())
        showPictures();
    emit picturesLoaded();
}

void TabButton::showPictures() {
    decodeInto(*icon_, iconFile_.wanted, iconFile_.shown);
    decodeInto(*pressed_, pressedFile_.wanted, pressedFile_.shown);
}

void TabButton::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    if (captionToFit_)
        fitCaption();
    showPictures();
}

void TabButton::place(int leftTwips, int widthTwips) {
    setGeometry(context_.pixelsX(leftTwips), context_.pixelsY(-15), context_.pixelsX(widthTwips),
                context_.pixelsY(kHeight));
    const QRect picture(context_.pixelsX((widthTwips - kPictureSize) / 2),
                        context_.pixelsY(kPictureTop), context_.pixelsX(kPictureSize),
                        context_.pixelsY(kPictureSize));
    pressed_->setGeometry(picture);
    icon_->setGeometry(picture);
    caption_->setGeometry(0, context_.pixelsY(kCaptionTop), width(),
                          context_.pixelsY(kCaptionHeight));
    captionToFit_ = true;
    if (isVisible())
        fitCaption();
}

void TabButton::fitCaption() {
    captionToFit_ = false;
    // The caption's own type (the window's chosen font), smaller if need be.
    QFont font = caption_->font();
    constexpr double kSmallest = 6;
    constexpr double kStep = 0.5;
    while (QFontMetrics(font).horizontalAdvance(caption_->text()) > caption_->width() &&
           font.pointSizeF() - kStep >= kSmallest)
        font.setPointSizeF(font.pointSizeF() - kStep);
    caption_->setFont(font);
}

void TabButton::showIcon() {
    pressed_->hide();
    icon_->show();
}

void TabButton::setSelected(bool selected) {
    selected_ = selected;
    setFrameStyle(selected ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    setLineWidth(1);
}

void TabButton::mousePressEvent(QMouseEvent* event) {
    if (!icon_->isVisible() || !icon_->geometry().contains(event->position().toPoint())) {
        event->ignore();
        return;
    }
    held_ = true;
    pressed_->show();
    icon_->hide();
    event->accept();
}

void TabButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!held_) {
        event->ignore();
        return;
    }
    // Another button may still be down: the first release ends the press.
    held_ = false;
    event->accept();
    emit released();
}
