#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

// The colours of one kind of title-bar button, in its three states.
struct WindowButtonColors {
    QColor background, icon;
    QColor backgroundHover, iconHover;
    QColor backgroundPressed, iconPressed;
};

// Minimise and maximise.
extern const WindowButtonColors buttonColors;
// Close.
extern const WindowButtonColors closeButtonColors;

// One title-bar button: draws its own glyph in the colours of its state.
class WindowButton : public QAbstractButton {
    Q_OBJECT
public:
    enum Kind { Minimize, Maximize, Close };
    WindowButton(Kind kind, const WindowButtonColors &colors, QWidget *parent = nullptr);
    Kind kind() const { return kind_; }
    QSize sizeHint() const override { return {46, 32}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    Kind kind_;
    WindowButtonColors colors_;
};

// The row of window buttons at the right end of a frame's title bar, on a transparent background.
// Minimise minimises the window, maximise toggles maximised and restored, close closes the window
// and so ends the program.
class WindowButtons : public QWidget {
    Q_OBJECT
public:
    explicit WindowButtons(bool withMaximize, QWidget *parent = nullptr);
};
