#pragma once

#include "ui/pressgate.h"

#include <QColor>
#include <QWidget>

class QPushButton;
class QVariantAnimation;

// The indeterminate circular spinner that stands in for a page, a table or a button while a
// request runs. By default a plain blue arc of stroke width 4. With colour cycling on, the arc
// runs from blue accent (#448AFF) to red (#F44336) in four seconds and starts again, over a
// track; the animations belong to the widget and end with it.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QWidget *parent = nullptr);
    // The loading screen's spinner: stroke width 5, track #323645, colour cycling.
    static Spinner *colourCycling(qreal strokeWidth = 5, QWidget *parent = nullptr);

    qreal strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(qreal width);
    // Invalid (the default) draws no track.
    void setTrackColor(const QColor &color);
    void setColourCycling(bool on);
    bool isColourCycling() const { return colourAnimation_ != nullptr; }
    // The arc's colour now.
    QColor color() const;
    // Diameter of the circle (36 by default; "radius 10" is a diameter of 20).
    void setDiameter(int diameter);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    qreal strokeWidth_ = 4;
    int diameter_ = 36;
    QColor trackColor_;
    QColor color_;
    QVariantAnimation *rotation_ = nullptr;
    QVariantAnimation *colourAnimation_ = nullptr;
};

// A form's save button that turns into a spinner while its request runs, so a form cannot send
// twice at once; a second press within half a second of the one before is dropped as well
// (PressGate), so a double-click sends once however fast the reply. White text on #323645, 45
// high. It is its page's main button: notifications never stand over it
// (Notifications::keepClear).
class BusyButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int buttonHeight = 45;

    explicit BusyButton(const QString &text, QWidget *parent = nullptr);

    bool isBusy() const { return busy_; }
    void setBusy(bool busy);

    QPushButton *button() const { return button_; }
    Spinner *spinner() const { return spinner_; }

Q_SIGNALS:
    // A press that counts, while not busy.
    void clicked();

private:
    bool busy_ = false;
    PressGate presses_;
    QPushButton *button_;
    Spinner *spinner_;
};
