/*
 * Runs modal Qt dialogs and returns their results as strings and FontChoice fields, or empty or
 * false when the dialog is cancelled.
 */
#include "platform/qt/QtFileDialog.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QStringList>

namespace platform {

std::string QtFileDialog::askOpenFile(const std::string& title, const std::string& startFolder,
                                      const std::vector<std::string>& filters, int selectedFilter) {
    QStringList nameFilters;
    for (const std::string& f : filters)
        nameFilters << QString::fromStdString(f);
    QFileDialog dialog(nullptr, QString::fromStdString(title), QString::fromStdString(startFolder));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A name that does not exist yet is accepted: the caller offers to create it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters);
    // An index outside the list, such as -1, or 3 with three filters, leaves the dialog's default
    // filter selected.
    if (selectedFilter >= 0 && selectedFilter < nameFilters.size())
        dialog.selectNameFilter(nameFilters.at(selectedFilter));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    // Cancelling and an empty selection both give an empty string; of several files, only the
    // first is returned.
    return chosen.isEmpty() ? std::string() : chosen.first().toStdString();
}

bool QtFileDialog::askFont(const FontChoice& initial, FontChoice& chosen) {
    QFont font(QString::fromStdString(initial.family));
    // A size of zero or less keeps the font's default size.
    if (initial.pointSize > 0)
        font.setPointSizeF(initial.pointSize);
    font.setItalic(initial.italic);
    QFontDialog dialog(font);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont picked = dialog.selectedFont();
    // chosen is written only on acceptance; a cancel leaves it as the caller passed it.
    chosen.family = picked.family().toStdString();
    chosen.pointSize = picked.pointSizeF();
    chosen.italic = picked.italic();
    return true;
}

} // namespace platform
