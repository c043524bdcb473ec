/*
 * Paints a turning arc from an endless animation and swaps it in for a button while work runs. The
 * rotation only asks for repaints: paintEvent reads its current value and works out the arc, while
 * a second, optional animation writes the colour. Rotation starts and stops with show and hide, so
 * the busy button drives it merely by switching the page of its stacked layout.
 */
#include "ui/spinner.h"

#include "ui/buttonlook.h"
#include "ui/notifications.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVariantAnimation>
#include <QtMath>

namespace {

constexpr int rotationMs = 1333; // one turn of the arc
constexpr int colourCycleMs = 4000; // blue to red, then again

} // namespace

Spinner::Spinner(QWidget *parent)
    : QWidget(parent)
    , color_(theme::primary)
    , rotation_(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(tr("Loading"));
    rotation_->setStartValue(0.0);
    rotation_->setEndValue(1.0);
    rotation_->setDuration(rotationMs);
    rotation_->setLoopCount(-1);
    connect(rotation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

Spinner *Spinner::colourCycling(qreal strokeWidth, QWidget *parent)
{
    auto *spinner = new Spinner(parent);
    spinner->setStrokeWidth(strokeWidth);
    spinner->setTrackColor(theme::card);
    spinner->setColourCycling(true);
    return spinner;
}

void Spinner::setStrokeWidth(qreal width)
{
    strokeWidth_ = width;
    update();
}

void Spinner::setTrackColor(const QColor &color)
{
    trackColor_ = color;
    update();
}

void Spinner::setColourCycling(bool on)
{
    // The animation's existence is the "on" state: a second call with true must not create
    // another, or the first would run on with nothing pointing to it.
    if (on == isColourCycling())
        return;
    if (!on) {
        delete colourAnimation_;
        colourAnimation_ = nullptr;
        color_ = theme::primary;
        update();
        return;
    }
    colourAnimation_ = new QVariantAnimation(this);
    colourAnimation_->setObjectName(QStringLiteral("colourAnimation"));
    colourAnimation_->setStartValue(theme::spinnerStart);
    colourAnimation_->setEndValue(theme::spinnerEnd);
    colourAnimation_->setDuration(colourCycleMs);
    colourAnimation_->setLoopCount(-1);
    connect(colourAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        color_ = v.value<QColor>();
        update();
    });
    color_ = theme::spinnerStart;
    // It runs from the moment the spinner exists, shown or not (a page's four-second cycle
    // starts when the page opens).
    colourAnimation_->start();
}

QColor Spinner::color() const
{
    return color_;
}

void Spinner::setDiameter(int diameter)
{
    diameter_ = diameter;
    // The size hint follows the diameter, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QSize Spinner::sizeHint() const
{
    return QSize(diameter_, diameter_);
}

void Spinner::showEvent(QShowEvent *event)
{
    rotation_->start();
    QWidget::showEvent(event);
}

void Spinner::hideEvent(QHideEvent *event)
{
    // Nothing to draw while hidden: the arc stops turning.
    rotation_->stop();
    QWidget::hideEvent(event);
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height());
    // A pen is centred on its path, so the circle moves in by half a stroke: with side 36 and
    // stroke 4 it spans 2 to 34, and its outer edge just fits.
    const qreal inset = strokeWidth_ / 2.0;
    const QRectF circle(QPointF((width() - side) / 2.0 + inset, (height() - side) / 2.0 + inset),
        QSizeF(side - strokeWidth_, side - strokeWidth_));

    if (trackColor_.isValid()) {
        p.setPen(QPen(trackColor_, strokeWidth_));
        p.drawEllipse(circle);
    }

    // The arc turns once per cycle while it grows and shrinks, as indeterminate spinners do.
    const qreal t = rotation_->currentValue().toReal();
    // The sweep is 20 degrees at t = 0, 145 at 0.25, 270 at 0.5 and 20 again at 1, while the start
    // runs from 0 to 720. Both ends give the same picture, so the loop restarts without a jump.
    const qreal sweep = 20.0 + 250.0 * (0.5 - 0.5 * qCos(2 * M_PI * t));
    const qreal start = 360.0 * t * 2.0;
    QPen pen(color_, strokeWidth_);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    // drawArc takes sixteenths of a degree, anticlockwise when positive: the minus signs make the
    // arc run clockwise.
    p.drawArc(circle, int(-start * 16), int(-sweep * 16));
}

BusyButton::BusyButton(const QString &text, QWidget *parent)
    : QWidget(parent)
    , button_(new QPushButton(text))
    , spinner_(new Spinner)
{
    auto *layout = new QStackedLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    button_->setMinimumHeight(buttonHeight);
    buttonlook::apply(button_, buttonlook::filled());
    spinner_->setDiameter(30);
    auto *spinnerBox = new QWidget;
    auto *centre = new QHBoxLayout(spinnerBox);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(spinner_, 0, Qt::AlignCenter);
    // The order counts: setBusy shows index 0 for the button and 1 for the spinner.
    layout->addWidget(button_);
    layout->addWidget(spinnerBox);
    // The page's main button: no notification stands over it.
    Notifications::keepClear(this);
    connect(button_, &QPushButton::clicked, this, [this] {
        // The gate is asked first, so it hears of every click, even one that busy then drops.
        if (presses_.take() && !busy_)
            Q_EMIT clicked();
    });
}

void BusyButton::setBusy(bool busy)
{
    busy_ = busy;
    static_cast<QStackedLayout *>(layout())->setCurrentIndex(busy ? 1 : 0);
}
