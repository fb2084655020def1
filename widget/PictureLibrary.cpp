#include "widget/PictureLibrary.h"

#include "core/Errors.h"

void PictureLibrary::load(const std::string& key, const std::string& path) {
    QImage image(QString::fromStdString(path));
    if (image.isNull())
        throw q::AppError(53, "File not found: " + path);
    // Premultiplied is what QPainter blends fastest.
    pictures_[key] = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ++generation_;
}

const QImage& PictureLibrary::picture(const std::string& key) const {
    static const QImage none;
    const auto it = pictures_.find(key);
    return it == pictures_.end() ? none : it->second;
}
