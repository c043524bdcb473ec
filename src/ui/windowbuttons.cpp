/*
 * Draws title-bar buttons by hand and connects them to the window they stand in. The window is
 * looked up at each click, so the row can be built before it is placed in its frame. Each button
 * keeps a copy of its colours, and paintEvent() picks the pair for the current state; the enter
 * and leave handlers in the header ask for the repaint that hovering needs.
 */
#include "ui/windowbuttons.h"

#include <QHBoxLayout>
#include <QPainter>

const WindowButtonColors buttonColors{
    Qt::transparent, QColor(0x00, 0x00, 0x00),
    QColor(0x36, 0x6C, 0xF6), Qt::white,
    QColor(0x36, 0x6C, 0xF6), Qt::white,
};

const WindowButtonColors closeButtonColors{
    Qt::transparent, QColor(0xFF, 0x00, 0x00),
    QColor(0xFF, 0x00, 0x00), Qt::white,
    QColor(0xB7, 0x1C, 0x1C), QColor(0xF0, 0xF0, 0xF0),
};

WindowButton::WindowButton(Kind kind, const WindowButtonColors &colors, QWidget *parent)
    : QAbstractButton(parent)
    , kind_(kind)
    , colors_(colors)
{
    // Without a cursor of its own a widget shows its parent's, such as a resize cursor set on a
    // frame.
    setCursor(Qt::ArrowCursor);
    // A click here leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(kind == Minimize ? QStringLiteral("Minimize")
                      : kind == Maximize ? QStringLiteral("Maximize")
                                         : QStringLiteral("Close"));
}

void WindowButton::paintEvent(QPaintEvent *)
{
    QColor background = colors_.background, icon = colors_.icon;
    // Tested before the hover state, since a button held down is normally under the mouse too.
    if (isDown()) {
        background = colors_.backgroundPressed;
        icon = colors_.iconPressed;
    } else if (underMouse()) {
        background = colors_.backgroundHover;
        icon = colors_.iconHover;
    }
    QPainter p(this);
    p.fillRect(rect(), background);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(icon, 1.2));
    // QRect::center() works in whole pixels, QRectF does not: 46 by 32 gives (23, 16), and the
    // glyph runs from x 18 to 28.
    const QPointF c = QRectF(rect()).center();
    const qreal s = 5;
    switch (kind_) {
    case Minimize:
        p.drawLine(QPointF(c.x() - s, c.y()), QPointF(c.x() + s, c.y()));
        break;
    case Maximize:
        p.drawRect(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s));
        break;
    case Close:
        p.drawLine(QPointF(c.x() - s, c.y() - s), QPointF(c.x() + s, c.y() + s));
        p.drawLine(QPointF(c.x() - s, c.y() + s), QPointF(c.x() + s, c.y() - s));
        break;
    }
}

WindowButtons::WindowButtons(bool withMaximize, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *minimize = new WindowButton(WindowButton::Minimize, buttonColors, this);
    connect(minimize, &QAbstractButton::clicked, this, [this] { window()->showMinimized(); });
    row->addWidget(minimize);

    if (withMaximize) {
        auto *maximize = new WindowButton(WindowButton::Maximize, buttonColors, this);
        connect(maximize, &QAbstractButton::clicked, this, [this] {
            QWidget *w = window();
            // The state is asked for at the click, so it is right even when the window was
            // maximised by other means.
            w->isMaximized() ? w->showNormal() : w->showMaximized();
        });
        row->addWidget(maximize);
    }

    auto *close = new WindowButton(WindowButton::Close, closeButtonColors, this);
    connect(close, &QAbstractButton::clicked, this, [this] { window()->close(); });
    row->addWidget(close);
}
