// Where the widget window stands: the twips, orientation and on-screen
// arithmetic on its own, then the real widget window through the start-up path
// and the rotation poll, against the real settings file.
#include "core/Errors.h"
#include "core/Placement.h"
#include "placement/screen.h"
#include "core/IniText.h"
#include "startup/lifecycle.h"
#include "startup/modMain.h"
#include "tests/support/recording.h"
#include "widget/cfMain.h"
#include "widget/cwVelmar.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

Q_DECLARE_METATYPE(std::string)

namespace {
const std::string kSection = "Software\\Quorvane";

QWidget& window() {
    return *g.host->velmarForm;
}
QPoint windowPos() {
    return {window().x(), window().y()};
}
} // namespace

class tst_placement : public QObject {
    Q_OBJECT

    testing::Doubles doubles_;
    std::unique_ptr<testing::TempConfig> config_;
    std::optional<ScreenSize> screen_; // nullopt: no screen at all

    // Starts the widget as a reload does, on the screen this test plays, from
    // a settings file that is not a first start's (no preferences window).
    void start(const std::string& lines) {
        config_->writeSettings("[Software\\Quorvane]\nfirstTimeRun=false\n" + lines);
        main_routine("");
        QVERIFY(g.host && g.host->velmarForm);
        QVERIFY(g.imageWidget);
        // Placing and measuring report nothing; what other parts of start-up
        // report (pictures missing beside a test binary) is not ours to judge.
        const QStringList placementBoxes = boxes().filter(QRegularExpression(
            "determineScreenDimensions|makeVisibleFormElements|mainScreen|rotationTimer"));
        QVERIFY2(placementBoxes.isEmpty(), qPrintable(placementBoxes.join(" | ")));
        doubles_.messageBox->shown.clear();
    }

    // The texts of the message boxes shown so far.
    QStringList boxes() const {
        QStringList texts;
        for (const auto& box : doubles_.messageBox->shown)
            texts << QString::fromStdString(box.text);
        return texts;
    }

private slots:
    void init() {
        doubles_ = testing::installDoubles();
        config_ = std::make_unique<testing::TempConfig>();
        screen_ = {1920, 1080};
        setScreenSizeSource([this] { return screen_; });
        setLoopRunning(true);
    }

    void cleanup() {
        unloadAllForms(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setScreenSizeSource({});
        config_.reset();
    }

    // ---- the arithmetic alone -------------------------------------------

    void twipsPerPixel_data() {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<float>("twips");
        QTest::addColumn<int>("rounded");
        QTest::newRow("96 dpi") << 96.0 << 15.0f << 15;
        QTest::newRow("120 dpi") << 120.0 << 12.0f << 12;
        QTest::newRow("144 dpi") << 144.0 << 10.0f << 10;
        QTest::newRow("192 dpi: 7.5 to the even 8") << 192.0 << 7.5f << 8;
        QTest::newRow("115.2 dpi: 12.5 to the even 12") << 115.2 << 12.5f << 12;
        QTest::newRow("72 dpi") << 72.0 << 20.0f << 20;
        QTest::newRow("100 dpi: 14.4 down") << 100.0 << 14.4f << 14;
        QTest::newRow("no resolution: fallback") << 0.0 << 15.0f << 15;
        QTest::newRow("negative resolution: fallback") << -96.0 << 15.0f << 15;
    }
    void twipsPerPixel() {
        QFETCH(double, dpi);
        QFETCH(float, twips);
        QFETCH(int, rounded);
        const float measured = q::twipsPerPixelFromDpi(dpi, 15.0f);
        QCOMPARE(measured, twips);
        QCOMPARE(q::roundTwips(measured), rounded);
    }

    void roundTwipsHalvesToEven_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("8.5") << 8.5f << 8;
        QTest::newRow("9.5") << 9.5f << 10;
        QTest::newRow("13.5") << 13.5f << 14;
        QTest::newRow("14.6") << 14.6f << 15;
        QTest::newRow("0.5") << 0.5f << 0;
    }
    void roundTwipsHalvesToEven() {
        QFETCH(float, value);
        QFETCH(int, rounded);
        QCOMPARE(q::roundTwips(value), rounded);
    }

    void twipsProducts_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("twipsPerPixel");
        QTest::addColumn<int>("twips");     // expected product
        QTest::addColumn<bool>("overflow"); // an overflow error instead
        QTest::newRow("1920 x 15") << 1920 << 15 << 28800 << false;
        QTest::newRow("1080 x 15") << 1080 << 15 << 16200 << false;
        QTest::newRow("largest that fits") << 143165576 << 15 << 2147483640 << false;
        QTest::newRow("one pixel more") << 143165577 << 15 << 0 << true;
        QTest::newRow("200000000 x 15") << 200000000 << 15 << 0 << true;
    }
    void twipsProducts() {
        QFETCH(int, pixels);
        QFETCH(int, twipsPerPixel);
        QFETCH(int, twips);
        QFETCH(bool, overflow);
        try {
            const int32_t product = q::pixelsToTwips(pixels, twipsPerPixel);
            QVERIFY2(!overflow, "expected an overflow");
            QCOMPARE(product, twips);
        } catch (const q::AppError& e) {
            QVERIFY2(overflow, e.what());
            QCOMPARE(e.number, 6);
        }
    }

    void orientation_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<std::string>("orientation");
        QTest::newRow("1920 x 1080") << 1920 << 1080 << std::string("landscape");
        QTest::newRow("1080 x 1920") << 1080 << 1920 << std::string("portrait");
        QTest::newRow("1080 x 1080 square") << 1080 << 1080 << std::string("portrait");
        QTest::newRow("1081 x 1080") << 1081 << 1080 << std::string("landscape");
    }
    void orientation() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(std::string, orientation);
        QCOMPARE(q::orientationOf(width, height), orientation);
    }

    void positionFromText_data() {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<int>("position");
        QTest::newRow("empty") << std::string() << 0;
        QTest::newRow("plain") << std::string("120") << 120;
        QTest::newRow("leading blank, negative") << std::string(" -300") << -300;
        QTest::newRow("trailing junk") << std::string("75px") << 75;
        QTest::newRow("not a number") << std::string("left") << 0;
        QTest::newRow("12.5 to the even 12") << std::string("12.5") << 12;
        QTest::newRow("13.5 to the even 14") << std::string("13.5") << 14;
        QTest::newRow("comma is no decimal point") << std::string("12,9") << 12;
        QTest::newRow("beyond a coordinate") << std::string("1e12") << 16777215;
        QTest::newRow("far beyond, negative") << std::string("-1e12") << -16777215;
    }
    void positionFromText() {
        QFETCH(std::string, text);
        QFETCH(int, position);
        QCOMPARE(q::positionFromText(text), position);
    }

    void keepOnScreen_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("newLeft");
        QTest::addColumn<int>("newTop");
        QTest::newRow("inside stays") << 200 << 300 << 1920 << 1080 << 200 << 300;
        QTest::newRow("left -300 becomes 10") << -300 << 300 << 1920 << 1080 << 10 << 300;
        QTest::newRow("left -1 becomes 10") << -1 << 300 << 1920 << 1080 << 10 << 300;
        QTest::newRow("left 0 stays") << 0 << 300 << 1920 << 1080 << 0 << 300;
        QTest::newRow("top -5 becomes 0") << 200 << -5 << 1920 << 1080 << 200 << 0;
        QTest::newRow("left 1880 becomes 1770") << 1880 << 300 << 1920 << 1080 << 1770 << 300;
        QTest::newRow("left 1870 stays") << 1870 << 300 << 1920 << 1080 << 1870 << 300;
        QTest::newRow("left 1871 becomes 1770") << 1871 << 300 << 1920 << 1080 << 1770 << 300;
        QTest::newRow("top 1030 stays") << 200 << 1030 << 1920 << 1080 << 200 << 1030;
        QTest::newRow("top 1031 becomes 930") << 200 << 1031 << 1920 << 1080 << 200 << 930;
        QTest::newRow("second display right and below")
            << 2500 << 1400 << 1920 << 1080 << 1770 << 930;
        QTest::newRow("both negative") << -300 << -5 << 1920 << 1080 << 10 << 0;
        // Rules apply in turn: on a screen 40 wide, 10 is beyond width - 50
        // too, so the left rule's 10 becomes 40 - 150.
        QTest::newRow("tiny screen: rules in turn") << -300 << 0 << 40 << 1080 << -110 << 0;
    }
    void keepOnScreen() {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, newLeft);
        QFETCH(int, newTop);
        const q::WindowPos pos = q::keepOnScreen({left, top}, width, height);
        QCOMPARE(pos.left, newLeft);
        QCOMPARE(pos.top, newTop);
    }

    // The orientation rules; the window starts at (500, 400).
    void orientationPlacement_data() {
        QTest::addColumn<std::string>("orientation");
        QTest::addColumn<std::string>("widgetLandscape");
        QTest::addColumn<std::string>("landscapeH");
        QTest::addColumn<std::string>("landscapeY");
        QTest::addColumn<std::string>("widgetPortrait");
        QTest::addColumn<std::string>("portraitH");
        QTest::addColumn<std::string>("portraitY");
        QTest::addColumn<std::string>("aspectHidden");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("hides");
        using s = std::string;
        QTest::newRow("landscape, fixed position")
            << s("landscape") << s("1") << s("100") << s("200") << s("0") << s("") << s("")
            << s("0") << true << 100 << 200 << false;
        QTest::newRow("landscape, empty H offset ignored")
            << s("landscape") << s("1") << s("") << s("200") << s("0") << s("") << s("") << s("0")
            << false << 0 << 0 << false;
        QTest::newRow("landscape, empty Y offset gives 0")
            << s("landscape") << s("1") << s("100") << s("") << s("0") << s("") << s("") << s("0")
            << true << 100 << 0 << false;
        QTest::newRow("landscape, flag not exactly 1")
            << s("landscape") << s(" 1") << s("100") << s("200") << s("0") << s("") << s("")
            << s("0") << false << 0 << 0 << false;
        QTest::newRow("landscape ignores the portrait position")
            << s("landscape") << s("0") << s("") << s("") << s("1") << s("5") << s("6") << s("0")
            << false << 0 << 0 << false;
        QTest::newRow("portrait, fixed position")
            << s("portrait") << s("0") << s("") << s("") << s("1") << s("30") << s("40") << s("0")
            << true << 30 << 40 << false;
        QTest::newRow("portrait, empty offsets give 0,0")
            << s("portrait") << s("0") << s("") << s("") << s("1") << s("") << s("") << s("0")
            << true << 0 << 0 << false;
        QTest::newRow("portrait ignores the landscape position")
            << s("portrait") << s("1") << s("100") << s("200") << s("0") << s("") << s("") << s("0")
            << false << 0 << 0 << false;
        QTest::newRow("aspectHidden 1 in portrait hides")
            << s("portrait") << s("0") << s("") << s("") << s("0") << s("") << s("") << s("1")
            << false << 0 << 0 << true;
        QTest::newRow("aspectHidden 1 in landscape does not")
            << s("landscape") << s("0") << s("") << s("") << s("0") << s("") << s("") << s("1")
            << false << 0 << 0 << false;
        QTest::newRow("aspectHidden 2 in landscape hides")
            << s("landscape") << s("0") << s("") << s("") << s("0") << s("") << s("") << s("2")
            << false << 0 << 0 << true;
        QTest::newRow("aspectHidden 2 in portrait does not")
            << s("portrait") << s("0") << s("") << s("") << s("0") << s("") << s("") << s("2")
            << false << 0 << 0 << false;
        QTest::newRow("aspectHidden 0 never, landscape")
            << s("landscape") << s("0") << s("") << s("") << s("0") << s("") << s("") << s("0")
            << false << 0 << 0 << false;
        QTest::newRow("aspectHidden 0 never, portrait")
            << s("portrait") << s("0") << s("") << s("") << s("0") << s("") << s("") << s("0")
            << false << 0 << 0 << false;
    }
    void orientationPlacement() {
        QFETCH(std::string, orientation);
        QFETCH(std::string, widgetLandscape);
        QFETCH(std::string, landscapeH);
        QFETCH(std::string, landscapeY);
        QFETCH(std::string, widgetPortrait);
        QFETCH(std::string, portraitH);
        QFETCH(std::string, portraitY);
        QFETCH(std::string, aspectHidden);
        QFETCH(bool, moves);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(bool, hides);
        const q::OrientationPlacement p = q::placeForOrientation(
            orientation, {widgetLandscape, landscapeH, landscapeY, widgetPortrait, portraitH,
                          portraitY, aspectHidden});
        QCOMPARE(p.move, moves);
        if (moves) {
            QCOMPARE(p.pos.left, left);
            QCOMPARE(p.pos.top, top);
        }
        QCOMPARE(p.hide, hides);
    }

    // ---- the real window ------------------------------------------------

    // The position saved in the file, as the widget starts: the saved place
    // unless the on-screen rules pull the window back.
    void startAtSavedPosition_data() {
        QTest::addColumn<std::string>("savedX");
        QTest::addColumn<std::string>("savedY");
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<QPoint>("expected");
        using s = std::string;
        QTest::newRow("inside") << s("300") << s("200") << 1920 << 1080 << QPoint(300, 200);
        QTest::newRow("left -300, top -5") << s("-300") << s("-5") << 1920 << 1080 << QPoint(10, 0);
        QTest::newRow("left 1880 on 1920")
            << s("1880") << s("200") << 1920 << 1080 << QPoint(1770, 200);
        QTest::newRow("left 1870 stays")
            << s("1870") << s("200") << 1920 << 1080 << QPoint(1870, 200);
        QTest::newRow("top 1031 on 1080")
            << s("300") << s("1031") << 1920 << 1080 << QPoint(300, 930);
        QTest::newRow("on a display to the right and below")
            << s("2500") << s("1400") << 1920 << 1080 << QPoint(1770, 930);
        QTest::newRow("missing keys give 0") << s("") << s("") << 1920 << 1080 << QPoint(0, 0);
        QTest::newRow("lenient numbers")
            << s(" 120.4") << s("40 px") << 1920 << 1080 << QPoint(120, 40);
        QTest::newRow("text gives 0") << s("left") << s("top") << 1920 << 1080 << QPoint(0, 0);
        QTest::newRow("far away comes back")
            << s("1e12") << s("-1e12") << 1920 << 1080 << QPoint(1770, 0);
        QTest::newRow("portrait screen")
            << s("1040") << s("1880") << 1080 << 1920 << QPoint(930, 1770);
    }
    void startAtSavedPosition() {
        QFETCH(std::string, savedX);
        QFETCH(std::string, savedY);
        QFETCH(int, screenWidth);
        QFETCH(int, screenHeight);
        QFETCH(QPoint, expected);
        screen_ = {screenWidth, screenHeight};
        std::string lines;
        if (!savedX.empty())
            lines += "maximiseFormX=" + savedX + "\n";
        if (!savedY.empty())
            lines += "maximiseFormY=" + savedY + "\n";
        start(lines);
        QCOMPARE(windowPos(), expected);
        QVERIFY(window().isVisible());
        QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(" | ")));
    }

    // The saved position comes from the file at the moment of placing, not
    // from what the widget holds in memory.
    void savedPositionIsReadFromTheFile() {
        start("maximiseFormX=300\nmaximiseFormY=200\n");
        q::sPutINISetting(kSection, "maximiseFormX", std::string("640"), config_->settingsFile());
        q::sPutINISetting(kSection, "maximiseFormY", std::string(" 480"), config_->settingsFile());
        QCOMPARE(g.maximiseFormX, std::string("300"));
        window().hide();

        makeVisibleFormElements();

        QCOMPARE(windowPos(), QPoint(640, 480));
        QVERIFY(window().isVisible());
    }

    void screenMeasures() {
        start("");
        const int expectedX = q::roundTwips(fTwipsPerPixelX());
        const int expectedY = q::roundTwips(fTwipsPerPixelY());
        QVERIFY(expectedX > 0 && expectedY > 0);
        QCOMPARE(g.twipsPerPixelX, expectedX);
        QCOMPARE(g.twipsPerPixelY, expectedY);
        QCOMPARE(g.screenWidthPx, 1920);
        QCOMPARE(g.screenHeightPx, 1080);
        QCOMPARE(g.screenWidthTwips, 1920 * expectedX);
        QCOMPARE(g.screenHeightTwips, 1080 * expectedY);
        QCOMPARE(g.oldScreenWidthPx, 1920);
        QCOMPARE(g.oldScreenHeightPx, 1080);
        QCOMPARE(g.screenOrientation, std::string("landscape"));
    }

    // Without the replaced source the measure is the primary screen's, in
    // device-independent pixels.
    void primaryScreenIsMeasured() {
        setScreenSizeSource({});
        const QRect geometry = QGuiApplication::primaryScreen()->geometry();
        const ScreenSize size = measureScreen();
        QCOMPARE(size.width, geometry.width());
        QCOMPARE(size.height, geometry.height());
    }

    void twipsOverflowKeepsTheOldSizes() {
        start("");
        screen_ = {200000000, 1080};

        determineScreenDimensions();

        QCOMPARE(boxes(), QStringList{"Error 6 (Overflow) in procedure "
                                      "determineScreenDimensions of Module Module2"});
        QCOMPARE(g.screenWidthPx, 200000000);
        QCOMPARE(g.screenHeightTwips, 1080 * g.twipsPerPixelY);
        QCOMPARE(g.oldScreenWidthPx, 1920);
        QCOMPARE(g.oldScreenHeightPx, 1080);
    }

    // Orientation placement through the real window; the saved position is
    // (500, 400) and the opacity setting 80.
    void orientationOfTheWindow_data() {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<std::string>("lines");
        QTest::addColumn<QPoint>("expected");
        QTest::addColumn<double>("opacity");
        using s = std::string;
        QTest::newRow("landscape position")
            << 1920 << 1080 << s("widgetLandscape=1\nlandscapeHoffset=100\nlandscapeYoffset=200\n")
            << QPoint(100, 200) << 0.8;
        QTest::newRow("landscape, empty H offset keeps the saved position")
            << 1920 << 1080 << s("widgetLandscape=1\nlandscapeHoffset=\nlandscapeYoffset=200\n")
            << QPoint(500, 400) << 0.8;
        QTest::newRow("landscape position off screen is pulled back")
            << 1920 << 1080 << s("widgetLandscape=1\nlandscapeHoffset=-40\nlandscapeYoffset=2000\n")
            << QPoint(10, 930) << 0.8;
        QTest::newRow("portrait position")
            << 1080 << 1920 << s("widgetPortrait=1\nportraitHoffset=30\nportraitYoffset=60\n")
            << QPoint(30, 60) << 0.8;
        QTest::newRow("portrait, empty offsets give 0,0")
            << 1080 << 1920 << s("widgetPortrait=1\n") << QPoint(0, 0) << 0.8;
        QTest::newRow("square screen takes the portrait position")
            << 1080 << 1080 << s("widgetPortrait=1\nportraitHoffset=30\nportraitYoffset=60\n")
            << QPoint(30, 60) << 0.8;
        QTest::newRow("aspectHidden 1 in portrait")
            << 1080 << 1920 << s("aspectHidden=1\n") << QPoint(500, 400) << 0.0;
        QTest::newRow("aspectHidden 1 in landscape")
            << 1920 << 1080 << s("aspectHidden=1\n") << QPoint(500, 400) << 0.8;
        QTest::newRow("aspectHidden 2 in landscape")
            << 1920 << 1080 << s("aspectHidden=2\n") << QPoint(500, 400) << 0.0;
        QTest::newRow("aspectHidden 2 in portrait")
            << 1080 << 1920 << s("aspectHidden=2\n") << QPoint(500, 400) << 0.8;
        QTest::newRow("aspectHidden 0 in portrait")
            << 1080 << 1920 << s("aspectHidden=0\n") << QPoint(500, 400) << 0.8;
    }
    void orientationOfTheWindow() {
        QFETCH(int, screenWidth);
        QFETCH(int, screenHeight);
        QFETCH(std::string, lines);
        QFETCH(QPoint, expected);
        QFETCH(double, opacity);
        screen_ = {screenWidth, screenHeight};
        start("maximiseFormX=500\nmaximiseFormY=400\nopacity=80\n" + lines);
        QCOMPARE(windowPos(), expected);
        QCOMPARE(g.imageWidget->opacity(), opacity);
        QCOMPARE(g.imageWidget->Hidden(), false);
    }

    // A hand-broken offset too large for any number is reported, and the
    // window stays where the saved position put it.
    void offsetBeyondAnyNumberIsReported() {
        config_->writeSettings("[Software\\Quorvane]\nfirstTimeRun=false\nmaximiseFormX=500\n"
                               "maximiseFormY=400\nwidgetLandscape=1\nlandscapeHoffset=1e400\n");
        main_routine("");
        QVERIFY(g.host && g.host->velmarForm);
        QCOMPARE(boxes().filter("mainScreen"),
                 QStringList{"Error 6 (Overflow) in procedure mainScreen of Module Module2"});
        QCOMPARE(windowPos(), QPoint(500, 400));
        QVERIFY(window().isVisible());
    }

    // Turning a tablet that hides itself in portrait back to landscape leaves
    // the widget invisible.
    void turningBackDoesNotShowTheWidget() {
        screen_ = {1080, 1920};
        start("aspectHidden=1\nopacity=80\n");
        QCOMPARE(g.imageWidget->opacity(), 0.0);

        screen_ = {1920, 1080};
        rotationTimer_Timer();

        QCOMPARE(g.screenOrientation, std::string("landscape"));
        QCOMPARE(g.imageWidget->opacity(), 0.0);
    }

    // The poll places the widget again only when the screen's size changed,
    // by rotation or by a new resolution.
    void pollPlacesOnlyAfterASizeChange_data() {
        QTest::addColumn<int>("newWidth");
        QTest::addColumn<int>("newHeight");
        QTest::addColumn<QPoint>("expected");
        QTest::addColumn<std::string>("orientation");
        QTest::newRow("same size: nothing")
            << 1920 << 1080 << QPoint(-300, 1500) << std::string("landscape");
        QTest::newRow("rotated") << 1080 << 1920 << QPoint(10, 1500) << std::string("portrait");
        QTest::newRow("new resolution")
            << 1280 << 720 << QPoint(10, 570) << std::string("landscape");
        QTest::newRow("only the height changed")
            << 1920 << 1200 << QPoint(10, 1050) << std::string("landscape");
    }
    void pollPlacesOnlyAfterASizeChange() {
        QFETCH(int, newWidth);
        QFETCH(int, newHeight);
        QFETCH(QPoint, expected);
        QFETCH(std::string, orientation);
        start("maximiseFormX=500\nmaximiseFormY=400\n");
        // Where a drag could leave it; only a placement brings it back.
        window().move(-300, 1500);
        screen_ = {newWidth, newHeight};

        rotationTimer_Timer();

        QCOMPARE(windowPos(), expected);
        QCOMPARE(g.screenOrientation, orientation);
        QCOMPARE(g.screenWidthPx, newWidth);
        QCOMPARE(g.screenHeightPx, newHeight);
        QCOMPARE(g.oldScreenWidthPx, newWidth);
        QCOMPARE(g.oldScreenHeightPx, newHeight);
        // The twips are measured once per start, never by the poll.
        QCOMPARE(g.screenWidthTwips, 1920 * g.twipsPerPixelX);

        // A further tick at the same size places nothing.
        window().move(-300, 1500);
        rotationTimer_Timer();
        QCOMPARE(windowPos(), QPoint(-300, 1500));
        QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(" | ")));
    }

    // A screen that goes away for a moment (a monitor switched off) and comes
    // back at the same size leaves the widget where it was.
    void noScreenForAMomentKeepsThePlace() {
        start("maximiseFormX=1500\nmaximiseFormY=700\n");
        screen_ = std::nullopt;

        rotationTimer_Timer();

        QCOMPARE(windowPos(), QPoint(1500, 700));
        QCOMPARE(g.screenWidthPx, 1920);
        QCOMPARE(g.screenHeightPx, 1080);

        screen_ = ScreenSize{1920, 1080};
        rotationTimer_Timer();
        QCOMPARE(windowPos(), QPoint(1500, 700));
        QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(" | ")));
    }

    // With no window the placement steps report, each its own, and go on.
    void placingWithoutAWindowReports() {
        makeVisibleFormElements();
        const QString missing = "Error 91 (Object variable or With block variable not set) "
                                "in procedure makeVisibleFormElements of Module Module2";
        QCOMPARE(boxes(), (QStringList{missing, missing, missing}));
    }
};

QTEST_MAIN(tst_placement)
#include "tst_placement.moc"
