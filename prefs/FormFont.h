// The type the preferences window's text is set in: the font the user chose
// with the font dialog, kept in prefsFont, prefsFontSize, prefsFontItalics and
// prefsFontColour.
#pragma once

#include <QString>

#include <string>

class QColor;
class QWidget;

struct FormFont {
    QString name;
    int size = 0;
    bool italic = false;
    // A colour as its red | green << 8 | blue << 16 value.
    quint32 colour = 0;

    // From the settings in memory. Throws "Type mismatch" (13) for an italic
    // flag or a colour that is not one, "Overflow" (6) for a size or colour
    // out of range.
    static FormFont fromSettings(const std::string& name, const std::string& size,
                                 const std::string& italic, const std::string& colour);
    QColor textColour() const;
};

// "True"/"False" in any letter case, or a number (non-zero is true).
bool italicFlag(const std::string& text);
// A colour's number; only a number is one.
quint32 colourValue(const std::string& text);
// Points as the font dialog gives them (tenths and all) to whole points, a
// half to the even neighbour: 10.5 gives 10, 11.5 gives 12.
int wholePoints(double points);

// Applies the font to every text box, button, label, list, check box, option
// button and frame of the window: the name unless empty, the size when above
// 0, the italic flag, and the colour to all of them but the buttons.
void changeFormFont(QWidget& window, const FormFont& font);
