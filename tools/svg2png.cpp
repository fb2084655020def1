// Renders an SVG file to a picture of a given size: a PNG with a transparent
// background, or (with --background) a PNG or JPEG on that colour. Used by
// the build to turn the artwork sources into the pictures the program loads.
// Fails (exit 1) on an unreadable or unsupported SVG, so a broken source
// breaks the build instead of shipping an empty picture.
//
//   svg2png [--background #rrggbb] <in.svg> <out.png|out.jpg> <width> <height>

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

namespace {

int svgWarnings = 0;
QtMessageHandler previousHandler = nullptr;

// The renderer drops what it cannot draw with only a warning; count those so
// an element Qt does not support (a filter, a mask) is noticed at build time.
void countWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg &&
        QByteArray(context.category ? context.category : "").startsWith("qt.svg"))
        ++svgWarnings;
    previousHandler(type, context, message);
}

int fail(const char* what, const char* detail) {
    std::fprintf(stderr, "svg2png: %s: %s\n", what, detail);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QColor background(Qt::transparent);
    if (argc == 7 && QByteArray(argv[1]) == "--background") {
        background = QColor(QString::fromLatin1(argv[2]));
        if (!background.isValid() || background.alpha() != 255)
            return fail("bad background colour", argv[2]);
        argv += 2;
        argc -= 2;
    }
    if (argc != 5) {
        std::fprintf(stderr, "usage: svg2png [--background #rrggbb] <in.svg> <out.png|out.jpg> "
                             "<width> <height>\n");
        return 2;
    }
    // No application object: painting into an image needs neither a display
    // nor fonts, and a build machine may have neither.
    previousHandler = qInstallMessageHandler(countWarnings);

    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    bool okW = false, okH = false;
    const int width = QString::fromLocal8Bit(argv[3]).toInt(&okW);
    const int height = QString::fromLocal8Bit(argv[4]).toInt(&okH);
    if (!okW || !okH || width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return fail("bad size", argv[3]);
    const QString suffix = QFileInfo(out).suffix().toLower();
    const bool jpeg = suffix == "jpg" || suffix == "jpeg";
    if (!jpeg && suffix != "png")
        return fail("write .png or .jpg, not", argv[2]);
    // JPEG has no transparency: without a colour to stand on, the picture's
    // surround would come out black.
    if (jpeg && background.alpha() != 255)
        return fail("a JPEG needs --background", argv[2]);

    // Lettering is kept as outlines in the sources: a <text> element would be
    // drawn with whatever fonts the build machine happens to have. Clipping,
    // masks, patterns and filters are ignored by Qt's renderer without a
    // word, so the picture would quietly differ from its design.
    QFile source(in);
    if (!source.open(QIODevice::ReadOnly))
        return fail("cannot read", argv[1]);
    const QByteArray svg = source.readAll();
    const QRegularExpression unsupported(QStringLiteral(
        "<(text|tspan|textPath|font|filter|mask|clipPath|pattern|foreignObject|image)[\\s>/]|"
        "\\s(filter|mask|clip-path)\\s*="));
    const QRegularExpressionMatch found = unsupported.match(QString::fromUtf8(svg));
    if (found.hasMatch()) {
        std::fprintf(stderr, "svg2png: %s: unsupported: %s\n", argv[1],
                     qPrintable(found.captured(0).trimmed()));
        return 1;
    }

    QSvgRenderer renderer;
    if (!renderer.load(svg) || !renderer.isValid())
        return fail("cannot read", argv[1]);
    if (svgWarnings > 0)
        return fail("the renderer does not support all of", argv[1]);

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    if (svgWarnings > 0)
        return fail("the renderer does not support all of", argv[1]);

    // Write beside the target and rename, so an interrupted build never
    // leaves a half-written picture that looks up to date. The name is this
    // run's own: two build targets that need the same picture may render it
    // at the same time.
    const QString temporary =
        out + '.' + QString::number(QCoreApplication::applicationPid()) + ".part";
    // At full quality the surround of a small icon keeps its colour exactly
    // (lower, the brass rim rings into it as a tinted square).
    const bool written =
        jpeg ? image.convertToFormat(QImage::Format_RGB32).save(temporary, "JPEG", 100)
             : image.convertToFormat(QImage::Format_ARGB32).save(temporary, "PNG");
    if (!written) {
        QFile::remove(temporary);
        return fail("cannot write", argv[2]);
    }
    // Renamed over the old picture in one step: another build step reading
    // it meanwhile (the resource compiler) never finds it missing.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(out).constData()) !=
        0) {
        QFile::remove(temporary);
        return fail("cannot write", argv[2]);
    }
    return 0;
}
