// The manual page describes every key of the settings catalogue with the
// default the program gives it, so the page cannot drift from the program:
// a key added, renamed or given another default fails here until the page
// says so too.
#include "core/SettingsCatalogue.h"

#include <QFile>
#include <QtTest>

class TestManualPage : public QObject {
    Q_OBJECT

    QString page_;

private slots:
    void initTestCase() {
        QFile file(QStringLiteral(QUORVANE_MANUAL_PAGE));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        page_ = QString::fromUtf8(file.readAll());
        QVERIFY(!page_.isEmpty());
    }

    void keyWithItsDefault_data() {
        QTest::addColumn<QString>("entry");
        for (const q::CatalogueRow& row : q::catalogue()) {
            const QString key = QString::fromLatin1(row.key);
            // Each key is the tag of its paragraph (".TP"), in bold, and its
            // default follows in the same form.
            const QString value =
                row.defaultValue ? "(default \\fB" + QString::fromLatin1(row.defaultValue) + "\\fR)"
                                 : QStringLiteral("(no default)");
            QTest::newRow(row.key) << ".TP\n\\fB" + key + "\\fR " + value + '\n';
        }
    }
    void keyWithItsDefault() {
        QFETCH(QString, entry);
        QVERIFY2(page_.contains(entry),
                 qPrintable("the manual page has no entry \"" + entry.trimmed() + '"'));
    }

    // Each key once: a second entry would be a stale copy.
    void eachKeyOnce() {
        for (const q::CatalogueRow& row : q::catalogue()) {
            const QString tag = QStringLiteral(".TP\n\\fB%1\\fR ").arg(QLatin1String(row.key));
            QCOMPARE(page_.count(tag), 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestManualPage)
#include "tst_manual_page.moc"
