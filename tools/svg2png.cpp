// Renders an SVG file to a PNG of a given size with a transparent background.
// Used by the build to turn the artwork sources into the pictures the widget
// loads. Fails (exit 1) on an unreadable or unsupported SVG, so a broken
// source breaks the build instead of shipping an empty picture.
//
//   svg2png <in.svg> <out.png> <width> <height>

#include <QFile>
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
    if (argc != 5) {
        std::fprintf(stderr, "usage: svg2png <in.svg> <out.png> <width> <height>\n");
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
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    if (svgWarnings > 0)
        return fail("the renderer does not support all of", argv[1]);

    // Write beside the target and rename, so an interrupted build never
    // leaves a half-written picture that looks up to date.
    const QString temporary = out + ".part";
    if (!image.convertToFormat(QImage::Format_ARGB32).save(temporary, "PNG"))
        return fail("cannot write", argv[2]);
    QFile::remove(out);
    if (!QFile::rename(temporary, out))
        return fail("cannot write", argv[2]);
    return 0;
}
