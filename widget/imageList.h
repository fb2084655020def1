// The image list: pictures registered by key, loaded once, drawn by key.
#pragma once

#include <QImage>
#include <string>

namespace imageList {

// Loads the picture at path and keeps it under key until the process ends (a
// later add under the same key replaces it). Throws the file-not-found error
// when the picture cannot be loaded.
void add(const std::string& key, const std::string& path);

// The picture of key; a null image when none is registered.
const QImage& get(const std::string& key);

// Bumped by every add, so users can drop caches built from an older picture.
unsigned generation();

} // namespace imageList
