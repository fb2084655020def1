// One picture button of the preferences window's tab strip: a frame holding
// the tab's icon, its pressed picture in the same place behind it, and a
// caption under them. Pressing a mouse button on the icon hides it, so the
// pressed picture shows; releasing it shows the icon again and asks for the
// tab's page. The selected tab's frame has a single-line border.
#pragma once

#include <QFrame>

class QLabel;
struct PreferenceContext;

class TabButton : public QFrame {
    Q_OBJECT
public:
    // key: the tab's name in lastSelectedTab ("general"); name: the part of
    // the control names ("General" gives fraGeneralButton, imgGeneral,
    // imgGeneralClicked, lblGeneralButton); pictureWord: the beginning of its
    // picture files' names ("general" gives "general-icon-dark-600.jpg").
    TabButton(const PreferenceContext& context, const QString& key, const QString& name,
              const QString& pictureWord, const QString& caption, QWidget* parent);

    const QString& key() const { return key_; }
    const QString& pictureWord() const { return pictureWord_; }
    QLabel* icon() const { return icon_; }
    QLabel* pressedIcon() const { return pressed_; }
    QLabel* caption() const { return caption_; }

    // Left and width in twips; the height and the pictures' places are fixed.
    // A caption wider than the button is set in a smaller type, measured
    // when the button is on the screen: a window loaded hidden loads no
    // font.
    void place(int leftTwips, int widthTwips);
    // The icon in front again, the pressed picture hidden.
    void showIcon();
    // The pictures of a shade ("dark", "light") at a resolution (600, 730,
    // 834, 940, 1010); the pressed picture always at 600. A missing file
    // keeps the picture the button had. A button not on the screen decodes
    // them when it is first shown: the window loaded hidden holds none.
    void loadIconSet(const QString& shade, int resolution);
    // The single-line border of the selected tab, or none.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

signals:
    // A mouse button went up after a press on the icon: switch to the page
    // (which shows the icon again).
    void released();
    // The pictures were looked up in their files again.
    void picturesLoaded();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitCaption();
    void showPictures();

    // A picture's file, and the file whose picture the label shows.
    struct PictureFile {
        QString wanted;
        QString shown;
    };

    const PreferenceContext& context_;
    QString key_;
    QString pictureWord_;
    QLabel* pressed_;
    QLabel* icon_;
    QLabel* caption_;
    PictureFile iconFile_;
    PictureFile pressedFile_;
    bool captionToFit_ = false;
    bool selected_ = false;
    bool held_ = false;
};
