// The about overlay on a 1920x1080 screen: placement, also on a primary
// screen beside another, the two fades tick by tick (the tick handlers are
// called directly), what it draws, and how it stands without a compositor.
#include "tests/support/session.h"
#include "tests/widget/recording_window.h"

#include "menu/ContextMenu.h"
#include "widget/AboutOverlay.h"

#include <QAction>
#include <QPainter>
#include <QScreen>
#include <QtTest>

using testing::Session;
using testing::WindowRequest;

namespace {
// An about picture with the parts a shaped window is made from: a clear
// margin, an opaque body, a band at alpha 200 (opaque enough to keep) and one
// at alpha 60 (too faint to show without a compositor).
constexpr QPoint kBody(175, 600);
constexpr QPoint kFirm(175, 410);  // alpha 200
constexpr QPoint kFaint(175, 510); // alpha 60
constexpr QPoint kMargin(4, 300);
constexpr QPoint kBelow(175, 672); // below the 670-high picture
const QColor kBodyColour(200, 150, 60);
const QColor kFirmColour(0, 128, 255, 200);
const QColor kFaintColour(255, 0, 0, 60);

QImage shapedAboutPicture() {
    QImage image(350, 670, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(10, 10, 330, 650), kBodyColour);
    painter.fillRect(QRect(10, 400, 330, 20), kFirmColour);
    painter.fillRect(QRect(10, 500, 330, 20), kFaintColour);
    return image;
}
} // namespace

class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() {
        s.reset();
        platform::setWindowService(nullptr);
        windows_.reset();
    }

    void screenIsFullHd();
    void position_data();
    void position();
    void placedInTheMiddleOfTheScreen();
    void placedInTheMiddleOfThePrimaryScreen_data();
    void placedInTheMiddleOfThePrimaryScreen();
    void fadeInTakesTwentyTicks();
    void clickFadesOutInTwentyTicks();
    void nextAboutStartsFromZero();
    void clickDuringFadeInRunsBothTimers();
    void aboutRestoresMinimisedWindow();
    void versionText();
    void versionLineShowsOnThePicture();
    void nothingDrawnAtOpacityZero();
    void withoutCompositorShapedAndSolid();
    void withoutCompositorShownAndHiddenAtOnce();
    void followsTheCompositorComingAndGoing();

private:
    // The overlay is its own window.
    AboutOverlay* form() const { return s->app().about(); }
    AboutOverlay& about() const { return *s->app().about(); }
    void openAbout() { s->menu().item("mnuAbout")->trigger(); }
    // Runs fade-in ticks until the timer stops; returns how many it took.
    int fadeInToEnd(int limit = 100) {
        int ticks = 0;
        while (about().fadeInTimer().isActive() && ticks < limit) {
            about().fadeInStep();
            ++ticks;
        }
        return ticks;
    }

    // Starts again with the about picture above and the window requests
    // recorded, on a desktop with a compositor or without.
    void restartRecorded(bool translucent) {
        s.reset();
        windows_ = std::make_shared<testing::RecordingWindows>();
        windows_->translucent = translucent;
        platform::setWindowService(windows_);
        s = std::make_unique<Session>();
        QVERIFY(shapedAboutPicture().save(
            QString::fromStdString(s->program.file("Resources/images/about.png"))));
        s->start("prefsFont=DejaVu Sans\n");
    }
    // The requests of a kind made for the overlay, oldest first.
    std::vector<testing::WindowRequest> requests(WindowRequest::Kind kind) const {
        return windows_->of(kind, form());
    }
    QImage shot() const { return form()->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

    std::unique_ptr<Session> s;
    std::shared_ptr<testing::RecordingWindows> windows_;
};

void AboutTest::init() {
    s = std::make_unique<Session>();
    s->start("prefsFont=DejaVu Sans\n");
    QVERIFY(s->app().hostWindow() && form());
}

void AboutTest::screenIsFullHd() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1920, 1080));
}

void AboutTest::position_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");

    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << 785.0 << 202.5;
    QTest::newRow("1080x1920") << QRect(0, 0, 1080, 1920) << 365.0 << 622.5;
    QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << 508.0 << 46.5;
    QTest::newRow("smaller than the window") << QRect(0, 0, 300, 600) << -25.0 << -37.5;
    // The primary screen beside, below or left of another monitor.
    QTest::newRow("1920x1080 right of another") << QRect(1920, 0, 1920, 1080) << 2705.0 << 202.5;
    QTest::newRow("1920x1080 below another") << QRect(0, 1080, 1920, 1080) << 785.0 << 1282.5;
    QTest::newRow("1366x768 left of and above the origin")
        << QRect(-1366, -768, 1366, 768) << -858.0 << -721.5;
}

void AboutTest::position() {
    QFETCH(QRect, screen);
    QFETCH(double, left);
    QFETCH(double, top);
    const QPointF at = AboutOverlay::centredPosition(screen, 350, 675);
    QCOMPARE(at.x(), left);
    QCOMPARE(at.y(), top);
}

void AboutTest::placedInTheMiddleOfTheScreen() {
    QCOMPARE(form()->size(), QSize(350, 675));
    QVERIFY(!form()->isVisible());
    openAbout();
    QVERIFY(form()->isVisible());
    // Left 785, top 202.5: the window stands on whole pixels.
    QCOMPARE(form()->pos(), QPoint(785, 203));
    QVERIFY(about().isShowRequested());
    QVERIFY(about().fadeInTimer().isActive());
    QCOMPARE(about().fadeInTimer().interval(), 20);
    QCOMPARE(about().fadeOutTimer().interval(), 20);
}

// The overlay stands in the middle of the primary screen wherever that screen
// is on the desktop. The screen is played through the placement's source, as
// a virtual one cannot move.
void AboutTest::placedInTheMiddleOfThePrimaryScreen_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("right of another monitor") << QRect(1920, 0, 1920, 1080) << QPoint(2705, 203);
    QTest::newRow("left of another monitor") << QRect(0, 0, 1920, 1080) << QPoint(785, 203);
    QTest::newRow("below another monitor") << QRect(0, 1080, 1920, 1080) << QPoint(785, 1283);
    QTest::newRow("left of and above the origin")
        << QRect(-1366, -768, 1366, 768) << QPoint(-858, -722);
}

void AboutTest::placedInTheMiddleOfThePrimaryScreen() {
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    s->app().placement().setSizeSource([screen]() -> std::optional<ScreenSize> {
        return ScreenSize{screen.width(), screen.height(), screen.x(), screen.y()};
    });
    // Measured again as a start does.
    s->app().reload();
    testing::flushDeletes();
    QCOMPARE(s->app().placement().screenSize().rect(), screen);
    openAbout();
    QVERIFY(form()->isVisible());
    QCOMPARE(form()->pos(), expected);
}

void AboutTest::fadeInTakesTwentyTicks() {
    openAbout();
    QCOMPARE(about().opacity(), 0.0);
    for (int tick = 1; tick <= 19; ++tick) {
        about().fadeInStep();
        QVERIFY2(about().fadeInTimer().isActive(), qPrintable(QString::number(tick)));
        QVERIFY(about().opacity() < 1);
    }
    QVERIFY(qAbs(about().opacity() - 0.95) < 1e-9);
    about().fadeInStep();
    QCOMPARE(about().opacity(), 1.0);
    QVERIFY(!about().fadeInTimer().isActive());
    QVERIFY(form()->isVisible());
}

void AboutTest::clickFadesOutInTwentyTicks() {
    openAbout();
    QCOMPARE(fadeInToEnd(), 20);
    QTest::mouseClick(form(), Qt::LeftButton, {}, QPoint(100, 300));
    QVERIFY(about().fadeOutTimer().isActive());
    for (int tick = 1; tick <= 19; ++tick) {
        about().fadeOutStep();
        QVERIFY(form()->isVisible());
        QVERIFY(about().opacity() > 0);
    }
    about().fadeOutStep();
    QVERIFY(!form()->isVisible());
    QCOMPARE(about().opacity(), 0.0);
    QVERIFY(!about().fadeOutTimer().isActive());
}

void AboutTest::nextAboutStartsFromZero() {
    openAbout();
    fadeInToEnd();
    QTest::mouseClick(form(), Qt::RightButton, {}, QPoint(10, 10));
    while (about().fadeOutTimer().isActive())
        about().fadeOutStep();
    openAbout();
    QVERIFY(form()->isVisible());
    QCOMPARE(about().opacity(), 0.0);
    about().fadeInStep();
    QCOMPARE(about().opacity(), 0.05);
}

void AboutTest::clickDuringFadeInRunsBothTimers() {
    openAbout();
    for (int i = 0; i < 6; ++i)
        about().fadeInStep();
    const double before = about().opacity();
    QTest::mouseClick(form(), Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(about().fadeInTimer().isActive());
    QVERIFY(about().fadeOutTimer().isActive());
    about().fadeOutStep();
    QVERIFY(qAbs(about().opacity() - (before - 0.05)) < 1e-9);
    about().fadeInStep();
    about().fadeInStep();
    QVERIFY(qAbs(about().opacity() - (before + 0.05)) < 1e-9);
    QVERIFY(about().fadeInTimer().isActive());
    QVERIFY(about().fadeOutTimer().isActive());
}

void AboutTest::aboutRestoresMinimisedWindow() {
    openAbout();
    form()->setWindowState(Qt::WindowMinimized);
    openAbout();
    QVERIFY(!(form()->windowState() & Qt::WindowMinimized));
    QVERIFY(form()->isVisible());
}

void AboutTest::versionText() {
    const std::string text = AboutOverlay::versionText();
    QCOMPARE(text.find_first_not_of(' '), size_t(124));
    QCOMPARE(QString::fromStdString(text.substr(124)),
             QStringLiteral("version " QUORVANE_PROJECT_VERSION));
}

// What a user sees: the version line drawn in black on the picture, within
// the 350-pixel window and in the upper part of it.
void AboutTest::versionLineShowsOnThePicture() {
    openAbout();
    fadeInToEnd();
    const QImage shot = form()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QRect ink;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 100 && qAlpha(shot.pixel(x, y)) == 255)
                ink |= QRect(x, y, 1, 1);
    QVERIFY2(!ink.isEmpty(), "no version line drawn");
    QVERIFY2(ink.right() < 350, qPrintable(QString("ink reaches x %1").arg(ink.right())));
    QVERIFY(ink.bottom() < 280);
    // Centred over the picture, give or take a pixel of glyph side bearing.
    QVERIFY2(qAbs(ink.center().x() - 175) <= 3, qPrintable(QString::number(ink.center().x())));
    // The picture itself is drawn around it.
    QCOMPARE(shot.pixelColor(5, 600), QColor(Qt::white));
}

void AboutTest::nothingDrawnAtOpacityZero() {
    openAbout();
    const QImage shot = form()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 280; y += 2)
        for (int x = 0; x < 350; x += 2)
            QVERIFY(qGray(shot.pixel(x, y)) >= 100 || qAlpha(shot.pixel(x, y)) < 255);
    QVERIFY(shot.pixelColor(5, 600) != QColor(Qt::white));
}

// Without a compositor nothing shows through the window: it is shaped like
// the picture (what is opaque enough of it), takes clicks only there, and is
// drawn solid inside the shape, so no black shows around or inside it.
void AboutTest::withoutCompositorShapedAndSolid() {
    restartRecorded(false);
    openAbout();
    QVERIFY(form()->isVisible());

    QVERIFY(!requests(WindowRequest::Shown).empty());
    const QRegion shape = requests(WindowRequest::Shown).back().region;
    QVERIFY(shape.contains(kBody));
    QVERIFY(shape.contains(kFirm));
    QVERIFY(!shape.contains(kFaint));
    QVERIFY(!shape.contains(kMargin));
    QVERIFY(!shape.contains(kBelow));
    QCOMPARE(shape, about().solidRegion());
    QCOMPARE(requests(WindowRequest::Input).back().region, shape);
    // Shaped since before it was first shown: never a moment with corners.
    QVERIFY(!requests(WindowRequest::Shown).front().visibleAtRequest);
    QVERIFY(requests(WindowRequest::ClearShown).empty());

    // Inside the shape every pixel is opaque, the picture's colour made solid
    // (below the version line's band).
    const QImage image = shot();
    const QImage picture = shapedAboutPicture();
    for (const QRect& r : shape)
        for (int y = std::max(r.top(), 280); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb want = picture.pixel(x, y) | 0xff000000u;
                QVERIFY2(
                    image.pixel(x, y) == want,
                    qPrintable(QString("(%1, %2): %3, expected %4")
                                   .arg(x)
                                   .arg(y)
                                   .arg(QColor::fromRgba(image.pixel(x, y)).name(QColor::HexArgb),
                                        QColor::fromRgba(want).name(QColor::HexArgb))));
            }
    QCOMPARE(image.pixelColor(kFirm), QColor(0, 128, 255));
    // The version line is still drawn, on the solid picture.
    bool ink = false;
    for (int x = 0; x < 350 && !ink; ++x)
        for (int y = 0; y < 280 && !ink; ++y)
            ink = qGray(image.pixel(x, y)) < 60 && shape.contains(QPoint(x, y));
    QVERIFY(ink);
}

// The fade would pass through black: the overlay comes at once and goes at
// once.
void AboutTest::withoutCompositorShownAndHiddenAtOnce() {
    restartRecorded(false);
    openAbout();
    QVERIFY(form()->isVisible());
    QCOMPARE(about().opacity(), 1.0);
    QVERIFY(!about().fadeInTimer().isActive());
    QTest::mouseClick(form(), Qt::LeftButton, {}, kBody);
    QVERIFY(!form()->isVisible());
    QVERIFY(!about().fadeOutTimer().isActive());
    QCOMPARE(about().opacity(), 0.0);
    // And again, the same way.
    openAbout();
    QVERIFY(form()->isVisible());
    QCOMPARE(about().opacity(), 1.0);
}

// A compositing manager that starts or stops while the overlay is up: the
// shape follows, and a fade under way ends where it was going.
void AboutTest::followsTheCompositorComingAndGoing() {
    restartRecorded(true);
    openAbout();
    for (int i = 0; i < 5; ++i)
        about().fadeInStep();
    QVERIFY(!requests(WindowRequest::ClearShown).empty());
    QVERIFY(requests(WindowRequest::Shown).empty());
    // With a compositor the whole window takes the click that puts it away.
    QCOMPARE(requests(WindowRequest::Input).back().region, QRegion(form()->rect()));

    windows_->setTranslucent(false);
    QCOMPARE(requests(WindowRequest::Shown).size(), size_t(1));
    QCOMPARE(requests(WindowRequest::Shown).back().region, about().solidRegion());
    QCOMPARE(requests(WindowRequest::Input).back().region, about().solidRegion());
    QVERIFY(!about().fadeInTimer().isActive());
    QCOMPARE(about().opacity(), 1.0);
    QCOMPARE(shot().pixelColor(kFirm), QColor(0, 128, 255));

    const size_t clears = requests(WindowRequest::ClearShown).size();
    windows_->setTranslucent(true);
    QCOMPARE(requests(WindowRequest::ClearShown).size(), clears + 1);
    QCOMPARE(requests(WindowRequest::Input).back().region, QRegion(form()->rect()));
    // Drawn with its own alpha again.
    QVERIFY(qAbs(shot().pixelColor(kFirm).alpha() - 200) <= 1);

    // Stopping during the fade-out puts the overlay away at once.
    QTest::mouseClick(form(), Qt::LeftButton, {}, kBody);
    about().fadeOutStep();
    QVERIFY(form()->isVisible());
    windows_->setTranslucent(false);
    QVERIFY(!form()->isVisible());
    QVERIFY(!about().fadeOutTimer().isActive());
    QCOMPARE(about().opacity(), 0.0);
}

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
