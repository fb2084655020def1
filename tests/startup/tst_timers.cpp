// How long a hide lasts and when a reveal tick ends it.
#include "startup/hidingTime.h"

#include <QTest>

Q_DECLARE_METATYPE(std::string)

class tst_timers : public QObject {
    Q_OBJECT

private slots:
    void hideMinutesTable_data() {
        QTest::addColumn<std::string>("hidingTime");
        QTest::addColumn<bool>("isChoice");
        QTest::addColumn<int>("minutes");
        using s = std::string;
        QTest::newRow("0") << s("0") << true << 1;
        QTest::newRow("1") << s("1") << true << 5;
        QTest::newRow("2") << s("2") << true << 10;
        QTest::newRow("3") << s("3") << true << 20;
        QTest::newRow("4") << s("4") << true << 30;
        QTest::newRow("5") << s("5") << true << 60;
        QTest::newRow("6 is no choice") << s("6") << false << 0;
        QTest::newRow("9 is no choice") << s("9") << false << 0;
        QTest::newRow("empty") << s("") << false << 0;
        QTest::newRow("leading blank") << s(" 1") << false << 0;
        QTest::newRow("leading zero") << s("01") << false << 0;
        QTest::newRow("decimal") << s("1.0") << false << 0;
        QTest::newRow("minus") << s("-1") << false << 0;
    }
    void hideMinutesTable() {
        QFETCH(std::string, hidingTime);
        QFETCH(bool, isChoice);
        QFETCH(int, minutes);
        const auto result = q::hideMinutesFor(hidingTime);
        QCOMPARE(result.has_value(), isChoice);
        if (isChoice)
            QCOMPARE(int(*result), minutes);
    }

    void revealTick_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("hideMinutes");
        QTest::addColumn<int>("newCount");
        QTest::addColumn<bool>("reveal");
        QTest::newRow("first tick of a minute") << 0 << 1 << 1 << false;
        QTest::newRow("11th tick of a minute") << 10 << 1 << 11 << false;
        QTest::newRow("12th tick ends a minute") << 11 << 1 << 12 << true;
        QTest::newRow("719th of an hour") << 718 << 60 << 719 << false;
        QTest::newRow("720th ends an hour") << 719 << 60 << 720 << true;
        QTest::newRow("0 minutes: first tick reveals") << 0 << 0 << 1 << true;
        QTest::newRow("count left over beyond a shorter hide") << 300 << 5 << 301 << true;
        QTest::newRow("counter never wraps") << 32767 << 60 << 32767 << true;
    }
    void revealTick() {
        QFETCH(int, count);
        QFETCH(int, hideMinutes);
        QFETCH(int, newCount);
        QFETCH(bool, reveal);
        const q::RevealTick tick =
            q::nextRevealTick(static_cast<int16_t>(count), static_cast<int16_t>(hideMinutes));
        QCOMPARE(int(tick.count), newCount);
        QCOMPARE(tick.reveal, reveal);
    }
};

QTEST_MAIN(tst_timers)
#include "tst_timers.moc"
