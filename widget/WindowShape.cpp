/*
 * Builds window shapes from a picture's alpha channel: a region covering the pixels at or above a
 * threshold, or a copy of the picture with those pixels made opaque and the rest cleared. Both
 * functions read each row as 32-bit ARGB words and convert the picture first when its format
 * differs.
 */
#include "widget/WindowShape.h"

#include <vector>

namespace WindowShape {

QRegion regionOf(const QImage& image, int minAlpha) {
    if (image.isNull())
        return {};
    // Premultiplying leaves alpha unchanged, so the threshold means the same in either ARGB32
    // format and no copy is made for them.
    const QImage argb = image.format() == QImage::Format_ARGB32_Premultiplied ||
                                image.format() == QImage::Format_ARGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // One rectangle per run of pixels in a row: already in the banded order a
    // region keeps, so it is handed over in one piece.
    std::vector<QRect> rects;
    const int w = argb.width();
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        int x = 0;
        // Each pass skips a run below minAlpha, then takes the run at or above it; with minAlpha
        // 128 and alphas 0,200,255,10,130 this gives rectangles at x 1 (width 2) and x 4 (width
        // 1).
        while (x < w) {
            while (x < w && qAlpha(row[x]) < minAlpha)
                ++x;
            const int start = x;
            while (x < w && qAlpha(row[x]) >= minAlpha)
                ++x;
            if (x > start)
                rects.emplace_back(start, y, x - start, 1);
        }
    }
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

QImage solidified(const QImage& image, int minAlpha) {
    if (image.isNull())
        return {};
    // Straight alpha keeps the colour unchanged when alpha is forced to 255; doing the same in
    // premultiplied form would leave the colour darkened.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = qAlpha(row[x]) >= minAlpha ? (row[x] | 0xff000000u) : 0u;
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace WindowShape
