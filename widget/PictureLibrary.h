// The pictures the widgets draw, registered by key. A picture is decoded when
// it is first drawn, no larger than asked for, and its pixels can be let go
// while it is not on the screen; the file is read again when it comes back.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <map>
#include <string>

class PictureLibrary {
public:
    // Registers the picture at path under key (replacing one already there),
    // reading no more of the file than its header. Throws the file-not-found
    // error (53) when it is not a picture that can be read; the picture
    // registered before stays.
    void load(const std::string& key, const std::string& path);

    // The picture of key, decoded now if it is not held (premultiplied ARGB,
    // what QPainter blends fastest); a null image when none is registered or
    // its file no longer decodes. With a largest size, a larger picture is
    // decoded scaled down to fit in it (its proportions kept): the pixels
    // held are never more than the largest size it is drawn at.
    const QImage& picture(const std::string& key, QSize largest = {}) const;

    // The size of the picture in its file; empty when none is registered.
    QSize fileSize(const std::string& key) const;

    // Lets the decoded pixels of key go (the picture stays registered).
    void release(const std::string& key) const;
    // Whether the pixels of key are held decoded now, and at what size
    // (empty when not held).
    bool isDecoded(const std::string& key) const { return !decodedSize(key).isEmpty(); }
    QSize decodedSize(const std::string& key) const;

    // Bumped by every load, so users can drop what they built from an older
    // picture.
    unsigned generation() const { return generation_; }

private:
    struct Entry {
        QString path;
        QSize fileSize;
        QSize bound;  // the largest size asked for when decoded
        QImage image; // decoded pixels, null while not held
        bool failed = false;
    };
    // Decoding and letting go change what is held, not what is registered.
    mutable std::map<std::string, Entry> pictures_;
    unsigned generation_ = 0;
};
