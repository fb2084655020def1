/*
 * Turns the four font settings, held as text, into a FormFont and applies such a font to a
 * window's controls. fromSettings reads the size, then the italic flag, then the colour, so the
 * first bad value throws before the later ones are read. changeFormFont walks controlsOf and
 * changes only the kinds that show text; command buttons take the type but keep their colours.
 */
#include "prefs/FormFont.h"

#include "core/Errors.h"
#include "core/Numbers.h"
#include "prefs/ControlKinds.h"
#include "prefs/pages/SettingControls.h"

#include <QColor>

#include <cmath>
#include <limits>

namespace {

q::AppError typeMismatch() {
    return q::AppError(13, "Type mismatch");
}

// Text that is a number and nothing more (blanks around it allowed).
bool isNumber(const std::string& text) {
    const QString trimmed = QString::fromStdString(text).trimmed();
    bool ok = false;
    trimmed.toDouble(&ok);
    return ok;
}

} // namespace

// The words are matched after trimming, so " TRUE " counts. Anything else must be a number: "0.4"
// gives true, because it is not 0.
bool italicFlag(const std::string& text) {
    const QString word = QString::fromStdString(text).trimmed();
    if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (!isNumber(text))
        throw typeMismatch();
    return q::leadingNumber(text) != 0;
}

quint32 colourValue(const std::string& text) {
    if (!isNumber(text))
        throw typeMismatch();
    // The value is rounded before the range check. 16777215 passes; 4294967295 overflows because
    // it is beyond qint32; -1 passes and comes out as 0xFFFFFFFF.
    const double value = std::nearbyint(q::leadingNumber(text));
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw q::err::overflow();
    return static_cast<quint32>(static_cast<qint32>(value));
}

int wholePoints(double points) {
    // Through tenths, as the dialog counts them.
    const double tenths = std::nearbyint(points * 10);
    // Rounding to tenths first absorbs binary noise. 10.49999 becomes 105 tenths, and then 10.5
    // rounds to the even 10.
    return static_cast<int>(std::nearbyint(tenths / 10));
}

FormFont FormFont::fromSettings(const std::string& name, const std::string& size,
                                const std::string& italic, const std::string& colour) {
    FormFont font;
    font.name = QString::fromStdString(name);
    const int whole = settingcontrols::wholeNumber(size);
    // The size must also fit 16 bits. 40000 throws Overflow even though it fits an int.
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        throw q::err::overflow();
    font.size = whole;
    font.italic = italicFlag(italic);
    font.colour = colourValue(colour);
    return font;
}

QColor FormFont::textColour() const {
    // Red sits in the low byte: 0x0000FF gives pure red and 0xFF0000 gives pure blue. The top byte
    // is ignored.
    return QColor(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
}

void changeFormFont(QWidget& window, const FormFont& font) {
    using namespace controlkinds;
    for (QWidget* control : controlsOf(window)) {
        const bool button = isCommandButton(control);
        if (!(button || isChoiceButton(control) || isTextBox(control) || isLabel(control) ||
              isList(control) || qobject_cast<QGroupBox*>(control)))
            continue;
        QFont type = control->font();
        if (!font.name.isEmpty())
            type.setFamily(font.name);
        if (font.size > 0)
            type.setPointSize(font.size);
        type.setItalic(font.italic);
        control->setFont(type);
        if (!button) {
            QPalette palette = control->palette();
            for (const QPalette::ColorRole role :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                palette.setColor(role, font.textColour());
            control->setPalette(palette);
        }
    }
}
