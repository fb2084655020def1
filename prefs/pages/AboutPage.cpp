/*
 * Builds the About page: a grid of version and credit labels beside a column of buttons, above a
 * read-only text box that starts with built-in text and takes the about file's text in
 * loadAboutText. The version is drawn as three number labels set over a two-point template, which
 * placeVersionLabels lines up once the numbers are set. A frame floats over the right edge of the
 * text box to hide its scrollbar: a mouse move on the page shows and raises it, a move over the
 * box's viewport or over the frame hides it, and each move or resize of the box places it again. A
 * right click in the box asks for the window's menu through menuRequested.
 */
#include "prefs/pages/AboutPage.h"

#include "platform/Links.h"
#include "platform/Services.h"
#include "prefs/PrefsTooltips.h"
#include "prefs/TextFileLoader.h"
#include "settings/SettingsStore.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace {
constexpr int kCoverWidth = 420;
constexpr int kButtonWidth = 1320;
constexpr int kButtonHeight = 360;

// Shown when the about file is missing.
const char* const kBuiltInText =
    "Quorvane - a desktop ornament.\n\nRight-click the picture on your desktop for every "
    "command; these pages hold its preferences.";

QLabel* namedLabel(const char* name, const QString& text, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The platforms this build runs on, and the build's word size and processor.
QString targetBits() {
    // QT_POINTER_SIZE is in bytes, so a 64-bit x86 build shows "(64bit x86_64)".
    return QStringLiteral("(%1bit %2)")
        .arg(QT_POINTER_SIZE * 8)
        .arg(QSysInfo::buildCpuArchitecture());
}
} // namespace

AboutPage::AboutPage(PreferenceContext& context, QWidget* parent)
    : PreferencePage(context, QStringLiteral("fraAbout"), QStringLiteral("About"), parent),
      txtAboutText_(new QPlainTextEdit(QString::fromLatin1(kBuiltInText))),
      fraScrollbarCover_(new QFrame(this)) {
    // The About page holds its controls itself.
    inner()->hide();

    auto* facts = new QGridLayout;
    facts->setColumnMinimumWidth(1, context_.pixelsX(1500));
    facts->addWidget(namedLabel("lblVersion", QStringLiteral("Version")), 0, 0);
    facts->addWidget(versionLabels(), 0, 1);
    facts->addWidget(namedLabel("lblOriginator", QStringLiteral("Originator")), 1, 0);
    facts->addWidget(namedLabel("lblOriginatorName", QStringLiteral("Ilse Marwood")), 1, 1);
    facts->addWidget(namedLabel("lblDeveloper", QStringLiteral("Current Developer")), 2, 0);
    facts->addWidget(namedLabel("lblDeveloperName", QStringLiteral("The Quorvane contributors")), 2,
                     1);
    facts->addWidget(namedLabel("lblTarget", QStringLiteral("Target")), 3, 0);
    facts->addWidget(
        namedLabel("lblTargetName", QStringLiteral("Linux (X11; Wayland through XWayland)")), 3, 1);
    facts->addWidget(namedLabel("lblTargetBits", targetBits()), 4, 1);
    facts->setHorizontalSpacing(context_.pixelsX(360));

    auto* buttons = new QVBoxLayout;
    // Captureless lambdas convert to the plain function pointer that each row holds.
    const struct {
        const char* name;
        const char* caption;
        void (*action)();
    } rows[] = {
        {"btnAboutDebugInfo", "Debug &Info.",
         [] {
             platform::messageBox().show("The debug mode is not yet enabled.",
                                         platform::Buttons::Ok, platform::Icon::None);
         }},
        {"btnFacebook", "&Facebook", [] { links::confirmAndOpen(links::facebook); }},
        {"btnUpdate", "&Update", [] { links::confirmAndOpen(links::latest); }},
        {"btnDonate", "&Donate", [] { links::confirmAndOpen(links::coffee); }},
    };
    for (const auto& row : rows) {
        auto* button = new QPushButton(QString::fromLatin1(row.caption));
        button->setObjectName(QString::fromLatin1(row.name));
        button->setMinimumSize(context_.pixelsX(kButtonWidth), context_.pixelsY(kButtonHeight));
        // The page is the context object, so the connection ends when the page is destroyed.
        connect(button, &QPushButton::clicked, this, row.action);
        buttons->addWidget(button);
    }
    // The stretch keeps the buttons together at the top of their column.
    buttons->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addLayout(facts);
    top->addStretch(1);
    top->addLayout(buttons);

    txtAboutText_->setObjectName(QStringLiteral("txtAboutText"));
    txtAboutText_->setReadOnly(true);
    // The window's menu opens on a right click, never the box's edit menu.
    txtAboutText_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(txtAboutText_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit menuRequested(txtAboutText_->mapToGlobal(at)); });

    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    // The text box is built without a parent; adding it to the page's layout makes the page its
    // parent.
    page->addWidget(txtAboutText_, 1);

    fraScrollbarCover_->setObjectName(QStringLiteral("fraScrollbarCover"));
    // The cover is in no layout, so placeScrollbarCover sizes it; filling its background lets it
    // hide what lies under it.
    fraScrollbarCover_->setAutoFillBackground(true);

    // Tracking is needed so that moves arrive with no mouse button held.
    setMouseTracking(true);
    fraScrollbarCover_->setMouseTracking(true);
    txtAboutText_->viewport()->setMouseTracking(true);
    fraScrollbarCover_->installEventFilter(this);
    txtAboutText_->installEventFilter(this);
    txtAboutText_->viewport()->installEventFilter(this);
}

QWidget* AboutPage::versionLabels() {
    // "." eight blanks "." stands behind the numbers: the minor number sits
    // between the two points, the major and the revision outside them.
    auto* holder = new QWidget;
    lblMajorVersion_ = namedLabel("lblMajorVersion", {}, holder);
    lblDotDot_ = namedLabel("lblDotDot", QStringLiteral(".        ."), holder);
    lblMinorVersion_ = namedLabel("lblMinorVersion", {}, holder);
    lblRevisionNum_ = namedLabel("lblRevisionNum", {}, holder);
    holder->setObjectName(QStringLiteral("fraVersion"));
    return holder;
}

void AboutPage::placeVersionLabels() {
    const QFontMetrics metrics = lblDotDot_->fontMetrics();
    const int height = metrics.height();
    const int point = metrics.horizontalAdvance(QLatin1Char('.'));
    const int gap = metrics.horizontalAdvance(QStringLiteral("        "));
    // Every label is measured with lblDotDot_'s font metrics; place returns the label's right
    // edge, which the next label starts from.
    const auto place = [&](QLabel* label, int left) {
        const int width = metrics.horizontalAdvance(label->text());
        label->setGeometry(left, 0, width, height);
        return left + width;
    };
    const int dotsLeft = place(lblMajorVersion_, 0);
    const int dotsRight = place(lblDotDot_, dotsLeft);
    const int minorWidth = metrics.horizontalAdvance(lblMinorVersion_->text());
    // Example with a point 3 pixels wide and eight blanks 24 wide: a major number 6 wide ends at
    // 6, the dots end at 36, a minor number 8 wide starts at 6 + 3 + (24 - 8) / 2 = 17, centred
    // between the points, and the revision starts at 36.
    place(lblMinorVersion_, dotsLeft + point + (gap - minorWidth) / 2);
    const int right = place(lblRevisionNum_, dotsRight);
    // The holder has no layout of its own, so it is given the labels' total width and height here.
    lblDotDot_->parentWidget()->setMinimumSize(right, height);
}

void AboutPage::loadAboutText() {
    lblMajorVersion_->setText(QString::number(QUORVANE_VERSION_MAJOR));
    lblMinorVersion_->setText(QString::number(QUORVANE_VERSION_MINOR));
    lblRevisionNum_->setText(QString::number(QUORVANE_VERSION_REVISION));
    // Placing must come after the numbers are set, since each label's width comes from its text.
    placeVersionLabels();
    // A missing or unreadable about file leaves the built-in text in the box.
    loadTextFileInto(platform::programFile("Resources/txt/about.txt"), *txtAboutText_, false);
}

void AboutPage::coverScrollbar() {
    fraScrollbarCover_->show();
    fraScrollbarCover_->raise();
}

void AboutPage::uncoverScrollbar() {
    fraScrollbarCover_->hide();
}

void AboutPage::placeScrollbarCover() {
    const QRect text = txtAboutText_->geometry();
    const int width = context_.pixelsX(kCoverWidth);
    // QRect::right() is left + width - 1, so for a box at left 10 and 300 wide, a 28-pixel cover
    // starts at 282 and ends on the box's last column.
    fraScrollbarCover_->setGeometry(text.right() + 1 - width, text.top(), width, text.height());
    fraScrollbarCover_->raise();
}

void AboutPage::showHelpBalloon() {
    prefstooltips::offerHelpBalloon(*this, context_.store.values());
}

void AboutPage::mouseMoveEvent(QMouseEvent* event) {
    coverScrollbar();
    showHelpBalloon();
    PreferencePage::mouseMoveEvent(event);
}

bool AboutPage::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        // A move over the text itself or over the cover uncovers the scrollbar.
        if (watched == fraScrollbarCover_ || watched == txtAboutText_->viewport())
            uncoverScrollbar();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // Only the text box's own moves and resizes matter; the cover then follows its new
        // geometry.
        if (watched == txtAboutText_)
            placeScrollbarCover();
        break;
    default:
        break;
    }
    // Events are passed on to the base filter rather than stopped here.
    return PreferencePage::eventFilter(watched, event);
}
