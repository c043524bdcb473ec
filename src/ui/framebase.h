#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <future>

class QLabel;
class QVBoxLayout;

// The common look of the window frames: the background picture scaled to cover the window, a
// gradient from the centre toward the upper right (#282A37 to transparent; both made once for each
// size of the window and kept, a paint only copies them), and along the top the title bar: a drag
// area that moves the window, the text "Beta", then the window buttons. Subclasses put their
// content into contentLayout().
class FrameBase : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool withMaximize = false;
        bool whiteBeta = false;
        // The content fills the whole frame and the title bar lies over its top edge. HomePage
        // uses it, so that a page of its slot that draws its own title bar (the sign-up's review
        // page, the loading screen) puts it exactly where the frame's own one is.
        bool overlayTitleBar = false;
        // The size the frame sets its window up at, where it is known before its pages are
        // built: the background for it is then composed on a worker meanwhile, off the path to
        // the first frame.
        QSize size;
    };
    explicit FrameBase(Options options, QWidget *parent = nullptr);
    ~FrameBase() override;

    QVBoxLayout *contentLayout() const { return content_; }
    QLabel *betaLabel() const { return beta_; }

    // The title bar's height: that of a usual platform title bar.
    static constexpr int titleBarHeight = 32;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    const QImage &composedBackground();
    // The picture covering `size` (logical pixels) at `ratio`, with the gradient over it. Touches
    // nothing but its arguments, so that it can run on a worker.
    static QImage composeBackground(QSize size, qreal ratio);
    static void shadeWithGradient(QImage &image, QSize size, qreal ratio);

    QImage background_; // the picture and the gradient over it, at the frame's size
    std::future<QImage> pending_; // composing on a worker for Options::size, until first painted
    QWidget *titleBar_ = nullptr;
    bool overlay_ = false;
    QVBoxLayout *content_ = nullptr;
    QLabel *beta_ = nullptr;
};

// The title bar's free area: pressing and dragging it moves the window.
class DragArea : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint grab_;
    bool manualMove_ = false;
};
