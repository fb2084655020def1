#include "widget/PictureLibrary.h"

#include "core/Errors.h"

#include <QImageReader>

void PictureLibrary::load(const std::string& key, const std::string& path) {
    const QString file = QString::fromStdString(path);
    QImageReader reader(file);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty())
        throw q::AppError(53, "File not found: " + path);
    pictures_[key] = Entry{file, size, {}, {}, false};
    ++generation_;
}

const QImage& PictureLibrary::picture(const std::string& key, QSize largest) const {
    static const QImage none;
    const auto it = pictures_.find(key);
    if (it == pictures_.end())
        return none;
    Entry& entry = it->second;
    // The size the pixels are needed at: the file's, or less to fit the bound.
    QSize wanted = entry.fileSize;
    if (largest.isValid() && !largest.isEmpty() &&
        (wanted.width() > largest.width() || wanted.height() > largest.height()))
        wanted.scale(largest, Qt::KeepAspectRatio);
    if (!entry.image.isNull() && entry.image.width() >= wanted.width() &&
        entry.image.height() >= wanted.height())
        return entry.image;
    if (entry.failed && entry.bound == wanted)
        return none;
    // Read whole and then scaled down smoothly: faster than asking the reader
    // for the smaller size (the PNG reader scales as it reads, row by row).
    // The file's full size is let go at once; the smaller copy is kept.
    entry.image = QImage();
    QImage image = QImageReader(entry.path).read();
    entry.bound = wanted;
    entry.failed = image.isNull();
    if (entry.failed)
        return none;
    // Premultiplied is what QPainter blends fastest (converted in place).
    image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    entry.image = std::move(image);
    return entry.image;
}

QSize PictureLibrary::fileSize(const std::string& key) const {
    const auto it = pictures_.find(key);
    return it == pictures_.end() ? QSize() : it->second.fileSize;
}

void PictureLibrary::release(const std::string& key) const {
    const auto it = pictures_.find(key);
    if (it != pictures_.end())
        it->second.image = QImage();
}

QSize PictureLibrary::decodedSize(const std::string& key) const {
    const auto it = pictures_.find(key);
    return it == pictures_.end() ? QSize() : it->second.image.size();
}
