#include "platform/qt/QtFileDialog.h"

#include <QFileDialog>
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
    if (selectedFilter >= 0 && selectedFilter < nameFilters.size())
        dialog.selectNameFilter(nameFilters.at(selectedFilter));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? std::string() : chosen.first().toStdString();
}

} // namespace platform
