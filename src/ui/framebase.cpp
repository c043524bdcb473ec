#include "ui/framebase.h"

#include "ui/largeimage.h"
#include "ui/windowbuttons.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <cmath>

FrameBase::FrameBase(Options options, QWidget *parent)
    : QWidget(parent)
    , overlay_(options.overlayTitleBar)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *titleBar = titleBar_ = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("titleBar"));
    titleBar->setFixedHeight(titleBarHeight);
    auto *bar = new QHBoxLayout(titleBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    bar->addWidget(new DragArea(titleBar), 1);
    beta_ = new QLabel(QStringLiteral("Beta"), titleBar);
    beta_->setTextFormat(Qt::PlainText);
    if (options.whiteBeta)
        beta_->setStyleSheet(QStringLiteral("color: white;"));
    bar->addWidget(beta_);
    bar->addSpacing(8);
    bar->addWidget(new WindowButtons(options.withMaximize, titleBar));
    if (!overlay_)
        outer->addWidget(titleBar);

    content_ = new QVBoxLayout;
    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(0);
    outer->addLayout(content_, 1);

    if (options.size.isValid()) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
        pending_ = std::async(std::launch::async,
            [size = options.size, ratio] { return composeBackground(size, ratio); });
    }
}

// Waits for a composition still running on the worker: it reads nothing of the frame.
FrameBase::~FrameBase() = default;

void FrameBase::paintEvent(QPaintEvent *event)
{
    const QImage &background = composedBackground();
    if (background.isNull())
        return;
    // A copy of the painted region only.
    const qreal ratio = background.devicePixelRatio();
    const QRect dirty = event->rect() & rect();
    const QRect pixels(QPoint(qFloor(dirty.left() * ratio), qFloor(dirty.top() * ratio)),
        QPoint(qCeil((dirty.right() + 1) * ratio) - 1, qCeil((dirty.bottom() + 1) * ratio) - 1));
    QPainter p(this);
    p.drawImage(QRectF(dirty), background, QRectF(pixels));
}

const QImage &FrameBase::composedBackground()
{
    // Made once for each size of the frame and kept, so that a paint only copies from it.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (background_.size() == pixels && background_.devicePixelRatio() == ratio)
        return background_;
    if (pending_.valid()) {
        // Composed on the worker for the size announced at construction; it serves if the
        // frame did come up at that size on a screen of the expected ratio.
        background_ = pending_.get();
        if (background_.size() == pixels && background_.devicePixelRatio() == ratio)
            return background_;
    }
    background_ = composeBackground(size(), ratio);
    return background_;
}

QImage FrameBase::composeBackground(QSize size, qreal ratio)
{
    // The picture ships at the sign-in frame's size (1024 x 600) and is drawn there as it is;
    // elsewhere it is scaled to cover the frame (centred, the overflow cropped). Only the result
    // is kept: the decoded file is not, a new size decodes it again.
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (pixels.isEmpty())
        return {};
    QImageReader reader(QStringLiteral(":/images/background.jpg"));
    QImage picture;
    // At its own size the picture is decoded straight into the buffer that is kept (the decoder
    // writes into an image of its size and format as it finds it).
    if (reader.size() == pixels)
        picture = largeimage::allocate(pixels, QImage::Format_RGB32);
    if (!reader.read(&picture))
        return {};
    if (picture.size() != pixels) {
        const QImage scaled
            = picture.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        picture = scaled.copy(QRect(
            QPoint((scaled.width() - pixels.width()) / 2, (scaled.height() - pixels.height()) / 2),
            pixels));
    }
    // In place: a converted copy would share its pixels with `picture` when the format already
    // matches, and the shading would then copy the whole picture again before writing to it.
    picture.convertTo(QImage::Format_RGB32);
    shadeWithGradient(picture, size, ratio);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

// The gradient over the picture: #282A37 from the centre (opaque, and so everywhere before it)
// toward the point 2.0 half-widths to the right and 0.4 half-heights up (transparent), as the
// original design has it. Worked out here, a line at a time, where a painter's gradient fill
// would hand each large fill to a pool of threads.
void FrameBase::shadeWithGradient(QImage &image, QSize size, qreal ratio)
{
    const double centreX = size.width() / 2.0;
    const double centreY = size.height() / 2.0;
    const double towardX = size.width();
    const double towardY = -0.2 * size.height();
    const double length2 = towardX * towardX + towardY * towardY;
    if (size.width() <= 0 || size.height() <= 0)
        return;
    const QRgb solid = qRgb(0x28, 0x2A, 0x37);
    // Along a line t grows by `step` per device pixel. Where t <= 0 the colour is opaque; from
    // there its opacity (out of 256, kept in 1/65536ths) falls by a fixed amount per pixel. Red
    // and blue are blended together, two 16-bit lanes of one word.
    const double step = towardX / ratio / length2;
    const int lineLength = image.width();
    const int fall = int(step * 256 * 65536);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const double py = (y + 0.5) / ratio - centreY;
        const double px = 0.5 / ratio - centreX;
        const double t0 = (px * towardX + py * towardY) / length2;
        // The first pixel past the centre line, and the first where the colour is gone.
        const int opaqueEnd = int(std::clamp(std::ceil(-t0 / step), 0.0, double(lineLength)));
        const int clearFrom = int(std::clamp(std::ceil((1 - t0) / step), 0.0, double(lineLength)));
        std::fill(line, line + opaqueEnd, solid);
        int opacity = int((1 - (t0 + opaqueEnd * step)) * 256 * 65536);
        for (int x = opaqueEnd; x < clearFrom; ++x, opacity -= fall) {
            const quint32 a = quint32(qBound(0, opacity >> 16, 256));
            const quint32 keep = 256 - a;
            const quint32 under = line[x];
            const quint32 redBlue
                = (((solid & 0x00FF00FF) * a + (under & 0x00FF00FF) * keep) >> 8) & 0x00FF00FF;
            const quint32 green
                = (((solid & 0x0000FF00) * a + (under & 0x0000FF00) * keep) >> 8) & 0x0000FF00;
            line[x] = 0xFF000000 | redBlue | green;
        }
    }
}

void FrameBase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (overlay_) {
        titleBar_->setGeometry(0, 0, width(), titleBarHeight);
        titleBar_->raise();
    }
}

void FrameBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (overlay_)
        titleBar_->raise();
}

void DragArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Prefer the window system's own move (Wayland, X11 with a compositor); fall back to moving
    // the window by hand where it is not available.
    QWindow *handle = window()->windowHandle();
    manualMove_ = !(handle && handle->startSystemMove());
    grab_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void DragArea::mouseMoveEvent(QMouseEvent *event)
{
    if (manualMove_ && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - grab_);
}
