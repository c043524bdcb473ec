#pragma once

#include <QPointer>
#include <QWidget>

class PagecontrollerProvider;

// Shows the current page of one page slot, built fresh from the slot's descriptor each time the
// slot changes. Frames put one in their content area. The page built takes the focus, however it
// was opened, on its first input or itself, and the focus stays within it while it works
// (ui/pagefocus.h).
class SlotView : public QWidget {
    Q_OBJECT
public:
    enum Slot { Outer, Inner };
    explicit SlotView(Slot slot, QWidget *parent = nullptr);

    QWidget *page() const { return page_; }
    // Builds the current page again from the slot's descriptor, as opening it again would (a
    // page's "Reload" after a failed load). The old page goes once control is back in the event
    // loop.
    void reopen() { rebuild(); }

private:
    void refresh();
    void rebuild();

    Slot slot_;
    PagecontrollerProvider *slots_;
    QPointer<QWidget> page_;
    quint64 shownGeneration_ = 0;
};
