/*
 * Keeps converted pictures in a process-wide map by key and counts successful adds, so get returns
 * the latest picture for a key and generation tells callers when any picture changed.
 */
#include "widget/imageList.h"

#include "common/error.h"

#include <map>

namespace imageList {

namespace {
std::map<std::string, QImage>& images() {
    static std::map<std::string, QImage> m;
    return m;
}
unsigned& generationCounter() {
    static unsigned n = 0;
    return n;
}
} // namespace

void add(const std::string& key, const std::string& path) {
    QImage image(QString::fromStdString(path));
    if (image.isNull())
        throw q::AppError(53, "File not found: " + path);
    // Premultiplied is what QPainter blends fastest.
    images()[key] = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Reached only after a successful load; a thrown error leaves the map and counter unchanged.
    ++generationCounter();
}

const QImage& get(const std::string& key) {
    // A static null image keeps the returned reference valid when the key is missing.
    static const QImage none;
    const auto it = images().find(key);
    return it == images().end() ? none : it->second;
}

unsigned generation() {
    return generationCounter();
}

} // namespace imageList
