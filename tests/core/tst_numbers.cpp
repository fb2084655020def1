// The number rules every setting goes through, and the small conversion
// helpers of the font dialog. Each number case runs twice: in the C locale
// and in one whose decimal separator is a comma, with the same result.
#include "core/Errors.h"
#include "core/Helpers.h"
#include "core/Numbers.h"

#include <QtTest>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

// Runs f under LC_NUMERIC set to name, then restores the C locale.
template <class F> auto underNumericLocale(const QByteArray& name, F f) {
    // Only LC_NUMERIC changes, the category that decides the decimal separator for C-style number
    // formatting and reading, so a helper that depends on the locale would write a comma or stop
    // at a point in the second run.
    std::setlocale(LC_NUMERIC, name.constData());
    // The guard's destructor resets LC_NUMERIC to "C" whether f returns or throws, so a failing
    // case never leaves the comma locale in place for the next one; it resets to "C", not to
    // whatever was set before.
    struct Back {
        ~Back() { std::setlocale(LC_NUMERIC, "C"); }
    } back;
    return f();
}

// leadingNumber's result, or NaN standing for the overflow error (6).
double valOrOverflow(const QByteArray& text) {
    try {
        return q::leadingNumber(std::string_view(text.constData(), size_t(text.size())));
    } catch (const q::AppError& e) {
        // Only error 6 becomes the NaN marker the data rows use; any other AppError is rethrown
        // rather than turned into a value.
        if (e.number == 6)
            return std::numeric_limits<double>::quiet_NaN();
        throw;
    }
}

} // namespace

class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void leadingNumber_data();
    void leadingNumber();

    void numberText_data();
    void numberText();

    void folderOfPath_data();
    void folderOfPath();

    void copyTextToBytes_data();
    void copyTextToBytes();

    void textFromBytes_data();
    void textFromBytes();

    void mulDiv_data();
    void mulDiv();

private:
    // Holds the locale built by localedef; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir locales_;
    // Name handed to setlocale for every second run; it is never empty once initTestCase has
    // finished.
    QByteArray commaLocale_;
};

// A locale with a decimal comma: built into a private folder when the
// definitions are there (no system-wide change), else whatever is installed.
void TestNumbers::initTestCase() {
    QVERIFY(locales_.isValid());
    const QString out = locales_.path() + "/de_DE.UTF-8";
    QProcess localedef;
    // localedef compiles the de_DE definition into the temporary folder; if the tool is missing or
    // fails, the wait returns false or the exit code is non-zero, and installed locales are tried
    // instead.
    localedef.start("localedef", {"-i", "de_DE", "-f", "UTF-8", out});
    if (localedef.waitForFinished(60000) && localedef.exitCode() == 0) {
        // LOCPATH makes glibc look for locale data in the temporary folder, so the freshly built
        // locale is found without installing it.
        qputenv("LOCPATH", locales_.path().toLocal8Bit());
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            commaLocale_ = "de_DE.UTF-8";
    }
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (commaLocale_.isEmpty() && std::setlocale(LC_NUMERIC, name))
            commaLocale_ = name;
    if (!commaLocale_.isEmpty()) {
        // Make sure it really writes a comma, or the second run shows nothing.
        char buf[16];
        // LC_NUMERIC is still the candidate locale here, because "C" is only restored afterwards,
        // so snprintf shows its real decimal separator.
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        QCOMPARE(QByteArray(buf), QByteArray("1,5"));
    } else {
        qWarning("no locale with a decimal comma: the second run uses C.UTF-8");
        // C.UTF-8 writes a point, so the second run then only repeats the first.
        commaLocale_ = "C.UTF-8";
    }
    std::setlocale(LC_NUMERIC, "C");
}

void TestNumbers::cleanupTestCase() {
    std::setlocale(LC_NUMERIC, "C");
}

void TestNumbers::leadingNumber_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected"); // NaN: the overflow error (6)
    const double overflow = std::numeric_limits<double>::quiet_NaN();

    QTest::newRow("empty") << QByteArray("") << 0.0;
    QTest::newRow("letters") << QByteArray("abc") << 0.0;
    QTest::newRow("digits then letters") << QByteArray("12abc") << 12.0;
    QTest::newRow("leading blank") << QByteArray(" 312.5") << 312.5;
    QTest::newRow("comma first") << QByteArray(",5") << 0.0;
    // Only '.' is a decimal point in either locale, so reading stops at the comma and gives 1.
    QTest::newRow("comma is no point") << QByteArray("1,5") << 1.0;
    QTest::newRow("blank tab line feed skipped") << QByteArray("\t\n 7") << 7.0;
    // Blanks, tabs and line feeds are skipped anywhere in the number, so the digits join to 1234,
    // while a carriage return ends the scan.
    QTest::newRow("blanks inside skipped") << QByteArray("1 2\t3\n4") << 1234.0;
    QTest::newRow("carriage return ends") << QByteArray("12\r34") << 12.0;
    QTest::newRow("carriage return first") << QByteArray("\r5") << 0.0;
    QTest::newRow("minus") << QByteArray("-5") << -5.0;
    QTest::newRow("plus") << QByteArray("+5") << 5.0;
    QTest::newRow("blank after sign") << QByteArray("- 5") << -5.0;
    QTest::newRow("sign alone") << QByteArray("-") << 0.0;
    QTest::newRow("two signs") << QByteArray("--5") << 0.0;
    QTest::newRow("second point ends") << QByteArray("1.5.3") << 1.5;
    QTest::newRow("point first") << QByteArray(".5") << 0.5;
    QTest::newRow("point last") << QByteArray("5.") << 5.0;
    QTest::newRow("minus point") << QByteArray("-.25") << -0.25;
    QTest::newRow("point alone") << QByteArray(".") << 0.0;
    QTest::newRow("exponent") << QByteArray("1e3") << 1000.0;
    QTest::newRow("exponent capital negative") << QByteArray("1E-2") << 0.01;
    QTest::newRow("exponent plus") << QByteArray("2.5e+2") << 250.0;
    QTest::newRow("exponent D") << QByteArray("1d2") << 100.0;
    QTest::newRow("exponent without digits") << QByteArray("1e") << 1.0;
    QTest::newRow("exponent sign only") << QByteArray("1e+x") << 1.0;
    QTest::newRow("blank inside exponent") << QByteArray("1e 2") << 100.0;
    // Thirteen exponent digits, mostly leading zeros, must still give exponent 2: 5 times 10
    // squared is 500.
    QTest::newRow("exponent leading zeros") << QByteArray("5e0000000000002") << 500.0;
    QTest::newRow("exponent all zeros") << QByteArray("5e000000000000") << 5.0;
    QTest::newRow("exponent no mantissa") << QByteArray("e5") << 0.0;
    QTest::newRow("hex is no number") << QByteArray("0x1A") << 0.0;
    // Twenty nines are 1e20 minus one, and the nearest double is exactly 1e20.
    QTest::newRow("many digits") << QByteArray("99999999999999999999") << 1e20;
    QTest::newRow("largest exponent") << QByteArray("1e308") << 1e308;
    // 1e-310 is below the smallest normal double but still representable as a subnormal, so it
    // must not read as 0.
    QTest::newRow("tiny") << QByteArray("1e-310") << 1e-310;
    // 1e-400 is below the smallest subnormal, so it becomes 0 with no error, unlike overflow.
    QTest::newRow("underflow is zero") << QByteArray("1e-400") << 0.0;
    QTest::newRow("overflow") << QByteArray("1e999") << overflow;
    QTest::newRow("negative overflow") << QByteArray("-1e999") << overflow;
    // An exponent too large for any integer type must give the overflow error rather than wrap
    // around to a small or negative exponent.
    QTest::newRow("huge exponent") << QByteArray("1e99999999999999999") << overflow;
    QTest::newRow("position with blank") << QByteArray(" 1024.5") << 1024.5;
    QTest::newRow("unicode minus is no sign") << QByteArray("\xE2\x88\x92"
                                                            "5")
                                              << 0.0;
    // The explicit length 3 keeps the embedded NUL inside the text; reading stops there, so the 5
    // after it is ignored.
    QTest::newRow("NUL ends") << QByteArray("4\0"
                                            "5",
                                            3)
                              << 4.0;
}

void TestNumbers::leadingNumber() {
    QFETCH(QByteArray, text);
    QFETCH(double, expected);
    const double inC = valOrOverflow(text);
    const double inComma = underNumericLocale(commaLocale_, [&] { return valOrOverflow(text); });
    if (std::isnan(expected)) {
        QVERIFY2(std::isnan(inC), "the overflow error was expected");
        QVERIFY2(std::isnan(inComma), "the overflow error was expected");
    } else {
        // QCOMPARE on doubles is fuzzy in QtTest, so results that differ only in the last bits
        // still match.
        QCOMPARE(inC, expected);
        QCOMPARE(inComma, expected);
    }
}

void TestNumbers::numberText_data() {
    QTest::addColumn<bool>("single");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // 0.29*100 evaluates to 28.999999999999996 in double arithmetic; rounding to 15 significant
    // digits turns it into 29.
    QTest::newRow("0.29*100 double") << false << 0.29 * 100 << " 29";
    // Non-negative values start with a blank where negative ones carry their minus sign.
    QTest::newRow("312 single") << true << 312.0 << " 312";
    QTest::newRow("312.5 single") << true << 312.5 << " 312.5";
    QTest::newRow("-5 single") << true << -5.0 << "-5";
    QTest::newRow("-5 double") << false << -5.0 << "-5";
    // Small values are expected in plain digits rather than in exponent form.
    QTest::newRow("1e-7 double plain") << false << 1e-7 << " 0.0000001";
    QTest::newRow("1e-7 single plain") << true << 1e-7 << " 0.0000001";
    QTest::newRow("zero") << false << 0.0 << " 0";
    // Negative zero is expected as " 0", with the blank of a non-negative value.
    QTest::newRow("negative zero") << true << -0.0 << " 0";
    QTest::newRow("trailing zeros dropped") << false << 12.5 << " 12.5";
    QTest::newRow("whole hundred keeps zeros") << false << 100.0 << " 100";
    QTest::newRow("third double 15 digits") << false << 1.0 / 3 << " 0.333333333333333";
    // At 15 significant digits, 2/3 rounds its last digit up, so it ends in 7.
    QTest::newRow("two thirds double rounds") << false << 2.0 / 3 << " 0.666666666666667";
    QTest::newRow("third single 7 digits") << true << 1.0 / 3 << " 0.3333333";
    QTest::newRow("0.1 single") << true << 0.1 << " 0.1";
    // The float nearest 123456789 is 123456792; seven significant digits give 1234568, padded back
    // to 123456800.
    QTest::newRow("large single 7 digits") << true << 123456789.0 << " 123456800";
    // Rounding to seven digits carries into a new leading digit, giving 10 rather than 9.999999.
    QTest::newRow("single rounds up to next power") << true << 9.99999999 << " 10";
    QTest::newRow("large double plain") << false << 1e20 << " 100000000000000000000";
    QTest::newRow("negative fraction") << false << -1234.5678 << "-1234.5678";
    QTest::newRow("small double") << false << 0.000123456789 << " 0.000123456789";
    QTest::newRow("twips per pixel") << true << 15.0 << " 15";
}

void TestNumbers::numberText() {
    QFETCH(bool, single);
    QFETCH(double, value);
    QFETCH(QString, expected);
    // A lambda, so the identical call can run once in the C locale and once under
    // underNumericLocale.
    auto text = [&] {
        return QString::fromStdString(single ? q::formatSingle(float(value))
                                             : q::formatDouble(value));
    };
    QCOMPARE(text(), expected);
    QCOMPARE(underNumericLocale(commaLocale_, text), expected);
    // Without the blank, as most writers store it.
    if (!single)
        QCOMPARE(QString::fromStdString(q::formatNumber(value)),
                 expected.startsWith(' ') ? expected.mid(1) : expected);
    // The text reads back to a number with the same text.
    const double back = q::leadingNumber(expected.toStdString());
    QCOMPARE(QString::fromStdString(single ? q::formatSingle(float(back)) : q::formatDouble(back)),
             expected);
}

void TestNumbers::folderOfPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // The folder is everything before the last separator, with the separator dropped: "C:\x" gives
    // "C:", not "C:\".
    QTest::newRow("drive root file") << "C:\\x"
                                     << "C:";
    QTest::newRow("nested") << "C:\\a\\b.txt"
                            << "C:\\a";
    QTest::newRow("bare name") << "name.txt"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("leading backslash") << "\\x"
                                       << "";
    // Forward slashes count as separators too.
    QTest::newRow("unix path") << "/home/u/f.txt"
                               << "/home/u";
}

void TestNumbers::folderOfPath() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(q::folderOfPath(path.toStdString())), expected);
}

void TestNumbers::copyTextToBytes_data() {
    QTest::addColumn<int>("textLength");
    QTest::addColumn<int>("arraySize");
    QTest::addColumn<int>("written");
    // At most arraySize minus one characters are copied: 40 into 32 fills elements 0 to 30 and
    // leaves element 31 untouched.
    QTest::newRow("40 into 32") << 40 << 32 << 31;
    QTest::newRow("31 into 32") << 31 << 32 << 31;
    QTest::newRow("5 into 32") << 5 << 32 << 5;
    QTest::newRow("empty text") << 0 << 32 << 0;
    QTest::newRow("one element") << 3 << 1 << 0;
    QTest::newRow("no elements") << 3 << 0 << 0;
}

void TestNumbers::copyTextToBytes() {
    QFETCH(int, textLength);
    QFETCH(int, arraySize);
    QFETCH(int, written);
    std::string text;
    for (int i = 0; i < textLength; ++i)
        text += char('A' + i % 26);
    // 0xAA marks untouched elements; every element from written on must still hold it, so no
    // terminating zero is written either.
    std::vector<uint8_t> bytes(size_t(arraySize), 0xAA);
    q::copyTextToBytes(text, bytes);
    for (int i = 0; i < arraySize; ++i)
        QCOMPARE(int(bytes[size_t(i)]), i < written ? int('A' + i % 26) : 0xAA);
}

void TestNumbers::textFromBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("no zero element") << QByteArray("Arial Black") << QByteArray("Arial Black");
    // The explicit length 6 keeps the zero and the bytes after it; the result ends at the first
    // zero.
    QTest::newRow("stops at zero") << QByteArray("Ari\0al", 6) << QByteArray("Ari");
    QTest::newRow("zero first") << QByteArray("\0abc", 4) << QByteArray("");
    QTest::newRow("empty") << QByteArray() << QByteArray("");
    // Bytes above 0x7F pass through unchanged, with no character-set conversion.
    QTest::newRow("high bytes kept") << QByteArray("\xE9t\xE9") << QByteArray("\xE9t\xE9");
}

void TestNumbers::textFromBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    const std::vector<uint8_t> array(bytes.begin(), bytes.end());
    const std::string got = q::textFromBytes(array);
    QCOMPARE(QByteArray(got.data(), qsizetype(got.size())), expected);
}

void TestNumbers::mulDiv_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("overflow");
    // mulDiv rounds a*b/c to the nearest integer: 10*96/72 is 960/72, about 13.33, giving 13.
    QTest::newRow("13.33 rounds down") << 10 << 96 << 72 << 13 << false;
    // Exact halves round to the even neighbour: 1.5 and 2.5 both give 2, while 3.5 gives 4.
    QTest::newRow("1.5 to even 2") << 3 << 1 << 2 << 2 << false;
    QTest::newRow("2.5 to even 2") << 5 << 1 << 2 << 2 << false;
    QTest::newRow("3.5 to even 4") << 7 << 1 << 2 << 4 << false;
    QTest::newRow("-1.5 to even -2") << -3 << 1 << 2 << -2 << false;
    // -960/72 is about -13.33, giving -13, so rounding is symmetric around zero.
    QTest::newRow("negative font height") << -10 << 96 << 72 << -13 << false;
    // Dividing by zero returns -1 and raises no error.
    QTest::newRow("divide by zero") << 5 << 5 << 0 << -1 << false;
    // 46340 squared is 2147395600, just under the int maximum of 2147483647.
    QTest::newRow("largest product") << 46340 << 46340 << 1 << 2147395600 << false;
    // 46341 squared is 2147488281, over the int maximum, so error 6 is expected.
    QTest::newRow("product overflows") << 46341 << 46341 << 1 << 0 << true;
    // The product -4294967296 overflows int even though the quotient, about -1431655765, would
    // fit, so the product itself must be checked.
    QTest::newRow("product overflows negative") << 65536 << -65536 << 3 << 0 << true;
    // INT_MIN divided by -1 is 2147483648, one more than the int maximum.
    QTest::newRow("quotient overflows") << std::numeric_limits<int>::min() << 1 << -1 << 0 << true;
}

void TestNumbers::mulDiv() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, expected);
    QFETCH(bool, overflow);
    if (overflow) {
        // number stays 0 when nothing is thrown, so the comparison with 6 then fails.
        int number = 0;
        try {
            q::mulDiv(a, b, c);
        } catch (const q::AppError& e) {
            number = e.number;
        }
        QCOMPARE(number, 6);
    } else {
        QCOMPARE(q::mulDiv(a, b, c), expected);
    }
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
