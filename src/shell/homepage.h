#pragma once

#include "ui/framebase.h"

class SlotView;

// The frame before sign-in: the outer page slot (the sign-in area) below the title bar.
class HomePage : public FrameBase {
    Q_OBJECT
public:
    explicit HomePage(QWidget *parent = nullptr);
    SlotView *slotView() const { return slot_; }

private:
    SlotView *slot_;
};
