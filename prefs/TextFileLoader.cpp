/*
 * Reads a whole file as UTF-8 into a plain text box; a missing file, a failed open or a read error
 * returns before the box is touched.
 */
#include "prefs/TextFileLoader.h"

#include <QFile>
#include <QPlainTextEdit>

void loadTextFileInto(const std::string& path, QPlainTextEdit& box, bool append) {
    QFile file(QString::fromStdString(path));
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return;
    const QString text = QString::fromUtf8(bytes);
    // With append the file's text is joined straight on, with no line break added between the old
    // text and the new.
    box.setPlainText(append ? box.toPlainText() + text : text);
}
