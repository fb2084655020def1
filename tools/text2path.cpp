// Authoring helper for the artwork: prints the outline of a line of text as
// SVG path data, so the sources carry lettering as geometry and render the
// same on every machine whatever fonts it has. Not run by the build.
//
//   text2path [--family F] [--bold] [--italic] [--size PX] [--spacing PX]
//             [--stretch PERCENT] [--anchor start|middle|end] [--measure] X Y TEXT
//
// X and Y give the baseline point; --anchor says which end of the line (or
// its middle) sits at X. --measure prints the line's advance width instead,
// to set text that follows it on the same line.

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

namespace {

QString num(double v) {
    QString s = QString::number(v, 'f', 2);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.')))
        s.chop(1);
    return s == "-0" ? "0" : s;
}

int usage() {
    std::fprintf(stderr, "usage: text2path [--family F] [--bold] [--italic] [--size PX] "
                         "[--spacing PX] [--stretch PERCENT] [--anchor start|middle|end] "
                         "[--measure] X Y TEXT\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);

    QString family = "DejaVu Sans", anchor = "start";
    bool bold = false, italic = false, measure = false;
    double size = 16, spacing = 0;
    int stretch = 100;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--family" && hasValue)
            family = args[++i];
        else if (a == "--bold")
            bold = true;
        else if (a == "--italic")
            italic = true;
        else if (a == "--measure")
            measure = true;
        else if (a == "--size" && hasValue)
            size = args[++i].toDouble();
        else if (a == "--spacing" && hasValue)
            spacing = args[++i].toDouble();
        else if (a == "--stretch" && hasValue)
            stretch = args[++i].toInt();
        else if (a == "--anchor" && hasValue)
            anchor = args[++i];
        else
            positional << a;
    }
    if (positional.size() != 3 || size <= 0)
        return usage();
    if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
        std::fprintf(stderr, "text2path: font family not installed: %s\n", qPrintable(family));
        return 1;
    }

    QFont font(family);
    font.setPixelSize(1000); // outline at a large size, scaled down: no hinting artefacts
    font.setBold(bold);
    font.setItalic(italic);
    font.setStretch(stretch);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing * 1000 / size);
    font.setKerning(true);

    const QString text = positional[2];
    QPainterPath path;
    path.addText(0, 0, font, text);
    const double advance =
        QFontMetricsF(font).horizontalAdvance(text) - (text.isEmpty() ? 0 : spacing * 1000 / size);
    double x = positional[0].toDouble(), y = positional[1].toDouble();
    const double k = size / 1000;
    if (anchor == "middle")
        x -= advance * k / 2;
    else if (anchor == "end")
        x -= advance * k;

    QTextStream out(stdout);
    if (measure) {
        out << num(advance * k) << "\n";
        return 0;
    }
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        auto pt = [&](const QPainterPath::Element& p) {
            return num(x + p.x * k) + "," + num(y + p.y * k);
        };
        if (e.isMoveTo()) {
            out << "M" << pt(e);
        } else if (e.isLineTo()) {
            out << "L" << pt(e);
        } else if (e.isCurveTo()) {
            out << "C" << pt(e) << " " << pt(path.elementAt(i + 1)) << " "
                << pt(path.elementAt(i + 2));
            i += 2;
        }
    }
    out << "\n";
    return 0;
}
