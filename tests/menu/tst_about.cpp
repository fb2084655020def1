// The about overlay on a 1920x1080 screen: placement, the two fades tick by
// tick (the tick handlers are called directly), and what it draws.
#include "tests/support/session.h"

#include "menu/ContextMenu.h"
#include "widget/AboutOverlay.h"

#include <QAction>
#include <QScreen>
#include <QtTest>

using testing::Session;

class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { s.reset(); }

    void screenIsFullHd();
    void position_data();
    void position();
    void placedInTheMiddleOfTheScreen();
    void fadeInTakesTwentyTicks();
    void clickFadesOutInTwentyTicks();
    void nextAboutStartsFromZero();
    void clickDuringFadeInRunsBothTimers();
    void aboutRestoresMinimisedWindow();
    void versionText();
    void versionLineShowsOnThePicture();
    void nothingDrawnAtOpacityZero();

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

    std::unique_ptr<Session> s;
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
    QTest::addColumn<int>("screenW");
    QTest::addColumn<int>("screenH");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");

    QTest::newRow("1920x1080") << 1920 << 1080 << 785.0 << 202.5;
    QTest::newRow("1080x1920") << 1080 << 1920 << 365.0 << 622.5;
    QTest::newRow("1366x768") << 1366 << 768 << 508.0 << 46.5;
    QTest::newRow("smaller than the window") << 300 << 600 << -25.0 << -37.5;
}

void AboutTest::position() {
    QFETCH(int, screenW);
    QFETCH(int, screenH);
    QFETCH(double, left);
    QFETCH(double, top);
    const QPointF at = AboutOverlay::centredPosition(screenW, screenH, 350, 675);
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

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
