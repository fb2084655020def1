/*
 * Checks that a preference page's controls fit: every visible control inside the page's inner
 * widget must lie within the page's contents rectangle and be at least as large as its minimum
 * size hint. A word-wrapped label must be tall enough for its text at its current width. Each
 * fault becomes one line of the returned text, so an empty string means everything fits. A page
 * with no controls is itself reported as a fault.
 */
#include "tests/support/pagefit.h"

#include <QLabel>
#include <QStringList>

namespace testing {

QString controlsThatDoNotFit(PreferencePage& page) {
    const QRect area = page.contentsRect();
    // findChildren searches recursively, so controls nested inside group boxes or layouts'
    // containers are checked too, not only direct children.
    const auto controls = page.inner()->findChildren<QWidget*>();
    if (controls.isEmpty())
        return QStringLiteral("the page has no controls");
    QStringList faults;
    for (QWidget* w : controls) {
        // Parts of a label or a list are measured with their owner.
        if (!w->isVisibleTo(&page) || qobject_cast<QLabel*>(w->parentWidget()) ||
            w->parentWidget()->inherits("QComboBox"))
            continue;
        // The origin is mapped into page coordinates so that a control nested several levels deep
        // is compared against the page's own contents rectangle.
        const QRect at(w->mapTo(&page, QPoint(0, 0)), w->size());
        const QString what =
            w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
        if (!area.contains(at))
            faults << what + " lies outside its page";
        const QSize needed = w->minimumSizeHint();
        if (w->width() < needed.width())
            faults << what + " is too narrow";
        // A wrapping label's minimum hint does not tell the height its text needs at the width it
        // was given, so heightForWidth at its actual width is used; the fault names the label by
        // its text, which is easier to find than an object name.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const int height =
                label->wordWrap() ? label->heightForWidth(label->width()) : needed.height();
            if (label->height() < height)
                faults << label->text() + " is cut off";
        } else if (w->height() < needed.height()) {
            faults << what + " is too low";
        }
    }
    // One fault per line; an empty string when every control fits.
    return faults.join('\n');
}

} // namespace testing
