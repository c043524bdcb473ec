#include "ui/framebase.h"

#include "ui/windowbuttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// The background picture, decoded once for the whole run: frames come and go at sign-in and
// sign-out, the picture stays. It ships at the sign-in frame's size (1024 x 600), so the first
// frame draws it as it is.
const QImage &backgroundPicture()
{
    static const QImage picture(QStringLiteral(":/images/background.jpg"));
    return picture;
}

} // namespace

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
}

void FrameBase::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF area = rect();
    const QPixmap &background = coverPicture();
    if (!background.isNull())
        p.drawPixmap(0, 0, background);
    // From the centre toward the point 2.0 half-widths to the right and 0.4 half-heights up.
    const QPointF centre = area.center();
    const QPointF end(centre.x() + 2.0 * area.width() / 2, centre.y() - 0.4 * area.height() / 2);
    QLinearGradient gradient(centre, end);
    gradient.setColorAt(0, QColor(0x28, 0x2A, 0x37, 255));
    gradient.setColorAt(1, QColor(0x28, 0x2A, 0x37, 0));
    // Before the centre the gradient pads with its first colour, as the original design does.
    gradient.setSpread(QGradient::PadSpread);
    p.fillRect(area, gradient);
}

const QPixmap &FrameBase::coverPicture()
{
    // Cover: the picture scaled so that it fills the frame, centred, the overflow cropped. Made
    // once for each size of the frame; a paint only copies it.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (background_.size() == pixels && background_.devicePixelRatio() == ratio)
        return background_;
    const QImage &picture = backgroundPicture();
    if (picture.isNull() || pixels.isEmpty()) {
        background_ = QPixmap();
        return background_;
    }
    if (picture.size() == pixels) {
        background_ = QPixmap::fromImage(picture); // shares the decoded picture
    } else {
        const QImage scaled
            = picture.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        background_ = QPixmap::fromImage(scaled.copy(QRect(
            QPoint((scaled.width() - pixels.width()) / 2, (scaled.height() - pixels.height()) / 2),
            pixels)));
    }
    background_.setDevicePixelRatio(ratio);
    return background_;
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
