// The help balloon of the preferences window: a titled bubble with the
// information icon and a wrapped text, pointing at the mouse (or at the
// control's centre). It comes up when the mouse has rested on its control for
// a moment and goes after a while or when the mouse leaves the control.
//
// There is one balloon for the whole process. Asking again for the same
// control, text and title keeps it as it is, so the many mouse moves over a
// page cost nothing; asking for another replaces it.
#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class BalloonHelp : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool informationIcon = true;
        bool centred = false;   // point at the control's centre, not the mouse
        int wrapWidth = 50;     // characters a line; 0 keeps the text's lines
        int initialDelay = 600; // ms the mouse rests before the balloon shows
        int visibleTime = 7500; // ms it stays up
    };

    // The balloon for `control`; a new one only when the control, the text or
    // the title differ from the last call's, or there has been none yet.
    static void showFor(QWidget* control, const QString& title, const QString& text,
                        const Options& options);
    static void showFor(QWidget* control, const QString& title, const QString& text) {
        showFor(control, title, text, Options{});
    }
    // Takes the balloon away. The last control, text and title stay
    // remembered: asking again for the same makes none.
    static void destroyCurrent();
    // The balloon now (none after destroyCurrent, or before the first).
    static BalloonHelp* current();

    QWidget* control() const { return control_; }
    const QString& title() const { return title_; }
    // The text as wrapped, lines split by "\n".
    const QString& text() const { return text_; }
    // The point on the screen the balloon's tail touches.
    QPoint anchor() const { return anchor_; }
    const QTimer& delayTimer() const { return delay_; }
    const QTimer& visibleTimer() const { return visible_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    BalloonHelp(QWidget* control, const QString& title, const QString& text,
                const Options& options);
    void popUp();
    void layOut();
    QRect bodyRect() const;
    QPainterPath shapePath() const;
    QPolygonF tailPolygon() const;

    QPointer<QWidget> control_;
    QString title_;
    QString text_;
    Options options_;
    QPoint anchor_;
    bool tailUp_ = true;
    QTimer delay_;
    QTimer visible_;
};
