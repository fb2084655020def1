// The real shell service's run(): the double-click command names one program
// or document, started without a shell and without arguments split off. And
// its open() of a document (openFile): a relative path counts from the working
// folder, wherever the program was started, and the desktop's opener starts
// there.
#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class tst_shell : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QByteArray savedPath_;
    QByteArray testPath_; // the desktop's opener stand-in first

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
        // A stand-in for the desktop's opener, first on PATH from the start
        // (Qt remembers the opener it found): records where it was started
        // and what it was given, one line a call.
        const QString bin = dir_.filePath("opener");
        QDir().mkpath(bin);
        QFile opener(bin + "/xdg-open");
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nprintf '%s %s\\n' \"$(pwd -P)\" \"$*\" >> \"" +
                     dir_.filePath("opened").toUtf8() + "\"\n");
        opener.close();
        opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
        testPath_ = bin.toUtf8() + ":" + savedPath_;
        qputenv("PATH", testPath_);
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
        qputenv("PATH", dir_.filePath("onpath").toUtf8() + ":" + testPath_);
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

    // openFile (and a double-click command naming a document) as the widget
    // passes it: the program's folder as the working folder, the program
    // started from another folder.
    void documentCountsFromTheWorkingFolder_data() {
        QTest::addColumn<bool>("asCommand"); // run() instead of open()
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("opened"); // below the temporary folder
        QTest::newRow("relative") << false << "notes.txt"
                                  << "prog/notes.txt";
        QTest::newRow("relative, in a subfolder") << false << "docs/notes.txt"
                                                  << "prog/docs/notes.txt";
        QTest::newRow("relative, missing") << false << "missing.txt"
                                           << "prog/missing.txt";
        QTest::newRow("absolute") << false << "@/elsewhere/notes.txt"
                                  << "elsewhere/notes.txt";
        QTest::newRow("command naming a document") << true << "docs/notes.txt"
                                                   << "prog/docs/notes.txt";
    }

    void documentCountsFromTheWorkingFolder() {
        QFETCH(bool, asCommand);
        QFETCH(QString, target);
        QFETCH(QString, opened);
        const QString root = QDir(dir_.path()).canonicalPath();
        target.replace('@', root);
        const QString program = root + "/prog";
        const QString elsewhere = root + "/elsewhere";
        QDir().mkpath(program + "/docs");
        QDir().mkpath(elsewhere);
        for (const QString& f :
             {program + "/notes.txt", program + "/docs/notes.txt", elsewhere + "/notes.txt"}) {
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QFile log(dir_.filePath("opened"));
        log.remove();
        const QString started = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere));
        const bool ok = asCommand
                            ? platform::shell().run(target.toStdString(), program.toStdString())
                            : platform::shell().open(target.toStdString(), program.toStdString());
        QVERIFY(QDir::setCurrent(started));
        QVERIFY(ok);

        QVERIFY2(QTest::qWaitFor([&] { return log.exists() && log.size() > 0; }, 10000),
                 "the desktop's opener was not started");
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString line = QString::fromUtf8(log.readAll()).trimmed();
        QCOMPARE(line, program + " " + QUrl::fromLocalFile(root + '/' + opened).toString());
    }
};

QTEST_MAIN(tst_shell)
#include "tst_shell.moc"
