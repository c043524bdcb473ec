#pragma once

#include <QCheckBox>
#include <QRectF>

class QPainter;
class QStyleOptionButton;

// The program's check box; every check box of the program is one. It keeps the look its page
// gives it (the style's box in the widget's palette, or a look of its own through paintBox and
// boxRect) and shows the keyboard focus as every other stop does: the program's ring
// (focusring::paint) round its box, `ringGap` pixels out, in place of the platform's focus frame
// and highlighted edge, which read as a faint blue edge on the dark pages. The widget keeps room
// for the ring on every side, and all of it takes the click.
//
//     auto *box = new TickBox;                  // the box alone, its name in a label beside it
//     auto *terms = new TickBox(tr("I agree")); // the box and its text
class TickBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TickBox(const QString &text = QString(), QWidget *parent = nullptr);

    // How far out from the box the ring stands.
    static constexpr int ringGap = 4;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where the box stands in the widget: the ring goes round it.
    virtual QRectF boxRect() const;

protected:
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;
    // Draws the box and its text, by default as the style draws a check box, without its focus.
    virtual void paintBox(QPainter *painter);

private:
    // The style's option for the box: within the ring's room, without the focus.
    QStyleOptionButton boxOption() const;
};
