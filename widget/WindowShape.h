// Regions and copies of a picture by its alpha: what a shaped window is made of.
#pragma once

#include <QImage>
#include <QRegion>

namespace WindowShape {

// The pixels of image whose alpha is at least minAlpha, as a region in the
// image's own pixels (its device pixel ratio is ignored).
QRegion regionOf(const QImage& image, int minAlpha);

// A copy of image where every pixel with alpha at least minAlpha is made
// fully opaque (its colour kept) and every other pixel fully transparent.
QImage solidified(const QImage& image, int minAlpha);

} // namespace WindowShape
