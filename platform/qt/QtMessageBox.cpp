/*
 * Shows a modal QMessageBox, maps the service's Icon and Buttons values to Qt's, and maps the
 * clicked button back to an Answer.
 */
#include "platform/qt/QtMessageBox.h"

#include <QMessageBox>

namespace platform {

namespace {
const char* const kTitle = "Quorvane";
} // namespace

Answer QtMessageBox::show(const std::string& text, Buttons buttons, Icon icon,
                          const std::string& title) {
    QMessageBox box;
    // An empty title falls back to the program name in kTitle.
    box.setWindowTitle(QString::fromStdString(title.empty() ? kTitle : title));
    box.setText(QString::fromStdString(text));
    switch (icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Yes is the default button; any result other than Yes answers No.
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    // Every other Buttons value gets a single OK, and the answer is always Ok.
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

} // namespace platform
