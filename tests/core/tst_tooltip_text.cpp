// The wrapping of a help balloon's text: where lines break, what a break
// replaces, and the narrowest width.
#include "core/TooltipText.h"

#include <QtTest>

namespace {

// Ten words of eleven characters and a space each: 120 characters.
std::string wordsOf120() {
    std::string text;
    // Each pass adds eleven characters and a space, 12 in all, so word k starts at 12k and its
    // space sits at 12k+11.
    for (int i = 0; i < 10; ++i)
        text += "abcdefghij" + std::string(1, char('0' + i)) + ' ';
    return text;
}

QStringList linesOf(const std::string& text) {
    // Lines are split only at CRLF, the break the wrapper inserts.
    return QString::fromStdString(text).split(QStringLiteral("\r\n"));
}

} // namespace

class TestTooltipText : public QObject {
    Q_OBJECT

private slots:
    void wrapsAtSpacesOrCuts_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("widthAfter");

        const std::string words = wordsOf120();
        // The space at 47 ends the fourth word within 50 characters, so the break replaces it and
        // the first line holds 0 to 46; the second holds 48 to 94, and the space at 95 is replaced
        // in the same way.
        QTest::newRow("120 characters with spaces, width 50")
            << QByteArray::fromStdString(words) << 50
            << QStringList{QString::fromStdString(words.substr(0, 47)),
                           QString::fromStdString(words.substr(48, 47)),
                           QString::fromStdString(words.substr(96))}
            << 50;
        const std::string word(120, 'x');
        // With no space to break at, lines are cut at exactly the width.
        QTest::newRow("one 120-character word, width 50")
            << QByteArray::fromStdString(word) << 50
            << QStringList{QString(50, 'x'), QString(50, 'x'), QString(20, 'x')} << 50;
        // A width of 10 is raised to 40, and the new width is reported back through the width
        // argument.
        QTest::newRow("width 10 wraps at 40")
            << QByteArray::fromStdString(word) << 10
            << QStringList{QString(40, 'x'), QString(40, 'x'), QString(40, 'x')} << 40;
        // Width 0 means no wrapping, and the width stays 0.
        QTest::newRow("width 0 leaves the text")
            << QByteArray::fromStdString(word) << 0 << QStringList{QString(120, 'x')} << 0;
        QTest::newRow("exactly the width stays one line")
            << QByteArray(50, 'y') << 50 << QStringList{QString(50, 'y')} << 50;
        QTest::newRow("a space just after a full line breaks there")
            << QByteArray(QByteArray(50, 'a') + " bb") << 50
            << QStringList{QString(50, 'a'), QStringLiteral("bb")} << 50;
        // Each segment between existing CRLFs wraps on its own: 45 c's are cut at 40, and the
        // remaining "ccccc dddddddddd" is 16 characters.
        QTest::newRow("existing breaks stay, long lines wrap within them")
            << QByteArray("short\r\n" + QByteArray(45, 'c') + " " + QByteArray(10, 'd')) << 40
            << QStringList{QStringLiteral("short"), QString(40, 'c'),
                           QString(5, 'c') + ' ' + QString(10, 'd')}
            << 40;
    }
    void wrapsAtSpacesOrCuts() {
        QFETCH(QByteArray, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        QFETCH(int, widthAfter);

        // The width is passed as a variable because formatTooltipText may change it; the new value
        // is checked afterwards.
        int w = width;
        const std::string wrapped = q::formatTooltipText(text.toStdString(), w);
        QCOMPARE(linesOf(wrapped), lines);
        QCOMPARE(w, widthAfter);
        for (const QString& line : linesOf(wrapped))
            QVERIFY(line.size() <= std::max(widthAfter, 1) || widthAfter == 0);
        // Nothing but the spaces a break replaced is lost.
        QString rejoined = QString::fromStdString(wrapped);
        rejoined.remove(QStringLiteral("\r\n"));
        QString original = QString::fromLatin1(text);
        original.remove(QStringLiteral("\r\n"));
        // Spaces are removed from both sides before comparing, since a break may replace one.
        QCOMPARE(QString(rejoined).remove(' '), QString(original).remove(' '));
    }

    void countsCharactersNotBytes() {
        // 60 two-byte letters: over the width in bytes, not in characters.
        const std::u32string text(60, U'\u00e9');
        int width = 60;
        // The u32string overload counts code points: 60 é at width 60 fit on one line and come
        // back unchanged.
        QCOMPARE(q::formatTooltipText(text, width), text);
        width = 50;
        const std::u32string wrapped = q::formatTooltipText(text, width);
        QCOMPARE(wrapped, std::u32string(50, U'\u00e9') + U"\r\n" + std::u32string(10, U'\u00e9'));
    }
};

QTEST_APPLESS_MAIN(TestTooltipText)
#include "tst_tooltip_text.moc"
