#include "ui/framebase.h"

#include "ui/windowbuttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

FrameBase::FrameBase(Options options, QWidget *parent)
    : QWidget(parent)
    , background_(QStringLiteral(":/images/background.jpg"))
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
    if (!background_.isNull()) {
        // Cover: scale so that the picture fills the window, centred, cropping the overflow.
        const QSizeF scaled = QSizeF(background_.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(area.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
        p.drawPixmap(target, background_, QRectF(background_.rect()));
    }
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
