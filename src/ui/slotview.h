#pragma once

#include <QPointer>
#include <QWidget>

class PagecontrollerProvider;

// Shows the current page of one page slot, built fresh from the slot's descriptor each time the
// slot changes. Frames put one in their content area.
class SlotView : public QWidget {
    Q_OBJECT
public:
    enum Slot { Outer, Inner };
    explicit SlotView(Slot slot, QWidget *parent = nullptr);

    QWidget *page() const { return page_; }

private:
    void refresh();
    void rebuild();

    Slot slot_;
    PagecontrollerProvider *slots_;
    QPointer<QWidget> page_;
    quint64 shownGeneration_ = 0;
};
