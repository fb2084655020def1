// The kinds of control the preferences window treats alike when it colours,
// sets the type of, or scales all its controls at once.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QToolButton>

namespace controlkinds {

// A widget Qt made as a part of another control (a list's popup, a text
// box's viewport, a slider's handle): the control's kind decides for it.
inline bool isPartOfControl(const QWidget* widget, const QWidget* window) {
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractScrollArea*>(up) ||
            qobject_cast<const QLineEdit*>(up) || qobject_cast<const QSlider*>(up) ||
            qobject_cast<const QAbstractSpinBox*>(up))
            return true;
    return false;
}

// A picture: a label that stretches its picture to its size.
inline bool isImage(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && label->hasScaledContents();
}

inline bool isLabel(const QWidget* widget) {
    return qobject_cast<const QLabel*>(widget) && !isImage(widget);
}

// Push and tool buttons: the command buttons.
inline bool isCommandButton(const QWidget* widget) {
    return qobject_cast<const QPushButton*>(widget) || qobject_cast<const QToolButton*>(widget);
}

// Check boxes and option buttons.
inline bool isChoiceButton(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) && !isCommandButton(widget);
}

inline bool isTextBox(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget);
}

inline bool isList(const QWidget* widget) {
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget);
}

// Frames: the pages, their inner frames, the tab buttons and the plain
// holders of other controls; not the text boxes and labels, which are frames
// to Qt.
inline bool isFrame(const QWidget* widget) {
    if (qobject_cast<const QGroupBox*>(widget))
        return true;
    if (qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget))
        return false;
    return qobject_cast<const QFrame*>(widget) ||
           widget->metaObject() == &QWidget::staticMetaObject;
}

// The controls of a window, in its own order, without Qt's parts of them.
inline QList<QWidget*> controlsOf(QWidget& window) {
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (!widget->isWindow() && !isPartOfControl(widget, &window))
            controls << widget;
    return controls;
}

} // namespace controlkinds
