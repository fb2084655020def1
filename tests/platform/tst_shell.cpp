// The real shell service's run(): the double-click command names one program
// or document, started without a shell and without arguments split off.
#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_shell : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QByteArray savedPath_;

    // An executable script that records its arguments and working folder in
    // a file named after it.
    QString makeTool(const QString& folder, const QString& name) {
        QDir().mkpath(folder);
        const QString path = folder + '/' + name;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write("#!/bin/sh\necho \"$# $PWD\" > \"" + dir_.filePath(name + ".ran").toUtf8() +
                "\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    QString ranWith(const QString& name) {
        QFile f(dir_.filePath(name + ".ran"));
        if (!QTest::qWaitFor([&] { return f.exists() && f.size() > 0; }, 10000))
            return {};
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).trimmed();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        platform::installRealServices();
        savedPath_ = qgetenv("PATH");
    }
    void cleanupTestCase() { qputenv("PATH", savedPath_); }

    void runsAnExecutableByPathInTheWorkingFolder() {
        const QString work = dir_.filePath("work");
        QDir().mkpath(work);
        const QString tool = makeTool(dir_.filePath("bin"), "bypath");
        QVERIFY(platform::shell().run(tool.toStdString(), work.toStdString()));
        QCOMPARE(ranWith("bypath"), "0 " + work);
    }

    void relativeNameCountsFromTheWorkingFolder() {
        const QString work = dir_.filePath("prog");
        makeTool(work + "/tools", "relative");
        QVERIFY(platform::shell().run("tools/relative", work.toStdString()));
        QCOMPARE(ranWith("relative"), "0 " + work);
    }

    void bareNameIsFoundOnPath() {
        makeTool(dir_.filePath("onpath"), "quorvane-test-tool");
        qputenv("PATH", dir_.filePath("onpath").toUtf8() + ":" + savedPath_);
        QVERIFY(platform::shell().run("quorvane-test-tool", dir_.path().toStdString()));
        QCOMPARE(ranWith("quorvane-test-tool"), "0 " + dir_.path());
    }

    // The whole text is the program: blanks and shell syntax are part of the
    // name, never arguments or commands.
    void textIsNeverSplitOrInterpreted_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("arguments") << "quorvane-test-tool --help";
        QTest::newRow("command separator") << "quorvane-test-tool; touch INJECTED";
        QTest::newRow("substitution") << "$(touch INJECTED)";
        QTest::newRow("missing file") << "/nonexistent/program";
    }

    void textIsNeverSplitOrInterpreted() {
        QFETCH(QString, command);
        QFile::remove(dir_.filePath("quorvane-test-tool.ran"));
        QVERIFY(!platform::shell().run(command.toStdString(), dir_.path().toStdString()));
        QTest::qWait(300); // anything wrongly started has had time to act
        QVERIFY(!QFile::exists(dir_.filePath("INJECTED")));
        QVERIFY(!QFile::exists(dir_.filePath("quorvane-test-tool.ran")));
    }
};

QTEST_MAIN(tst_shell)
#include "tst_shell.moc"
