/*
 * Paints a box as a darkened picture of its owner's window with a rounded panel on top. Showing it
 * takes the picture, fits the box to the owner and asks the subclass for the panel's place;
 * painting then reads that geometry and the stored colours. Presses outside the panel and Escape
 * pass the two closing switches before QDialog handles them.
 */
#include "ui/barrierdialog.h"

#include "ui/notifications.h"
#include "ui/pagefocus.h"
#include "ui/theme.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

BarrierDialog::BarrierDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , panel_(new QWidget(this))
{
    panel_->setObjectName(QStringLiteral("barrierPanel"));
    panel_->installEventFilter(this);
    setPanelColors(theme::card);
}

BarrierDialog::~BarrierDialog()
{
    // A box deleted while shown hands the notifications back before its children go.
    Notifications::coverClosed(this);
}

bool BarrierDialog::eventFilter(QObject *watched, QEvent *event)
{
    // While the box is hidden nothing needs placing here, since showEvent places the panel anyway.
    if (watched == panel_ && event->type() == QEvent::LayoutRequest && isVisible()) {
        const QRect place = placePanel(size());
        if (place != panel_->geometry())
            panel_->setGeometry(place);
    }
    return QDialog::eventFilter(watched, event);
}

void BarrierDialog::setPanelColors(const QColor &fill, const QColor &border)
{
    panelFill_ = fill;
    panelBorder_ = border;
    update();
}

void BarrierDialog::placeOverWindow()
{
    QRect area;
    if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr)
        area = owner->geometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    else
        area = QRect(0, 0, 1083, 600);
    setGeometry(area);
    // The panel is a child, so its place counts from the box's corner, wherever the window stands
    // on the screen.
    panel_->setGeometry(placePanel(area.size()));
}

void BarrierDialog::showEvent(QShowEvent *event)
{
    // The notifications leave the window first, so the picture of it holds none of them (they
    // would stay there, dimmed, after their time).
    Notifications::coverOpened(this);
    // The focus still stands on what opened the box: it goes back there when the box closes.
    if (!returnsFocus_) {
        // Stays set, so a box shown again does not register a second time.
        returnsFocus_ = true;
        pagefocus::returnOnClose(this);
    }
    if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr)
        backdrop_ = owner->grab();
    placeOverWindow();
    QDialog::showEvent(event);
}

void BarrierDialog::hideEvent(QHideEvent *event)
{
    Notifications::coverClosed(this);
    QDialog::hideEvent(event);
}

void BarrierDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!backdrop_.isNull())
        p.drawPixmap(0, 0, backdrop_);
    p.fillRect(rect(), QColor(0, 0, 0, 138));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(panelBorder_.isValid() ? QPen(panelBorder_, 1) : QPen(Qt::NoPen));
    p.setBrush(panelFill_);
    // Half a pixel in on each side puts the 1-pixel pen on pixel centres: a panel at x 100, 400
    // wide, is outlined from 100.5 to 499.5, inside its own geometry.
    p.drawRoundedRect(QRectF(panel_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

void BarrierDialog::mousePressEvent(QMouseEvent *event)
{
    if (!panel_->geometry().contains(event->position().toPoint())) {
        if (closesOnClickOutside_)
            reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void BarrierDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Escape, so with the switch off the key is accepted and stops here.
    if (event->key() == Qt::Key_Escape && !closesOnEscape_) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
