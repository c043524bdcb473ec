#pragma once

#include <QDialog>
#include <QPixmap>

// A modal box that stands over its owner's window: a frameless dialog that covers the whole
// window, shows it dimmed (the barrier) and holds a dark panel in front of it. A click on the
// barrier outside the panel, or Escape, closes the box as a cancel (reject), unless the box turns
// that off. Subclasses put their content into panel() and say where it stands (placePanel).
//
// The dimmed window is a picture taken when the box opens, so it looks the same with or without
// a compositing window manager. When it closes, the focus goes back to the widget that had it when
// the box opened (ui/pagefocus.h).
class BarrierDialog : public QDialog {
    Q_OBJECT
public:
    explicit BarrierDialog(QWidget *parent = nullptr);
    ~BarrierDialog() override;

    // The panel in front of the barrier, painted by the box (no style sheet, so the fields in it
    // keep their own look): #323645 with rounded corners unless the box says otherwise.
    QWidget *panel() const { return panel_; }
    void setPanelColors(const QColor &fill, const QColor &border = QColor());

    void setClosesOnClickOutside(bool closes) { closesOnClickOutside_ = closes; }
    bool closesOnClickOutside() const { return closesOnClickOutside_; }
    void setClosesOnEscape(bool closes) { closesOnEscape_ = closes; }
    bool closesOnEscape() const { return closesOnEscape_; }

protected:
    // Where the panel stands for a window of size `window`, in the window's coordinates (the
    // subclass may size its content here).
    virtual QRect placePanel(const QSize &window) = 0;
    // Covers the owner's window (or the screen when there is none) and places the panel.
    void placeOverWindow();

    // While shown, the window's notifications stand in the box, above its panel
    // (ui/notifications.h).
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Places the panel again when its content asks for another size while shown (a field's error
    // line appearing), so nothing in it is squeezed.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPixmap backdrop_;
    QWidget *panel_;
    QColor panelFill_;
    QColor panelBorder_;
    bool closesOnClickOutside_ = true;
    bool closesOnEscape_ = true;
    bool returnsFocus_ = false;
};
