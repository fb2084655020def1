// The pictures, sounds and help file the program loads from beside its
// executable, and the one-page help picture compiled into it: present,
// readable, the sizes the windows draw them at, a transparent surround where
// the widget must let the desktop show, sounds that play without clicks, and a
// help file a CHM viewer accepts.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <utility>

namespace {

// A file beside the program; a ":/" path is one compiled into it.
QString runtimeFile(const QString& relative) {
    if (relative.startsWith(QLatin1String(":/")))
        return relative;
    return QDir(QStringLiteral(QUORVANE_RUNTIME_DIR)).filePath(relative);
}

// A parsed 16-bit PCM WAV file, or the reason it is not one.
struct Wav {
    QString error;
    quint16 format = 0, channels = 0, bits = 0;
    quint32 rate = 0;
    QVector<qint16> samples;
};

Wav readWav(const QString& path) {
    Wav w;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        w.error = "cannot open";
        return w;
    }
    const QByteArray b = f.readAll();
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(b.constData() + at); };
    auto u16 = [&](int at) { return qFromLittleEndian<quint16>(b.constData() + at); };
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") {
        w.error = "not a RIFF WAVE file";
        return w;
    }
    if (u32(4) != quint32(b.size() - 8)) {
        w.error = "RIFF size does not match the file";
        return w;
    }
    bool haveFormat = false;
    for (int at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const quint32 size = u32(at + 4);
        if (at + 8 + qint64(size) > b.size()) {
            w.error = "chunk " + QString::fromLatin1(id) + " runs past the end";
            return w;
        }
        if (id == "fmt " && size >= 16) {
            w.format = u16(at + 8);
            w.channels = u16(at + 10);
            w.rate = u32(at + 12);
            w.bits = u16(at + 22);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                w.error = "data before fmt";
                return w;
            }
            for (quint32 i = 0; i + 1 < size; i += 2)
                w.samples.append(qint16(u16(at + 8 + int(i))));
        }
        at += 8 + int(size) + int(size & 1);
    }
    if (!haveFormat)
        w.error = "no fmt chunk";
    return w;
}

int distinctColours(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            seen.insert(image.pixel(x, y));
    return seen.size();
}

} // namespace

class tst_resources : public QObject {
    Q_OBJECT
private slots:
    void pictures_data();
    void pictures();
    void productPictureHasATransparentSurround();
    void tabPictures_data();
    void tabPictures();
    void sounds_data();
    void sounds();
    void helpFile();
    void helpPagesLinkOnlyToPagesThatExist();
    void runtimeFoldersHoldOnlyRuntimeFiles_data();
    void runtimeFoldersHoldOnlyRuntimeFiles();
    void rendererRejectsWhatItCannotDraw_data();
    void rendererRejectsWhatItCannotDraw();
};

void tst_resources::pictures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("transparentCorners");
    // The product picture at twice the 570 x 570 box it is drawn in.
    QTest::newRow("product") << "Resources/images/Quorvane.png" << QSize(1140, 1140) << true;
    // The about picture, drawn at its own size in the 350 px wide window.
    QTest::newRow("about") << "Resources/images/about.png" << QSize(350, 670) << true;
    // The one-page help fills the help window and is its background; it is
    // part of the program, not a file beside it.
    QTest::newRow("help") << ":/images/help.png" << QSize(679, 518) << false;
}

void tst_resources::pictures() {
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(bool, transparentCorners);
    const QImage image(runtimeFile(file));
    QVERIFY2(!image.isNull(), qPrintable(runtimeFile(file)));
    QCOMPARE(image.size(), size);
    QVERIFY(image.hasAlphaChannel());
    const QPoint corners[] = {{0, 0},
                              {image.width() - 1, 0},
                              {0, image.height() - 1},
                              {image.width() - 1, image.height() - 1}};
    for (const QPoint& p : corners)
        QCOMPARE(qAlpha(image.pixel(p)), transparentCorners ? 0 : 255);
    // The middle is solid picture, and it is real artwork, not a flat shape.
    QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
    QVERIFY2(distinctColours(image) > 2000, qPrintable(QString::number(distinctColours(image))));
}

void tst_resources::productPictureHasATransparentSurround() {
    // The widget passes clicks through wherever alpha is 0, so nothing may
    // stray outside the round ornament, yet its edge must be smooth.
    const QImage image =
        QImage(runtimeFile("Resources/images/Quorvane.png")).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!image.isNull());
    const double c = (image.width() - 1) / 2.0;
    const double outside = image.width() / 2.0 - 4; // the ornament ends 4 px short of the box
    int strays = 0, softEdge = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double r = std::hypot(x - c, y - c);
            const int alpha = qAlpha(image.pixel(x, y));
            if (r > outside && alpha != 0)
                ++strays;
            if (alpha > 0 && alpha < 255)
                ++softEdge;
            if (r < outside - 12)
                QVERIFY2(alpha == 255, qPrintable(QString("hole at %1,%2").arg(x).arg(y)));
        }
    QCOMPARE(strays, 0);
    QVERIFY2(softEdge > 1000, qPrintable(QString::number(softEdge))); // antialiased rim
}

void tst_resources::tabPictures_data() {
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QColor>("shade");
    QTest::addColumn<int>("pixels");
    const char* keys[] = {"general",  "config",      "font",    "sounds",
                          "position", "development", "windows", "about"};
    const std::pair<const char*, QColor> shades[] = {{"dark", QColor(212, 208, 199)},
                                                     {"light", QColor(240, 240, 240)}};
    // The window's five picture sizes in twips, drawn at 15 twips a pixel.
    const std::pair<int, int> sizes[] = {{600, 40}, {730, 49}, {834, 56}, {940, 63}, {1010, 67}};
    for (const char* key : keys)
        for (const auto& [shadeName, colour] : shades)
            for (const auto& [twips, pixels] : sizes) {
                const QString stem =
                    QString("Resources/images/%1-icon-%2-%3").arg(key, shadeName).arg(twips);
                QTest::newRow(qPrintable(stem.mid(17))) << stem << colour << pixels;
            }
}

void tst_resources::tabPictures() {
    // Each tab button and its pressed state, on the shade of the window
    // around it, at the size the window asks for.
    QFETCH(QString, stem);
    QFETCH(QColor, shade);
    QFETCH(int, pixels);
    QImage states[2];
    for (int pressed = 0; pressed < 2; ++pressed) {
        const QString file = runtimeFile(stem + (pressed ? "-clicked.jpg" : ".jpg"));
        QImage& image = states[pressed];
        image = QImage(file).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!image.isNull(), qPrintable(file));
        QCOMPARE(image.size(), QSize(pixels, pixels));
        // Round the button, the picture is the window's own colour, so no
        // square shows around it. (JPEG shares colour between neighbouring
        // pixels: the two next to the rim may borrow a little of it, and
        // any pixel may be off by a step or two.)
        const double centre = (pixels - 1) / 2.0;
        for (int y = 0; y < pixels; ++y)
            for (int x = 0; x < pixels; ++x) {
                if (std::hypot(x - centre, y - centre) < pixels / 2.0 + 2)
                    continue;
                const QColor c = image.pixelColor(x, y);
                QVERIFY2(std::abs(c.red() - shade.red()) <= 4 &&
                             std::abs(c.green() - shade.green()) <= 4 &&
                             std::abs(c.blue() - shade.blue()) <= 4,
                         qPrintable(QString("%1: %2 at %3,%4").arg(file, c.name()).arg(x).arg(y)));
            }
    }
    // The pressed state is told apart at a glance, not by a pixel here and
    // there.
    int changed = 0;
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            const QColor a = states[0].pixelColor(x, y), b = states[1].pixelColor(x, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                    std::abs(a.blue() - b.blue()) >
                30)
                ++changed;
        }
    QVERIFY2(changed > pixels * pixels / 5, qPrintable(QString::number(changed)));
}

void tst_resources::sounds_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("lock") << "Resources/sounds/lock.wav";
    QTest::newRow("ting") << "Resources/sounds/ting.wav";
    QTest::newRow("till") << "Resources/sounds/till.wav";
}

void tst_resources::sounds() {
    QFETCH(QString, file);
    const Wav w = readWav(runtimeFile(file));
    QVERIFY2(w.error.isEmpty(), qPrintable(w.error));
    QCOMPARE(w.format, quint16(1)); // PCM
    QCOMPARE(w.channels, quint16(1));
    QCOMPARE(w.rate, quint32(44100));
    QCOMPARE(w.bits, quint16(16));
    const double seconds = double(w.samples.size()) / w.rate;
    QVERIFY2(seconds >= 0.1 && seconds <= 0.6, qPrintable(QString::number(seconds)));
    int peak = 0;
    for (qint16 s : w.samples)
        peak = std::max(peak, std::abs(int(s)));
    const double peakDb = 20 * std::log10(peak / 32768.0);
    // Loud enough to hear, quiet enough not to startle.
    QVERIFY2(peakDb > -12 && peakDb < -3, qPrintable(QString::number(peakDb)));
    // Fades at both ends: playback starts and stops without a click.
    const int edge = 44; // one millisecond
    for (int i = 0; i < edge; ++i) {
        QVERIFY2(std::abs(int(w.samples[i])) < 330, qPrintable(QString("start %1").arg(i)));
        QVERIFY2(std::abs(int(w.samples[w.samples.size() - 1 - i])) < 330,
                 qPrintable(QString("end %1").arg(i)));
    }
}

void tst_resources::helpFile() {
    QFile chm(runtimeFile("help/Help.chm"));
    QVERIFY2(chm.open(QIODevice::ReadOnly), qPrintable(chm.fileName()));
    const QByteArray head = chm.read(8);
    QVERIFY(head.startsWith("ITSF"));
    QCOMPARE(qFromLittleEndian<quint32>(head.constData() + 4), quint32(3)); // format version
    QVERIFY(chm.size() > 10000);
    QVERIFY(QFile::exists(runtimeFile("help/html/index.html")));
}

void tst_resources::helpPagesLinkOnlyToPagesThatExist() {
    const QDir html(runtimeFile("help/html"));
    const QStringList pages = html.entryList({"*.html"}, QDir::Files);
    QVERIFY(pages.size() >= 8);
    const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"#:]+)[^\"]*\""));
    int links = 0;
    for (const QString& page : pages) {
        QFile f(html.filePath(page));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            QVERIFY2(html.exists(target), qPrintable(page + " -> " + target));
            ++links;
        }
    }
    QVERIFY(links > pages.size()); // every page at least links back to the contents
}

void tst_resources::runtimeFoldersHoldOnlyRuntimeFiles_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("allowed");
    QTest::newRow("Resources")
        << "Resources"
        << R"(^(images/[^/]+\.png|images/[a-z]+-icon-(dark|light)-\d+(-clicked)?\.jpg|)"
           R"(sounds/[^/]+\.wav|txt/[^/]+\.txt)$)";
    QTest::newRow("help") << "help"
                          << R"(^(Help\.chm|html/[^/]+\.(html|css|png))$)";
}

void tst_resources::runtimeFoldersHoldOnlyRuntimeFiles() {
    // These folders are installed whole beside the program.
    QFETCH(QString, folder);
    QFETCH(QString, allowed);
    const QDir root(runtimeFile(folder));
    QVERIFY(root.exists());
    const QRegularExpression pattern(allowed);
    QVERIFY(pattern.isValid());
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        QVERIFY2(pattern.match(relative).hasMatch(), qPrintable(folder + "/" + relative));
        ++files;
    }
    QVERIFY(files > 0);
}

void tst_resources::rendererRejectsWhatItCannotDraw_data() {
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<bool>("renders");
    const QByteArray open = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">";
    QTest::newRow("plain shape") << open + "<circle cx=\"5\" cy=\"5\" r=\"4\"/></svg>" << true;
    // Text would be drawn with whatever fonts the build machine has.
    QTest::newRow("text") << open + "<text x=\"1\" y=\"8\">Q</text></svg>" << false;
    // Qt ignores filters and clipping without a word: the picture would
    // quietly differ from its design.
    QTest::newRow("filter") << open +
                                   "<filter id=\"b\"><feGaussianBlur stdDeviation=\"2\"/></filter>"
                                   "<circle cx=\"5\" cy=\"5\" r=\"4\" filter=\"url(#b)\"/></svg>"
                            << false;
    QTest::newRow("clip path")
        << open + "<clipPath id=\"c\"><rect width=\"5\" height=\"10\"/></clipPath>"
                  "<circle cx=\"5\" cy=\"5\" r=\"4\" clip-path=\"url(#c)\"/></svg>"
        << false;
    QTest::newRow("broken") << open + "<circle cx=\"5\"" << false;
}

void tst_resources::rendererRejectsWhatItCannotDraw() {
    QFETCH(QByteArray, svg);
    QFETCH(bool, renders);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile source(dir.filePath("in.svg"));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write(svg);
    source.close();
    const QString out = dir.filePath("out.png");
    QProcess tool;
    tool.start(QStringLiteral(QUORVANE_SVG2PNG), {source.fileName(), out, "40", "30"});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode() == 0, renders);
    QCOMPARE(QFile::exists(out), renders);
    if (renders)
        QCOMPARE(QImage(out).size(), QSize(40, 30));
}

QTEST_MAIN(tst_resources)
#include "tst_resources.moc"
