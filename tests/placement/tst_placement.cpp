// Where the widget window stands: the twips, orientation and on-screen
// arithmetic on its own.
#include "common/error.h"
#include "placement/placement.h"

#include <QTest>

Q_DECLARE_METATYPE(std::string)

class tst_placement : public QObject {
    Q_OBJECT

private slots:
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
};

QTEST_MAIN(tst_placement)
#include "tst_placement.moc"
