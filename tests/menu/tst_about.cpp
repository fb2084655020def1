// The about overlay on a 1920x1080 screen: placement, the two fades tick by
// tick (the tick handlers are called directly), and what it draws.
#include "tests/menu/session.h"

#include "menu/menuForm.h"
#include "startup/modMain.h"
#include "widget/cfMain.h"
#include "widget/cwAbout.h"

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
    QWidget* form() const { return g.host->aboutForm; }
    cwAbout& about() const { return *g.aboutWidget; }
    void openAbout() { theMenu().item("mnuAbout")->trigger(); }
    // Runs fade-in ticks until the timer stops; returns how many it took.
    int fadeInToEnd(int limit = 100) {
        int ticks = 0;
        while (about().tmrFadeIn.isActive() && ticks < limit) {
            about().tmrFadeIn_Timer();
            ++ticks;
        }
        return ticks;
    }

    std::unique_ptr<Session> s;
};

void AboutTest::init() {
    s = std::make_unique<Session>();
    s->start("prefsFont=DejaVu Sans\n");
    QVERIFY(g.host && form() && g.aboutWidget);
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
    const QPointF at = aboutFormPosition(screenW, screenH, 350, 675);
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
    QVERIFY(about().show());
    QVERIFY(about().tmrFadeIn.isActive());
    QCOMPARE(about().tmrFadeIn.interval(), 20);
    QCOMPARE(about().tmrFadeOut.interval(), 20);
}

void AboutTest::fadeInTakesTwentyTicks() {
    openAbout();
    QCOMPARE(about().opacity(), 0.0);
    for (int tick = 1; tick <= 19; ++tick) {
        about().tmrFadeIn_Timer();
        QVERIFY2(about().tmrFadeIn.isActive(), qPrintable(QString::number(tick)));
        QVERIFY(about().opacity() < 1);
    }
    QVERIFY(qAbs(about().opacity() - 0.95) < 1e-9);
    about().tmrFadeIn_Timer();
    QCOMPARE(about().opacity(), 1.0);
    QVERIFY(!about().tmrFadeIn.isActive());
    QVERIFY(form()->isVisible());
}

void AboutTest::clickFadesOutInTwentyTicks() {
    openAbout();
    QCOMPARE(fadeInToEnd(), 20);
    QTest::mouseClick(about().Widget(), Qt::LeftButton, {}, QPoint(100, 300));
    QVERIFY(about().tmrFadeOut.isActive());
    for (int tick = 1; tick <= 19; ++tick) {
        about().tmrFadeOut_Timer();
        QVERIFY(form()->isVisible());
        QVERIFY(about().opacity() > 0);
    }
    about().tmrFadeOut_Timer();
    QVERIFY(!form()->isVisible());
    QCOMPARE(about().opacity(), 0.0);
    QVERIFY(!about().tmrFadeOut.isActive());
}

void AboutTest::nextAboutStartsFromZero() {
    openAbout();
    fadeInToEnd();
    QTest::mouseClick(about().Widget(), Qt::RightButton, {}, QPoint(10, 10));
    while (about().tmrFadeOut.isActive())
        about().tmrFadeOut_Timer();
    openAbout();
    QVERIFY(form()->isVisible());
    QCOMPARE(about().opacity(), 0.0);
    about().tmrFadeIn_Timer();
    QCOMPARE(about().opacity(), 0.05);
}

void AboutTest::clickDuringFadeInRunsBothTimers() {
    openAbout();
    for (int i = 0; i < 6; ++i)
        about().tmrFadeIn_Timer();
    const double before = about().opacity();
    QTest::mouseClick(about().Widget(), Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(about().tmrFadeIn.isActive());
    QVERIFY(about().tmrFadeOut.isActive());
    about().tmrFadeOut_Timer();
    QVERIFY(qAbs(about().opacity() - (before - 0.05)) < 1e-9);
    about().tmrFadeIn_Timer();
    about().tmrFadeIn_Timer();
    QVERIFY(qAbs(about().opacity() - (before + 0.05)) < 1e-9);
    QVERIFY(about().tmrFadeIn.isActive());
    QVERIFY(about().tmrFadeOut.isActive());
}

void AboutTest::aboutRestoresMinimisedWindow() {
    openAbout();
    form()->setWindowState(Qt::WindowMinimized);
    openAbout();
    QVERIFY(!(form()->windowState() & Qt::WindowMinimized));
    QVERIFY(form()->isVisible());
}

void AboutTest::versionText() {
    const std::string text = aboutVersionText();
    QCOMPARE(text.find_first_not_of(' '), size_t(124));
    QCOMPARE(QString::fromStdString(text.substr(124)),
             QStringLiteral("version " QUORVANE_PROJECT_VERSION));
}

// What a user sees: the version line drawn in black on the picture, within
// the 350-pixel window and in the upper part of it.
void AboutTest::versionLineShowsOnThePicture() {
    openAbout();
    fadeInToEnd();
    const QImage shot = about().Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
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
    const QImage shot = about().Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 280; y += 2)
        for (int x = 0; x < 350; x += 2)
            QVERIFY(qGray(shot.pixel(x, y)) >= 100 || qAlpha(shot.pixel(x, y)) < 255);
    QVERIFY(shot.pixelColor(5, 600) != QColor(Qt::white));
}

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
