// The pictures the widgets draw, registered by key and loaded once.
#pragma once

#include <QImage>

#include <map>
#include <string>

class PictureLibrary {
public:
    // Loads the picture at path and keeps it under key (replacing one already
    // there). Throws the file-not-found error (53) when it cannot be loaded.
    void load(const std::string& key, const std::string& path);

    // The picture of key; a null image when none is registered.
    const QImage& picture(const std::string& key) const;

    // Bumped by every load, so users can drop what they built from an older
    // picture.
    unsigned generation() const { return generation_; }

private:
    std::map<std::string, QImage> pictures_;
    unsigned generation_ = 0;
};
