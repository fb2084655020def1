// Where the widget window stands: the twips, orientation and on-screen
// arithmetic on its own, then the real widget window through the start-up path
// and the rotation poll, against the real settings file.
#include "core/Errors.h"
#include "core/Placement.h"
#include "settings/IniFile.h"
#include "tests/support/session.h"
#include "widget/HostWindow.h"
#include "widget/PictureWidget.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

// Registers std::string with Qt's meta-type system so it can be a QTest data column type in the
// addColumn and QFETCH calls below.
Q_DECLARE_METATYPE(std::string)

namespace {
// The settings-file section the tests write into with IniFile::write, so that a value written
// there is what the program reads back as its saved position.
const std::string kSection = "Software\\Quorvane";
} // namespace

// How QCOMPARE shows a screen: its geometry, origin and size.
char* toString(const ScreenSize& size) {
    // QTest uses this overload when a QCOMPARE on two ScreenSize values fails, so the failure
    // message prints the rectangle that ScreenSize::rect builds.
    return QTest::toString(size.rect());
}

namespace {
// A played screen with the geometry of a rectangle.
ScreenSize screenOf(const QRect& r) {
    // The braces take width, height, then the origin's x and y, so QRect(1920, 0, 1920, 1080)
    // becomes a 1920 by 1080 screen whose top-left corner is at (1920, 0).
    return ScreenSize{r.width(), r.height(), r.x(), r.y()};
}
} // namespace

class tst_placement : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::Session> s;
    // Read by the size source that startOnPlayedScreen installs, each time the program measures; a
    // test assigns it between calls to play a rotation, a new resolution, a new primary screen or
    // no screen at all.
    std::optional<ScreenSize> screen_; // nullopt: no screen at all

    Application& app() { return s->app(); }
    ScreenPlacement& placement() { return s->app().placement(); }
    QWidget& window() { return s->host(); }
    // Every position check on the real window goes through this point, built from the window's x()
    // and y().
    QPoint windowPos() { return {window().x(), window().y()}; }

    // Starts the widget on the screen this test plays, from a settings file
    // that is not a first start's (no preferences window). A virtual screen
    // has one size, so the program starts on it, takes the played screen and
    // starts again as a reload does; what it reports is that second start's.
    void startOnPlayedScreen(const std::string& lines) {
        s->start(lines);
        // The lambda captures this and reads screen_ on every call, so a later assignment to
        // screen_ reaches the program's next measure or poll without a restart.
        placement().setSizeSource([this] { return screen_; });
        // The first start's boxes are dropped here, so afterwards boxes() holds only what the
        // reload reported.
        s->doubles.messageBox->shown.clear();
        app().reload();
        testing::flushDeletes();
    }

    // As above, on settings that start without a report.
    void start(const std::string& lines) {
        startOnPlayedScreen(lines);
        // Fails with the joined box texts as its message when anything was reported; tests that
        // expect a report call startOnPlayedScreen directly instead.
        QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(" | ")));
    }

    // The texts of the message boxes shown so far.
    QStringList boxes() const {
        QStringList texts;
        // The texts keep the order in which the double recorded the boxes; an empty list means no
        // box was shown since the last clear.
        for (const auto& box : s->doubles.messageBox->shown)
            texts << QString::fromStdString(box.text);
        return texts;
    }

private slots:
    void init() {
        // A fresh session for each test keeps one test's settings file and message-box double from
        // reaching the next.
        s = std::make_unique<testing::Session>();
        // Every test starts on a 1920 by 1080 screen unless it assigns screen_ before starting.
        screen_ = ScreenSize{1920, 1080};
    }

    // Destroying the session tears down the application and its window before init builds the next
    // one.
    void cleanup() { s.reset(); }

    // ---- the arithmetic alone -------------------------------------------

    void twipsPerPixel_data() {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<float>("twips");
        QTest::addColumn<int>("rounded");
        // Twips per pixel is 1440 divided by the dpi: 1440 / 96 = 15, 1440 / 120 = 12, 1440 / 144
        // = 10. The rounded column checks roundTwips on the same value.
        QTest::newRow("96 dpi") << 96.0 << 15.0f << 15;
        QTest::newRow("120 dpi") << 120.0 << 12.0f << 12;
        QTest::newRow("144 dpi") << 144.0 << 10.0f << 10;
        // 1440 / 192 = 7.5 lies exactly halfway, and rounding goes to the even neighbour 8.
        QTest::newRow("192 dpi: 7.5 to the even 8") << 192.0 << 7.5f << 8;
        // 1440 / 115.2 = 12.5, halfway again; this time the even neighbour is the lower 12, so
        // together with the previous row it tells half-to-even from round-half-up.
        QTest::newRow("115.2 dpi: 12.5 to the even 12") << 115.2 << 12.5f << 12;
        QTest::newRow("72 dpi") << 72.0 << 20.0f << 20;
        // 1440 / 100 = 14.4 rounds down to 14; the float column is compared as well, so the
        // function must return 14.4f.
        QTest::newRow("100 dpi: 14.4 down") << 100.0 << 14.4f << 14;
        // A zero or negative resolution returns the second argument of twipsPerPixelFromDpi, 15,
        // instead of dividing by it.
        QTest::newRow("no resolution: fallback") << 0.0 << 15.0f << 15;
        QTest::newRow("negative resolution: fallback") << -96.0 << 15.0f << 15;
    }
    void twipsPerPixel() {
        QFETCH(double, dpi);
        QFETCH(float, twips);
        QFETCH(int, rounded);
        // The 15.0f passed here is the fallback that the last two rows expect.
        const float measured = q::twipsPerPixelFromDpi(dpi, 15.0f);
        QCOMPARE(measured, twips);
        QCOMPARE(q::roundTwips(measured), rounded);
    }

    void roundTwipsHalvesToEven_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("rounded");
        // Each halfway value goes to the even integer: 8.5 to 8, 9.5 to 10, 13.5 to 14 and 0.5 to
        // 0. 14.6 is not halfway and rounds to the nearest, 15.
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
        // 143165576 × 15 = 2147483640, seven below the int32_t maximum of 2147483647, so it still
        // fits.
        QTest::newRow("largest that fits") << 143165576 << 15 << 2147483640 << false;
        // 143165577 × 15 = 2147483655 exceeds the int32_t maximum, so pixelsToTwips must throw
        // instead of returning a product.
        QTest::newRow("one pixel more") << 143165577 << 15 << 0 << true;
        QTest::newRow("200000000 x 15") << 200000000 << 15 << 0 << true;
    }
    void twipsProducts() {
        QFETCH(int, pixels);
        QFETCH(int, twipsPerPixel);
        QFETCH(int, twips);
        QFETCH(bool, overflow);
        // The overflow column decides which branch must run: a returned product when overflow is
        // expected fails on the QVERIFY2, and a thrown AppError when it is not fails in the catch.
        try {
            const int32_t product = q::pixelsToTwips(pixels, twipsPerPixel);
            QVERIFY2(!overflow, "expected an overflow");
            QCOMPARE(product, twips);
        } catch (const q::AppError& e) {
            QVERIFY2(overflow, e.what());
            // 6 is the number that the expected box texts further down show as "Error 6
            // (Overflow)".
            QCOMPARE(e.number, 6);
        }
    }

    void orientation_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<std::string>("orientation");
        QTest::newRow("1920 x 1080") << 1920 << 1080 << std::string("landscape");
        QTest::newRow("1080 x 1920") << 1080 << 1920 << std::string("portrait");
        // Landscape needs the width to be strictly greater than the height. A square screen counts
        // as portrait, and one more pixel of width (1081 by 1080) makes it landscape.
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
        // Text is read leniently: empty or non-numeric text gives 0, a leading blank and a sign
        // are accepted, and reading stops at the first character that cannot continue a number, so
        // "75px" gives 75 and "12,9" gives 12.
        QTest::newRow("empty") << std::string() << 0;
        QTest::newRow("plain") << std::string("120") << 120;
        QTest::newRow("leading blank, negative") << std::string(" -300") << -300;
        QTest::newRow("trailing junk") << std::string("75px") << 75;
        QTest::newRow("not a number") << std::string("left") << 0;
        // Fractions round half to even, as the twips do: 12.5 goes to 12 and 13.5 to 14.
        QTest::newRow("12.5 to the even 12") << std::string("12.5") << 12;
        QTest::newRow("13.5 to the even 14") << std::string("13.5") << 14;
        QTest::newRow("comma is no decimal point") << std::string("12,9") << 12;
        // Values outside the coordinate range are held at ±16777215 instead of overflowing int.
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
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<int>("newLeft");
        QTest::addColumn<int>("newTop");
        const QRect fullHd(0, 0, 1920, 1080);
        // On a screen with its top-left corner at (x, y), the rules are: a left edge less than x
        // goes to x + 10, a top less than y goes to y, a left greater than x + width − 50 goes to
        // x + width − 150, and a top greater than y + height − 50 goes to y + height − 150. At the
        // origin on 1920 by 1080 the far limits are 1870 and 1030, pulled back to 1770 and 930.
        QTest::newRow("inside stays") << 200 << 300 << fullHd << 200 << 300;
        QTest::newRow("left -300 becomes 10") << -300 << 300 << fullHd << 10 << 300;
        // −1 is enough to trigger the left rule, while exactly 0 (next row) lies on the screen and
        // stays.
        QTest::newRow("left -1 becomes 10") << -1 << 300 << fullHd << 10 << 300;
        QTest::newRow("left 0 stays") << 0 << 300 << fullHd << 0 << 300;
        QTest::newRow("top -5 becomes 0") << 200 << -5 << fullHd << 200 << 0;
        QTest::newRow("left 1880 becomes 1770") << 1880 << 300 << fullHd << 1770 << 300;
        // 1870 equals width − 50 and stays; 1871, in the next row but one, is past it and moves to
        // 1770.
        QTest::newRow("left 1870 stays") << 1870 << 300 << fullHd << 1870 << 300;
        QTest::newRow("left 1871 becomes 1770") << 1871 << 300 << fullHd << 1770 << 300;
        QTest::newRow("top 1030 stays") << 200 << 1030 << fullHd << 200 << 1030;
        QTest::newRow("top 1031 becomes 930") << 200 << 1031 << fullHd << 200 << 930;
        // A place on a second display to the right and below passes both far limits, and each axis
        // is pulled back on its own, giving (1770, 930).
        QTest::newRow("second display right and below") << 2500 << 1400 << fullHd << 1770 << 930;
        QTest::newRow("both negative") << -300 << -5 << fullHd << 10 << 0;
        // Rules apply in turn: on a screen 40 wide, 10 is beyond width - 50
        // too, so the left rule's 10 becomes 40 - 150.
        QTest::newRow("tiny screen: rules in turn")
            << -300 << 0 << QRect(0, 0, 40, 1080) << -110 << 0;

        // The primary screen beside or below another: the rules count from
        // its own top-left corner.
        const QRect right(1920, 0, 1920, 1080);
        QTest::newRow("primary on the right: a place on it stays")
            << 2500 << 300 << right << 2500 << 300;
        QTest::newRow("primary on the right: its left edge stays")
            << 1920 << 300 << right << 1920 << 300;
        // 1919 is left of the primary screen's edge at 1920, so it becomes 1920 + 10 = 1930.
        QTest::newRow("primary on the right: one pixel left of it becomes 1930")
            << 1919 << 300 << right << 1930 << 300;
        QTest::newRow("primary on the right: on the left monitor becomes 1930")
            << 500 << 300 << right << 1930 << 300;
        QTest::newRow("primary on the right: 3790 stays") << 3790 << 300 << right << 3790 << 300;
        // The far limit here is 1920 + 1870 = 3790; one past it goes to 1920 + 1770 = 3690.
        QTest::newRow("primary on the right: 3791 becomes 3690")
            << 3791 << 300 << right << 3690 << 300;
        const QRect below(0, 1080, 1920, 1080);
        // A top of 500 is above the primary screen's top at 1080, so it becomes 1080. The far
        // limit is 1080 + 1030 = 2110, and anything past it is pulled back to 1080 + 930 = 2010.
        QTest::newRow("primary below: above it becomes its top")
            << 200 << 500 << below << 200 << 1080;
        QTest::newRow("primary below: 2110 stays") << 200 << 2110 << below << 200 << 2110;
        QTest::newRow("primary below: 2111 becomes 2010") << 200 << 2111 << below << 200 << 2010;
        const QRect leftOfOrigin(-1920, -200, 1920, 1080);
        // With the corner at (−1920, −200), a left of −2000 is left of −1920 and becomes −1910.
        QTest::newRow("primary left of the origin: further left becomes -1910")
            << -2000 << 0 << leftOfOrigin << -1910 << 0;
        QTest::newRow("primary left of the origin: above it becomes -200")
            << -1000 << -300 << leftOfOrigin << -1000 << -200;
        // A left of 100 exceeds −1920 + 1870 = −50 and becomes −1920 + 1770 = −150; a top of 900
        // exceeds −200 + 1030 = 830 and becomes −200 + 930 = 730.
        QTest::newRow("primary left of the origin: right of it becomes -150, 730")
            << 100 << 900 << leftOfOrigin << -150 << 730;
    }
    void keepOnScreen() {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(QRect, screen);
        QFETCH(int, newLeft);
        QFETCH(int, newTop);
        const q::WindowPos pos =
            q::keepOnScreen({left, top}, {screen.x(), screen.y(), screen.width(), screen.height()});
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
        // After the orientation come the seven settings strings in the order placeForOrientation
        // takes them, then what it should decide: whether to move, to where, and whether to hide.
        QTest::newRow("landscape, fixed position")
            << s("landscape") << s("1") << s("100") << s("200") << s("0") << s("") << s("")
            << s("0") << true << 100 << 200 << false;
        // An empty horizontal offset turns the fixed position off, so the move flag stays false
        // even with the landscape flag set. An empty vertical offset on its own (next row) reads
        // as 0.
        QTest::newRow("landscape, empty H offset ignored")
            << s("landscape") << s("1") << s("") << s("200") << s("0") << s("") << s("") << s("0")
            << false << 0 << 0 << false;
        QTest::newRow("landscape, empty Y offset gives 0")
            << s("landscape") << s("1") << s("100") << s("") << s("0") << s("") << s("") << s("0")
            << true << 100 << 0 << false;
        // The flag is compared as text: " 1" with a leading blank does not turn the position on,
        // although positionFromText would read it as 1.
        QTest::newRow("landscape, flag not exactly 1")
            << s("landscape") << s(" 1") << s("100") << s("200") << s("0") << s("") << s("")
            << s("0") << false << 0 << 0 << false;
        // Only the settings of the screen's current orientation count; the other orientation's
        // flag and offsets are ignored.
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
        // aspectHidden 1 hides in portrait only, 2 hides in landscape only, and 0 hides in
        // neither. Hiding is decided separately from moving.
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
        // The shape alone picks the orientation: 1920 by 1080 is landscape and 1080 by 1920 is
        // portrait.
        const q::ScreenRect screen = orientation == "landscape" ? q::ScreenRect{0, 0, 1920, 1080}
                                                                : q::ScreenRect{0, 0, 1080, 1920};
        const q::OrientationPlacement p =
            q::placeForOrientation(screen, {widgetLandscape, landscapeH, landscapeY, widgetPortrait,
                                            portraitH, portraitY, aspectHidden});
        QCOMPARE(p.move, moves);
        // Rows that expect no move carry 0, 0 for the position, and those values are not compared.
        if (moves) {
            QCOMPARE(p.pos.left, left);
            QCOMPARE(p.pos.top, top);
        }
        QCOMPARE(p.hide, hides);
    }

    // The fixed landscape and portrait positions count from the primary
    // screen's top-left corner.
    void fixedPositionsCountFromTheOrigin_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<std::string>("horizontal");
        QTest::addColumn<std::string>("vertical");
        QTest::addColumn<QPoint>("expected");
        using s = std::string;
        QTest::newRow("landscape at the origin")
            << QRect(0, 0, 1920, 1080) << s("100") << s("200") << QPoint(100, 200);
        // The offsets are added to the screen's corner: 1920 + 100 = 2020 across and 0 + 200 down.
        QTest::newRow("landscape on the right")
            << QRect(1920, 0, 1920, 1080) << s("100") << s("200") << QPoint(2020, 200);
        // An empty Y offset reads as 0, so the window goes to the primary screen's top edge at
        // 1080.
        QTest::newRow("landscape below, empty Y offset")
            << QRect(0, 1080, 1920, 1080) << s("100") << s("") << QPoint(100, 1080);
        QTest::newRow("portrait on the right")
            << QRect(1920, 0, 1080, 1920) << s("30") << s("40") << QPoint(1950, 40);
        // Empty offsets put the window exactly on the screen's corner, here (−1080, −300).
        QTest::newRow("portrait left of the origin, empty offsets")
            << QRect(-1080, -300, 1080, 1920) << s("") << s("") << QPoint(-1080, -300);
        // The sum with the origin 1920 is held at the same ±16777215 limit, and
        // placeForOrientation applies no on-screen rule of its own.
        QTest::newRow("far beyond stays at the coordinate limit")
            << QRect(1920, 0, 1920, 1080) << s("1e12") << s("-1e12") << QPoint(16777215, -16777215);
    }
    void fixedPositionsCountFromTheOrigin() {
        QFETCH(QRect, screen);
        QFETCH(std::string, horizontal);
        QFETCH(std::string, vertical);
        QFETCH(QPoint, expected);
        // The same offsets for both orientations: the screen's shape picks.
        const q::OrientationPlacement p =
            q::placeForOrientation({screen.x(), screen.y(), screen.width(), screen.height()},
                                   {"1", horizontal, vertical, "1", horizontal, vertical, "0"});
        QVERIFY(p.move);
        QCOMPARE(QPoint(p.pos.left, p.pos.top), expected);
    }

    // ---- the real window ------------------------------------------------

    // The position saved in the file, as the widget starts: the saved place
    // unless the on-screen rules pull the window back.
    void startAtSavedPosition_data() {
        QTest::addColumn<std::string>("savedX");
        QTest::addColumn<std::string>("savedY");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("expected");
        using s = std::string;
        const QRect fullHd(0, 0, 1920, 1080);
        QTest::newRow("inside") << s("300") << s("200") << fullHd << QPoint(300, 200);
        // A negative left gets 10 and a negative top gets 0, as with keepOnScreen.
        QTest::newRow("left -300, top -5") << s("-300") << s("-5") << fullHd << QPoint(10, 0);
        QTest::newRow("left 1880 on 1920") << s("1880") << s("200") << fullHd << QPoint(1770, 200);
        QTest::newRow("left 1870 stays") << s("1870") << s("200") << fullHd << QPoint(1870, 200);
        QTest::newRow("top 1031 on 1080") << s("300") << s("1031") << fullHd << QPoint(300, 930);
        QTest::newRow("on a display to the right and below")
            << s("2500") << s("1400") << fullHd << QPoint(1770, 930);
        QTest::newRow("missing keys give 0") << s("") << s("") << fullHd << QPoint(0, 0);
        // " 120.4" reads as 120 and "40 px" as 40, following positionFromText's lenient reading.
        QTest::newRow("lenient numbers") << s(" 120.4") << s("40 px") << fullHd << QPoint(120, 40);
        QTest::newRow("text gives 0") << s("left") << s("top") << fullHd << QPoint(0, 0);
        // 1e12 is held at 16777215, which passes 1870, so it comes back to 1770; −1e12 lies above
        // the top and becomes 0.
        QTest::newRow("far away comes back")
            << s("1e12") << s("-1e12") << fullHd << QPoint(1770, 0);
        // On the 1080 by 1920 portrait screen the limits change: 1040 passes 1080 − 50 = 1030 and
        // becomes 930, and 1880 passes 1920 − 50 = 1870 and becomes 1770.
        QTest::newRow("portrait screen")
            << s("1040") << s("1880") << QRect(0, 0, 1080, 1920) << QPoint(930, 1770);
        // Two monitors side by side, the right one primary.
        const QRect right(1920, 0, 1920, 1080);
        QTest::newRow("primary on the right: saved on it stays")
            << s("2500") << s("200") << right << QPoint(2500, 200);
        // 300 is left of the primary screen at 1920, so the window comes to 1930.
        QTest::newRow("primary on the right: saved on the left monitor comes onto it")
            << s("300") << s("200") << right << QPoint(1930, 200);
        // 3900 passes 3790 and becomes 3690; 1400 passes 1030 and becomes 930.
        QTest::newRow("primary on the right: beyond it comes back")
            << s("3900") << s("1400") << right << QPoint(3690, 930);
        QTest::newRow("primary below another: saved above it comes onto it")
            << s("300") << s("200") << QRect(0, 1080, 1920, 1080) << QPoint(300, 1080);
    }
    void startAtSavedPosition() {
        QFETCH(std::string, savedX);
        QFETCH(std::string, savedY);
        QFETCH(QRect, screen);
        QFETCH(QPoint, expected);
        screen_ = screenOf(screen);
        std::string lines;
        // An empty saved value leaves the key out of the file entirely, which is what the "missing
        // keys give 0" row plays.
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
        // Another process (a second start, the user's editor) stores a place.
        IniFile::write(s->config.settingsFile(), kSection, "maximiseFormX", std::string("640"));
        IniFile::write(s->config.settingsFile(), kSection, "maximiseFormY", std::string(" 480"));
        QCOMPARE(app().store().values().maximiseFormX, std::string("300"));
        // The window is hidden first, so the visibility check below shows that
        // placeAtSavedPosition makes it visible again.
        window().hide();

        placement().placeAtSavedPosition();

        // " 480" with its leading blank is read leniently as 480.
        QCOMPARE(windowPos(), QPoint(640, 480));
        QVERIFY(window().isVisible());
    }

    void screenMeasures() {
        // The origin (1920, −40) shows that the origin is carried into screenSize and
        // screenSizeAtLastPlacement, while the twips products use only width and height.
        screen_ = ScreenSize{1920, 1080, 1920, -40};
        start("");
        // The expected twips come from the machine running the test, rounded half to even, so the
        // test holds at any resolution.
        const int expectedX = q::roundTwips(ScreenPlacement::currentTwipsPerPixelX());
        const int expectedY = q::roundTwips(ScreenPlacement::currentTwipsPerPixelY());
        // A zero value here would make the products below trivially equal, so positive twips are
        // required first.
        QVERIFY(expectedX > 0 && expectedY > 0);
        QCOMPARE(placement().twipsPerPixelX(), expectedX);
        QCOMPARE(placement().twipsPerPixelY(), expectedY);
        QCOMPARE(placement().screenSize(), (ScreenSize{1920, 1080, 1920, -40}));
        // Width in twips is pixels times the rounded twips per pixel, for example 1920 × 15 =
        // 28800 at 96 dpi.
        QCOMPARE(placement().screenWidthTwips(), 1920 * expectedX);
        QCOMPARE(placement().screenHeightTwips(), 1080 * expectedY);
        QCOMPARE(placement().screenSizeAtLastPlacement(), (ScreenSize{1920, 1080, 1920, -40}));
        QCOMPARE(placement().orientation(), std::string("landscape"));
    }

    // Without the replaced source the measure is the primary screen's
    // geometry, origin included, in device-independent pixels.
    void primaryScreenIsMeasured() {
        start("");
        // An empty function removes the played screen, so measureScreen reads the real primary
        // screen instead.
        placement().setSizeSource({});
        const QRect geometry = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(placement().measureScreen().rect(), geometry);
    }

    void twipsOverflowKeepsTheOldSizes() {
        start("");
        // This width makes the twips product overflow int32_t, as in the twipsProducts rows.
        screen_ = ScreenSize{200000000, 1080};

        placement().measure();

        // The overflow is shown as a message box rather than thrown out of measure.
        QCOMPARE(boxes(), QStringList{"Error 6 (Overflow) in procedure "
                                      "determineScreenDimensions of Module Module2"});
        // The new pixel width is kept, but the height in twips still matches 1080 pixels. No
        // placement happened, so the last placement's screen is still the start's 1920 by 1080.
        QCOMPARE(placement().screenSize().width, 200000000);
        QCOMPARE(placement().screenHeightTwips(), 1080 * placement().twipsPerPixelY());
        QCOMPARE(placement().screenSizeAtLastPlacement(), (ScreenSize{1920, 1080}));
    }

    // Orientation placement through the real window; the saved position is
    // (500, 400) and the opacity setting 80.
    void orientationOfTheWindow_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<std::string>("lines");
        QTest::addColumn<QPoint>("expected");
        // An opacity setting of 80 appears as 0.8 on the picture; 0.0 marks the rows whose
        // orientation hides the widget.
        QTest::addColumn<double>("opacity");
        using s = std::string;
        QTest::newRow("landscape position")
            << QRect(0, 0, 1920, 1080)
            << s("widgetLandscape=1\nlandscapeHoffset=100\nlandscapeYoffset=200\n")
            << QPoint(100, 200) << 0.8;
        // An empty horizontal offset turns the fixed position off, so the saved (500, 400) holds.
        QTest::newRow("landscape, empty H offset keeps the saved position")
            << QRect(0, 0, 1920, 1080)
            << s("widgetLandscape=1\nlandscapeHoffset=\nlandscapeYoffset=200\n") << QPoint(500, 400)
            << 0.8;
        // The fixed position then goes through the on-screen rules: −40 becomes 10, and 2000
        // passes 1030 and becomes 930.
        QTest::newRow("landscape position off screen is pulled back")
            << QRect(0, 0, 1920, 1080)
            << s("widgetLandscape=1\nlandscapeHoffset=-40\nlandscapeYoffset=2000\n")
            << QPoint(10, 930) << 0.8;
        QTest::newRow("portrait position")
            << QRect(0, 0, 1080, 1920)
            << s("widgetPortrait=1\nportraitHoffset=30\nportraitYoffset=60\n") << QPoint(30, 60)
            << 0.8;
        QTest::newRow("portrait, empty offsets give 0,0")
            << QRect(0, 0, 1080, 1920) << s("widgetPortrait=1\n") << QPoint(0, 0) << 0.8;
        // A square screen counts as portrait, as orientationOf decides.
        QTest::newRow("square screen takes the portrait position")
            << QRect(0, 0, 1080, 1080)
            << s("widgetPortrait=1\nportraitHoffset=30\nportraitYoffset=60\n") << QPoint(30, 60)
            << 0.8;
        // Hiding keeps the window at its saved place and sets the opacity to 0 instead of moving
        // the window.
        QTest::newRow("aspectHidden 1 in portrait")
            << QRect(0, 0, 1080, 1920) << s("aspectHidden=1\n") << QPoint(500, 400) << 0.0;
        QTest::newRow("aspectHidden 1 in landscape")
            << QRect(0, 0, 1920, 1080) << s("aspectHidden=1\n") << QPoint(500, 400) << 0.8;
        QTest::newRow("aspectHidden 2 in landscape")
            << QRect(0, 0, 1920, 1080) << s("aspectHidden=2\n") << QPoint(500, 400) << 0.0;
        QTest::newRow("aspectHidden 2 in portrait")
            << QRect(0, 0, 1080, 1920) << s("aspectHidden=2\n") << QPoint(500, 400) << 0.8;
        QTest::newRow("aspectHidden 0 in portrait")
            << QRect(0, 0, 1080, 1920) << s("aspectHidden=0\n") << QPoint(500, 400) << 0.8;
        // The primary on the right of another monitor: the fixed positions
        // and the on-screen rules count from its top-left corner.
        const QRect right(1920, 0, 1920, 1080);
        QTest::newRow("primary on the right: landscape position")
            << right << s("widgetLandscape=1\nlandscapeHoffset=100\nlandscapeYoffset=200\n")
            << QPoint(2020, 200) << 0.8;
        // 1920 − 40 = 1880 lies left of the primary screen's edge, so it becomes 1930; 2000
        // becomes 930.
        QTest::newRow("primary on the right: landscape position off it is pulled back")
            << right << s("widgetLandscape=1\nlandscapeHoffset=-40\nlandscapeYoffset=2000\n")
            << QPoint(1930, 930) << 0.8;
        // The portrait offsets also count from the corner: 1920 + 30 = 1950 across and 60 down.
        QTest::newRow("primary on the right: portrait position")
            << QRect(1920, 0, 1080, 1920)
            << s("widgetPortrait=1\nportraitHoffset=30\nportraitYoffset=60\n") << QPoint(1950, 60)
            << 0.8;
        // With no fixed position, the saved left of 500 is left of 1920 and becomes 1930; the top
        // of 400 lies on the screen and stays.
        QTest::newRow("primary on the right: the saved place left of it is pulled onto it")
            << right << s("") << QPoint(1930, 400) << 0.8;
    }
    void orientationOfTheWindow() {
        QFETCH(QRect, screen);
        QFETCH(std::string, lines);
        QFETCH(QPoint, expected);
        QFETCH(double, opacity);
        screen_ = screenOf(screen);
        // The saved position and opacity come first and each row's orientation keys follow, so a
        // row adds only its own keys.
        start("maximiseFormX=500\nmaximiseFormY=400\nopacity=80\n" + lines);
        QCOMPARE(windowPos(), expected);
        QCOMPARE(s->picture().opacity(), opacity);
        // The preferences' aspect list, loaded hidden at start, turns the
        // orientation's hide into the widget's hidden state.
        QCOMPARE(s->picture().isPictureHidden(), opacity == 0.0);
    }

    // A hand-broken offset too large for any number is reported, and the
    // window stays where the saved position put it.
    void offsetBeyondAnyNumberIsReported() {
        // startOnPlayedScreen is used rather than start because this start is expected to report;
        // 1e400 is beyond the range of a double.
        startOnPlayedScreen("maximiseFormX=500\nmaximiseFormY=400\nwidgetLandscape=1\n"
                            "landscapeHoffset=1e400\n");
        // Filtering on the procedure name limits the check to this one report, whatever else the
        // start showed.
        QCOMPARE(boxes().filter("mainScreen"),
                 QStringList{"Error 6 (Overflow) in procedure mainScreen of Module Module2"});
        // The failed fixed position leaves the window at the saved (500, 400).
        QCOMPARE(windowPos(), QPoint(500, 400));
        QVERIFY(window().isVisible());
    }

    // Turning a tablet that hides itself in portrait back to landscape leaves
    // the widget invisible.
    void turningBackDoesNotShowTheWidget() {
        screen_ = ScreenSize{1080, 1920};
        // On the portrait screen aspectHidden 1 hides, so the opacity starts at 0 even though the
        // setting is 80.
        start("aspectHidden=1\nopacity=80\n");
        QCOMPARE(s->picture().opacity(), 0.0);

        screen_ = ScreenSize{1920, 1080};
        // The poll sees the size change, places again and reports landscape, where aspectHidden 1
        // no longer hides. The opacity check after it shows that the poll does not bring the
        // widget back.
        placement().poll();

        QCOMPARE(placement().orientation(), std::string("landscape"));
        QCOMPARE(s->picture().opacity(), 0.0);
    }

    // The poll places the widget again only when the screen changed: its
    // size, by rotation or by a new resolution, or its origin, when another
    // monitor is made the primary one.
    void pollPlacesOnlyAfterAScreenChange_data() {
        QTest::addColumn<QRect>("newScreen");
        QTest::addColumn<QPoint>("expected");
        QTest::addColumn<std::string>("orientation");
        // On the rotated 1080 by 1920 screen, −300 becomes 10 and 1500 stays because it is under
        // 1870. At 1280 by 720, 1500 passes 670 and becomes 570; at 1920 by 1200, it passes 1150
        // and becomes 1050.
        QTest::newRow("same size: nothing")
            << QRect(0, 0, 1920, 1080) << QPoint(-300, 1500) << std::string("landscape");
        QTest::newRow("rotated") << QRect(0, 0, 1080, 1920) << QPoint(10, 1500)
                                 << std::string("portrait");
        QTest::newRow("new resolution")
            << QRect(0, 0, 1280, 720) << QPoint(10, 570) << std::string("landscape");
        QTest::newRow("only the height changed")
            << QRect(0, 0, 1920, 1200) << QPoint(10, 1050) << std::string("landscape");
        // With the corner at (1920, 0), −300 becomes 1930 and 1500 becomes 930. With the corner at
        // (0, −1080) the top limit is −50, so 1500 becomes −1080 + 930 = −150.
        QTest::newRow("only the origin changed: the right monitor made primary")
            << QRect(1920, 0, 1920, 1080) << QPoint(1930, 930) << std::string("landscape");
        QTest::newRow("only the origin changed: a monitor above made primary")
            << QRect(0, -1080, 1920, 1080) << QPoint(10, -150) << std::string("landscape");
    }
    void pollPlacesOnlyAfterAScreenChange() {
        QFETCH(QRect, newScreen);
        QFETCH(QPoint, expected);
        QFETCH(std::string, orientation);
        start("maximiseFormX=500\nmaximiseFormY=400\n");
        // Where a drag could leave it; only a placement brings it back.
        window().move(-300, 1500);
        screen_ = screenOf(newScreen);

        placement().poll();

        QCOMPARE(windowPos(), expected);
        QCOMPARE(placement().orientation(), orientation);
        QCOMPARE(placement().screenSize(), screenOf(newScreen));
        QCOMPARE(placement().screenSizeAtLastPlacement(), screenOf(newScreen));
        // The twips are measured once per start, never by the poll.
        QCOMPARE(placement().screenWidthTwips(), 1920 * placement().twipsPerPixelX());

        // A further tick on the same screen places nothing.
        window().move(-300, 1500);
        // The first poll already recorded the new screen as the last placement's, so this poll
        // finds no change and the window stays where it was moved.
        placement().poll();
        QCOMPARE(windowPos(), QPoint(-300, 1500));
        QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(" | ")));
    }

    // A screen that goes away for a moment (a monitor switched off) and comes
    // back at the same size leaves the widget where it was.
    void noScreenForAMomentKeepsThePlace() {
        start("maximiseFormX=1500\nmaximiseFormY=700\n");
        // The size source now reports no screen at all.
        screen_ = std::nullopt;

        placement().poll();

        // With no screen, the poll neither moves the window nor replaces the remembered 1920 by
        // 1080 size.
        QCOMPARE(windowPos(), QPoint(1500, 700));
        QCOMPARE(placement().screenSize(), (ScreenSize{1920, 1080}));

        screen_ = ScreenSize{1920, 1080};
        // The returning screen matches the remembered size, so this poll counts no change and
        // places nothing.
        placement().poll();
        QCOMPARE(windowPos(), QPoint(1500, 700));
        QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(" | ")));
    }
};

// QTEST_MAIN creates the application object and runs each private slot, calling init before and
// cleanup after every test function and every data row. The moc include after it supplies the
// Q_OBJECT code for a class declared in this source file.
QTEST_MAIN(tst_placement)
#include "tst_placement.moc"
