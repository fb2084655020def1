/*
 * Sets the picture's resize hint when enableTooltips is "1", and sets the font every QToolTip uses
 * from prefsFont and prefsFontSize.
 */
#include "widget/MainTooltip.h"

#include "core/Numbers.h"
#include "core/SettingsCatalogue.h"

#include <QToolTip>
#include <QWidget>

void applyMainTooltip(QWidget& picture, const q::SettingsValues& settings) {
    picture.setToolTip(settings.enableTooltips == "1"
                           ? QStringLiteral("Use CTRL+mouse scrollwheel up/down to resize.")
                           : QString());
    // Starting from the current tooltip font keeps its other attributes.
    QFont font = QToolTip::font();
    font.setFamily(QString::fromStdString(settings.prefsFont));
    const double size = q::leadingNumber(settings.prefsFontSize);
    if (size > 0)
        font.setPointSizeF(size);
    QToolTip::setFont(font);
}
