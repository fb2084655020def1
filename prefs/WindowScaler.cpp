/*
 * Records the geometry and font of each control of the listed kinds, along with the window's size,
 * and later rescales them all from that record. Call record once at the size to scale from; scale
 * can then run on every resize. restoreTypeAndForget puts the recorded fonts back but leaves the
 * scaled geometry, then drops the record, so the next record starts fresh.
 */
#include "prefs/WindowScaler.h"

#include "prefs/ControlKinds.h"

#include <QLayout>

#include <cmath>

namespace {

bool isRecorded(const QWidget* widget) {
    using namespace controlkinds;
    return isCommandButton(widget) || isChoiceButton(widget) || isTextBox(widget) ||
           isLabel(widget) || isList(widget) || isFrame(widget) || isImage(widget) ||
           qobject_cast<const QSlider*>(widget);
}

// Searches nested layouts too, so a control inside a sub-layout of its parent's layout counts as
// placed by a layout.
bool layoutHolds(const QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget)
            return true;
        if (item->layout() && layoutHolds(item->layout(), widget))
            return true;
    }
    return false;
}

bool placedByLayout(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    return parent && parent->layout() && layoutHolds(parent->layout(), widget);
}

int scaled(double ratio, int value) {
    return static_cast<int>(std::lround(ratio * value));
}

} // namespace

void WindowScaler::record(QWidget& window) {
    entries_.clear();
    for (QWidget* control : controlkinds::controlsOf(window)) {
        if (!isRecorded(control))
            continue;
        Entry entry;
        entry.control = control;
        entry.geometry = control->geometry();
        entry.font = control->font();
        // A font set in pixels reports a point size of -1 and is stored as 0, so that control's
        // type is never scaled.
        entry.fontSize = control->font().pointSizeF() > 0 ? control->font().pointSizeF() : 0;
        entry.image = controlkinds::isImage(control);
        entry.placedByLayout = placedByLayout(control);
        entries_.push_back(entry);
    }
    client_ = window.size();
}

double WindowScaler::scale(QWidget& window) {
    // With no record, or a recorded size that has a zero side, it returns 1 and changes nothing,
    // which also avoids dividing by zero.
    if (entries_.empty() || client_.isEmpty())
        return 1;
    const double horizontal = double(window.width()) / client_.width();
    const double vertical = double(window.height()) / client_.height();
    for (const Entry& entry : entries_) {
        QWidget* control = entry.control;
        if (!control)
            continue;
        if (entry.fontSize > 0) {
            QFont font = control->font();
            // Type follows the vertical ratio only: 8 points recorded, with the window grown from
            // 300 to 450 high (ratio 1.5), becomes 12 points.
            font.setPointSizeF(vertical * entry.fontSize);
            control->setFont(font);
        }
        if (entry.placedByLayout)
            continue;
        const QRect& was = entry.geometry;
        // For example, a 100 by 25 control at (10, 20) with both ratios at 1.5 goes to (15, 30) at
        // 150 by 38, since lround takes 37.5 up.
        const int width = scaled(horizontal, was.width());
        // A picture stays square; a list keeps the height its type gives it.
        int height = scaled(vertical, was.height());
        if (entry.image)
            height = width;
        else if (qobject_cast<QComboBox*>(control))
            height = control->sizeHint().height();
        control->setGeometry(scaled(horizontal, was.left()), scaled(vertical, was.top()), width,
                             height);
    }
    return vertical;
}

void WindowScaler::restoreTypeAndForget() {
    for (const Entry& entry : entries_)
        if (entry.control)
            entry.control->setFont(entry.font);
    entries_.clear();
}
