// The About page: the program's version, who made it and for what, four
// buttons to outside pages, and the about text read from its file. A plain
// frame covers the text box's scroll bar until the mouse moves onto the text.
#pragma once

#include "prefs/PreferencePage.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class AboutPage : public PreferencePage {
    Q_OBJECT
public:
    explicit AboutPage(PreferenceContext& context, QWidget* parent = nullptr);

    // The version labels and the text from Resources/txt/about.txt (the
    // built-in text stays when the file is missing).
    void loadAboutText();

    // The cover over the text box's scroll bar: shown when the mouse moves
    // over the window or the page, hidden when it reaches the text.
    void coverScrollbar();
    void uncoverScrollbar();

signals:
    // A right button on the text: the window's menu instead of the box's own.
    void menuRequested(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QWidget* versionLabels();
    void placeVersionLabels();
    void placeScrollbarCover();
    // The page's help balloon, when its setting allows it.
    void showHelpBalloon();

    QLabel* lblMajorVersion_;
    QLabel* lblDotDot_;
    QLabel* lblMinorVersion_;
    QLabel* lblRevisionNum_;
    QPlainTextEdit* txtAboutText_;
    QFrame* fraScrollbarCover_;
};
