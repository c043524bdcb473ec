#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

// The one frameless window of the program. It shows one frame at a time (HomePage, DashbordPage,
// a loading screen, the sign-up's review page); replacing the frame drops the old one with its
// pages. Frames draw their own title bar (see FrameBase).
class AppWindow : public QWidget {
    Q_OBJECT
public:
    // The window, created on first use.
    static AppWindow *instance();
    // Drops the window (tests, and the end of the run).
    static void destroyInstance();

    QWidget *frame() const { return frame_; }

    // Replaces the whole window content with `frame`, destroying the old frame and its pages at
    // once. Call it only where no code of the old frame runs afterwards (a reply's callback).
    void replaceFrame(QWidget *frame);

    // A frame's window set-up: once the window has been drawn, set the minimum size and the size
    // to `size`, centre the window on its screen and show it.
    void setUpWindow(QSize size);

Q_SIGNALS:
    void frameReplaced(QWidget *frame);
    void windowSetUp(QSize size);

private:
    AppWindow();
    QPointer<QWidget> frame_;
};

// Replaces the window's frame by the frame registered under `name` in the table of pages
// ("HomePage", "DashbordPage"). Only sign-in, sign-out and an expired sign-in do this.
void replaceFrame(const QString &name);
